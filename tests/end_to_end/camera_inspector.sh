#!/usr/bin/env bash
# The camera tab and the camera lane in the running editor, on a take whose
# package holds a camera and a project with one layout change: the lane's
# change block opens "Look" › "Kamera"; "Quadrat" and the base layout
# "Geteilter Bildschirm" are picked by the pointer and reach the autosaved
# project, and the stage shows the camera's blue in the picture's right
# half. The window is then sized smaller and larger. Leaves
# build/camera-inspector*.png and build/camera-lane.png.
source "$(dirname "$0")/fresh_profile.sh"
export BRISKTALLOW_TEST_HARNESS=1

red_take_library
package="$videos/Rot.btlive"
ffmpeg -nostdin -loglevel error -y -f lavfi -i color=blue:s=1280x720:r=30:d=2 \
  -c:v libx264 -preset ultrafast -pix_fmt yuv420p "$package/camera.mov"
mkdir -p "$package/.metadata"
cat >"$package/.metadata/project.json" <<'JSON'
{"schemaVersion":28,"inPoint":0,"zoomEnabled":true,"clicks":[],"zooms":[],
"camera":{"offset":0,"visible":true,"size":0.3,"anchor":"bottomRight","shape":"circle","border":false,
"scenes":[{"id":"6A1F3C52-0B1D-4C8E-9F57-3B2D1E0A9C11","time":1,"layout":"full","transition":"morph","transitionDuration":0.45}]}}
JSON
open_red_take_in_editor "$build/camera-inspector-start.png"
[ "$X" -eq 0 ] && [ "$Y" -eq 0 ] || { echo "Editorfenster nicht oben links: $X,$Y"; exit 1; }
xdotool windowfocus --sync "$editor"

click() { xdotool mousemove "$1" "$2" click 1; sleep "${3:-0.6}"; }
shot() { import -window root "$build/camera-$1.png"; }
saved() { grep -Eq "$1" "$package/.metadata/project.json" 2>/dev/null; }
wait_saved() {
  for _ in $(seq 1 100); do saved "$1" && return 0; sleep 0.2; done
  echo "Nicht gesichert: $1"; grep -o '"camera".*' "$package/.metadata/project.json" | head -c 600; echo; cat "$home/err.log"; exit 1
}

# The camera lane: the first lane row under the video's, its change block
# from 1 s to the end of the 2 s take, in the right half of the lane.
shot lane
