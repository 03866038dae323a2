#!/usr/bin/env bash
# Opens the red take, whose project holds a transcript spoken from 0.5 s, from
# its library tile: at the start the stage's caption band is plain red; after
# the arrow keys move the playhead into the words, the band shows the caption
# box (the red darkened by its black) with the white words on it. Leaves a
# screenshot of the editor.
source "$(dirname "$0")/fresh_profile.sh"
export BRISKTALLOW_TEST_HARNESS=1

red_take_library
metadata="$videos/Rot.btlive/.metadata"
mkdir -p "$metadata"
cat >"$metadata/project.json" <<'JSON'
{"schemaVersion":28,"inPoint":0,"zoomEnabled":true,"clicks":[],"zooms":[],"transcript":[
{"id":"0A1B2C3D-0000-4000-8000-000000000001","originalText":"Hallo","sourceTime":0.5,"duration":0.5},
{"id":"0A1B2C3D-0000-4000-8000-000000000002","originalText":"Welt.","sourceTime":1.0,"duration":0.8}]}
JSON
shot="$build/editor-captions.png"
open_red_take_in_editor "$shot"

# The stage's red picture (its bounding box in the window's upper part, above
# the timeline's red video row, found by ImageMagick) and the pixels of the
# caption band's colours in its lower third: the box's dark red and the
# words' white (greyed where the small preview's letters are scaled up).
band_pixels() {
  import -window root "$shot"
  local w h left top
  read -r w h left top < <(red_picture_box "$shot")
  [ "$w" -gt 0 ] || { echo "0 0"; return; }
  local band="${w}x$((h / 3))+${left}+$((top + h * 2 / 3))"
  echo "$(convert "$shot" -crop "$band" +repage -fuzz 12% -fill black +opaque '#520000' \
    -fill white -opaque '#520000' -format '%[fx:int(mean*w*h)]' info:)" \
    "$(convert "$shot" -crop "$band" +repage -fuzz 30% -fill black +opaque white \
    -fill white -opaque white -format '%[fx:int(mean*w*h)]' info:)"
}

read -r dark white < <(band_pixels)
[ "$dark" -eq 0 ] && [ "$white" -eq 0 ] ||
  { echo "Vor den Wörtern zeigt das Band schon etwas ($dark dunkle, $white weiße Pixel)"; exit 1; }

xdotool windowfocus --sync "$editor"
# Sixteen frames: between 0.53 and 1.6 s whether the stage steps at 30, 24 or 10 fps.
for _ in $(seq 1 16); do xdotool key Right; sleep 0.05; done
# Each look takes a screenshot and three ImageMagick runs.
for _ in $(seq 1 30); do
  read -r dark white < <(band_pixels)
  [ "$dark" -gt 200 ] && [ "$white" -gt 20 ] && break
done
[ "$dark" -gt 200 ] && [ "$white" -gt 20 ] ||
  { echo "Kein Untertitel im Band ($dark dunkle, $white weiße Pixel)"; cat "$home/err.log"; exit 1; }

kill -TERM "$pid"
timeout 20 tail --pid="$pid" -f /dev/null || { echo "Die Anwendung endete nicht nach SIGTERM"; exit 1; }
pid=
echo "Untertitel: $dark dunkle, $white weiße Pixel; Bildschirmfoto: $shot"
