#!/usr/bin/env bash
# Starts the application on a take whose package holds a camera beside the
# screen recording and a project that shows it as a bubble, opens the take
# from its tile and checks that the editor's stage shows the camera in the
# bubble at the picture's top left (clear of the middle, where the opening
# is watched). Leaves build/camera-preview.png.
source "$(dirname "$0")/fresh_profile.sh"
export BRISKTALLOW_TEST_HARNESS=1

red_take_library
package="$videos/Rot.btlive"
# A blue camera with a white square moving across its top.
ffmpeg -nostdin -loglevel error -y -f lavfi -i color=blue:s=1280x720:r=30:d=2 \
  -f lavfi -i color=white:s=160x160:r=30:d=2 -filter_complex "[0:v][1:v]overlay=x='mod(t*400,1120)':y=20" \
  -c:v libx264 -preset ultrafast -pix_fmt yuv420p "$package/camera.mov"
mkdir -p "$package/.metadata"
cat >"$package/.metadata/project.json" <<'JSON'
{"schemaVersion":28,"inPoint":0,"zoomEnabled":true,"clicks":[],"zooms":[],
"camera":{"offset":0,"visible":true,"size":0.3,"anchor":"topLeft","shape":"circle","border":false}}
JSON
shot="$build/camera-preview.png"
open_red_take_in_editor "$shot"

# The stage's picture is the red box in the window's upper part (above the
# timeline's red video row); the bubble, 0.3 of its width, sits at its top
# left, 0.032 of its height in from the edges; its middle shows the camera's
# blue.
bubble_pixel() {
  import -window root "$shot"
  local w h left top
  read -r w h left top < <(red_picture_box "$shot")
  [ "$w" -gt 0 ] || { echo "0 0 0"; return; }
  local side=$((w * 3 / 10)) margin=$((h * 32 / 1000))
  local bx=$((left + margin + side / 2)) by=$((top + margin + side / 2))
  convert "$shot" -format "%[fx:int(255*p{$bx,$by}.r)] %[fx:int(255*p{$bx,$by}.g)] %[fx:int(255*p{$bx,$by}.b)]\n" info:
}

for _ in $(seq 1 50); do
  read -r r g b < <(bubble_pixel)
  [ "$b" -gt 180 ] && [ "$r" -lt 60 ] && break
  sleep 0.2
done
[ "$b" -gt 180 ] && [ "$r" -lt 60 ] ||
  { echo "Keine Kamerablase auf der Bühne (Pixel: $r $g $b)"; cat "$home/err.log"; exit 1; }

kill -TERM "$pid"
timeout 20 tail --pid="$pid" -f /dev/null || { echo "Die Anwendung endete nicht nach SIGTERM"; exit 1; }
pid=
echo "Bildschirmfoto: $shot"
