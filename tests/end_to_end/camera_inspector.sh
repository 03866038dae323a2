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
"camera":{"offset":0,"visible":true,"size":0.15,"anchor":"bottomRight","shape":"circle","border":false,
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

# The camera lane, under the video's row: its change block from 1 s to the
# end of the 2 s take opens the tab and seeks there.
click 1036 728          # the lane's block "Vollbild" from 1 s
shot inspector
click 1280 295          # "Quadrat"
wait_saved '"shape": *"square"'
left=$((X + WIDTH - 340))
xdotool mousemove $((left + 4)) $((Y + 300)) click --repeat 15 --delay 30 5
sleep 0.5
shot inspector-scrolled
click 1255 356 0.8      # "Grundlayout"
xdotool key Down Return
wait_saved '"layout": *"split"'

# Before the change at 1 s the stage splits: the take's red on the left, the
# camera's blue on the right.
click 198 654           # the ruler at 0.1 s
stage=
for _ in $(seq 1 50); do
  shot split
  stage=$(convert "$build/camera-split.png" -format "%[fx:int(255*p{349,283}.r)] %[fx:int(255*p{349,283}.b)] %[fx:int(255*p{671,283}.r)] %[fx:int(255*p{671,283}.b)]" info:)
  read -r leftRed leftBlue rightRed rightBlue <<<"$stage"
  [ "$leftRed" -gt 200 ] && [ "$leftBlue" -lt 60 ] && [ "$rightBlue" -gt 200 ] && [ "$rightRed" -lt 60 ] && break
  sleep 0.2
done
[ "$leftRed" -gt 200 ] && [ "$leftBlue" -lt 60 ] && [ "$rightBlue" -gt 200 ] && [ "$rightRed" -lt 60 ] ||
  { echo "Kein geteilter Bildschirm auf der Bühne (links rot/blau, rechts rot/blau: $stage)"; exit 1; }

# The tab and the lane at a smaller and a larger window size.
for size in "1100 720" "1800 1000"; do
  read -r w h <<<"$size"
  xdotool windowsize --sync "$editor" "$w" "$h" || true
  sleep 1
  shot "inspector-${w}x${h}"
done
shot lane

kill -TERM "$pid"
timeout 20 tail --pid="$pid" -f /dev/null || { echo "Die Anwendung endete nicht nach SIGTERM"; exit 1; }
pid=
echo "Bildschirmfotos: $build/camera-*.png"
