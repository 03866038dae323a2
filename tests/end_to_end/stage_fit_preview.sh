#!/usr/bin/env bash
# Opens a 1280 × 720 take, larger than the stage, whose project holds words
# spoken from 0.5 s and a camera that avoids what it would cover, pinned at
# the top right: at "Einpassen" the stage draws the picture smaller than it
# is, and still shows the caption with its white words in the lower third and
# the camera's blue bubble whole inside the picture's top-right corner, as the
# export does. Leaves build/stage-fit-preview.png.
source "$(dirname "$0")/fresh_profile.sh"
export BRISKTALLOW_TEST_HARNESS=1

red_take_library
package="$videos/Rot.btlive"
ffmpeg -nostdin -loglevel error -y -f lavfi -i color=red:s=1280x720:r=10:d=2 -c:v libx264 -preset ultrafast \
  -pix_fmt yuv420p "$package/recording.mp4"
ffmpeg -nostdin -loglevel error -y -f lavfi -i color=blue:s=640x360:r=30:d=2 -c:v libx264 -preset ultrafast \
  -pix_fmt yuv420p "$package/camera.mov"
mkdir -p "$package/.metadata"
cat >"$package/.metadata/project.json" <<'JSON'
{"schemaVersion":28,"inPoint":0,"zoomEnabled":true,"clicks":[],"zooms":[],"transcript":[
{"id":"0A1B2C3D-0000-4000-8000-000000000001","originalText":"Hallo","sourceTime":0.5,"duration":0.5},
{"id":"0A1B2C3D-0000-4000-8000-000000000002","originalText":"Welt.","sourceTime":1.0,"duration":0.8}],
"camera":{"offset":0,"visible":true,"size":0.25,"anchor":"topRight","shape":"circle","border":false,
"smartFraming":"avoid"}}
JSON
shot="$build/stage-fit-preview.png"
open_red_take_in_editor "$shot"

xdotool windowfocus --sync "$editor"
# Sixteen frames: between 0.53 and 1.6 s whether the stage steps at 30, 24 or 10 fps.
for _ in $(seq 1 16); do xdotool key Right; sleep 0.05; done

# The stage's red picture, then: the white pixels of the caption's words in
# its lower third, the blue of the bubble's middle (side 0.25 of the
# picture's width, 0.032 of its height in from the top and right edges) and
# the blue pixels along the picture's right edge beside it (none when the
# bubble is whole; a bubble cut by the edge touches it).
look() {
  import -window root "$shot"
  local w h left top
  read -r w h left top < <(red_picture_box "$shot")
  [ "$w" -gt 0 ] || { echo "0 0 0 0 0 0"; return; }
  local side=$((w / 4)) margin=$((h * 32 / 1000))
  local bx=$((left + w - margin - side / 2)) by=$((top + margin + side / 2))
  local band="${w}x$((h / 3))+${left}+$((top + h * 2 / 3))"
  local edge="2x$((side + 2 * margin))+$((left + w - 2))+${top}"
  echo "$w $h" \
    "$(convert "$shot" -crop "$band" +repage -fuzz 30% -fill black +opaque white \
      -fill white -opaque white -format '%[fx:int(mean*w*h)]' info:)" \
    "$(convert "$shot" -format "%[fx:int(255*p{$bx,$by}.r)] %[fx:int(255*p{$bx,$by}.b)]" info:)" \
    "$(convert "$shot" -crop "$edge" +repage -fuzz 30% -fill black +opaque blue \
      -fill white -opaque blue -format '%[fx:int(mean*w*h)]' info:)"
}

for _ in $(seq 1 30); do
  read -r w h white r b edge < <(look)
  [ "$white" -gt 20 ] && [ "$b" -gt 180 ] && [ "$r" -lt 60 ] && [ "$edge" -eq 0 ] && break
  sleep 0.2
done
[ "$w" -lt 1280 ] || { echo "Die Bühne zeigt das Bild nicht verkleinert (${w}x${h})"; exit 1; }
[ "$white" -gt 20 ] || { echo "Kein Untertitel auf der Bühne ($white weiße Pixel)"; cat "$home/err.log"; exit 1; }
[ "$b" -gt 180 ] && [ "$r" -lt 60 ] || { echo "Keine Kamerablase oben rechts (Pixel: $r $b)"; exit 1; }
[ "$edge" -eq 0 ] || { echo "Die Kamerablase ragt über den rechten Rand ($edge blaue Pixel am Rand)"; exit 1; }

kill -TERM "$pid"
timeout 20 tail --pid="$pid" -f /dev/null || { echo "Die Anwendung endete nicht nach SIGTERM"; exit 1; }
pid=
echo "Bühne ${w}x${h}: $white weiße Pixel im Untertitel, Blase ganz im Bild; Bildschirmfoto: $shot"
