#!/usr/bin/env bash
# The inspector tabs in the running editor: "Masken" under "Bearbeiten";
# under "Look" "Bild" with "Zuschneiden …": the frame's right handle dragged
# on the stage, then the width field and the stage bar's "Zuschnitt
# übernehmen" store a source crop that the autosave writes into the
# package; then "Maus" and "Tastatur". Leaves screenshots
# build/inspector-*.png. Positions are those of the editor window at its
# first size (1360 × 850 at the screen's top left).
source "$(dirname "$0")/fresh_profile.sh"
export BRISKTALLOW_TEST_HARNESS=1

red_take_library
open_red_take_in_editor "$build/inspector-editor.png"
[ "$X" -eq 0 ] && [ "$Y" -eq 0 ] || { echo "Editorfenster nicht oben links: $X,$Y"; exit 1; }
xdotool windowfocus --sync "$editor"

click() { xdotool mousemove "$1" "$2" click 1; sleep "${3:-0.6}"; }
shot() { import -window root "$build/inspector-$1.png"; }

click 1135 148          # "Masken"
shot masks
click 1088 105          # "Look", its first tab "Bild"
shot image
click 1100 604          # "Mehr Optionen"
click 1090 638 1        # "Zuschneiden …"
shot crop-placing
# The right edge's handle of the frame over the fitted video, dragged left.
xdotool mousemove 991 386 mousedown 1
for x in 960 920 860 800 760; do xdotool mousemove "$x" 386; sleep 0.05; done
xdotool mouseup 1
sleep 0.5
shot crop-dragged
dimmed=$(convert "$build/inspector-crop-dragged.png" -format "%[fx:int(255*p{900,300}.r)]" info:)
[ "$dimmed" -lt 160 ] || { echo "Rechts vom Rahmen nicht abgedunkelt (Rot: $dimmed)"; exit 1; }
click 1110 261          # "Breite"
xdotool key ctrl+a
xdotool type --delay 40 160
xdotool key Tab
sleep 0.5
click 573 130 1         # the stage bar's "Zuschnitt übernehmen"
shot crop-applied

package="$videos/Rot.btlive"
stored=
for _ in $(seq 1 100); do
  stored=$(grep -rl '"sourceCrop"' "$package" 2>/dev/null | head -n 1 || true)
  [ -n "$stored" ] && break
  sleep 0.2
done
[ -n "$stored" ] || { echo "Kein Zuschnitt gesichert"; ls -la "$package"; cat "$home/err.log"; exit 1; }
grep -q '"width": *0\.5\b' "$stored" || { echo "Zuschnitt nicht halb breit:"; grep -o '"sourceCrop"[^}]*}' "$stored"; exit 1; }

# A cover drawn on the stage becomes the card "Maske 1" and is saved.
click 1190 105          # "Bearbeiten"
click 1135 148          # "Masken"
click 1114 253          # "Bereich abdecken"
xdotool mousemove 200 250 mousedown 1
for step in 1 2 3 4 5; do xdotool mousemove $((200 + step * 40)) $((250 + step * 30)); sleep 0.05; done
xdotool mouseup 1
sleep 0.8
shot mask-card
covered=
for _ in $(seq 1 100); do
  covered=$(grep -rl '"covers"' "$package" 2>/dev/null | head -n 1 || true)
  [ -n "$covered" ] && break
  sleep 0.2
done
[ -n "$covered" ] || { echo "Keine Maske gesichert"; cat "$home/err.log"; exit 1; }

click 1088 105          # "Look"
click 1202 148          # "Maus"
shot pointer
click 1265 148          # "Tastatur"
shot keyboard

kill -TERM "$pid"
timeout 20 tail --pid="$pid" -f /dev/null || { echo "Die Anwendung endete nicht nach SIGTERM"; exit 1; }
pid=
echo "Bildschirmfotos: $build/inspector-*.png"
