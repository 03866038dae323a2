#!/usr/bin/env bash
# The inspector tabs in the running editor: "Masken" under "Bearbeiten";
# under "Look" "Bild" with "Zuschneiden …": the frame's right handle dragged
# on the stage, then the width field and the stage bar's "Zuschnitt
# übernehmen" store a source crop that the autosave writes into the
# package; then "Maus" and "Tastatur". Leaves screenshots
# build/inspector-*.png. The tabs and fields are clicked where they stand
# in the editor window at its first size (1360 × 850 at the screen's top
# left); the inspector's buttons below the fold and the video on the stage
# are found in screenshots.
source "$(dirname "$0")/fresh_profile.sh"
export BRISKTALLOW_TEST_HARNESS=1

red_take_library
open_red_take_in_editor "$build/inspector-editor.png"
[ "$X" -eq 0 ] && [ "$Y" -eq 0 ] || { echo "Editorfenster nicht oben links: $X,$Y"; exit 1; }
xdotool windowfocus --sync "$editor"

click() { xdotool mousemove "$1" "$2" click 1; sleep "${3:-0.6}"; }
shot() { import -window root "$build/inspector-$1.png"; }
# Runs of one colour along the screen column $1 of the screenshot $2: "first
# row, length, red,green,blue" per run.
runs() {
  convert "$2" -crop "1x${HEIGHT}+$1+${Y}" +repage txt:- |
    awk -F'[(,:)]' -v top="$Y" 'NR > 1 { c = $4 "," $5 "," $6; if (c != last) { if (last != "") print start + top, n, last; start = $2; n = 0; last = c } n++ }
      END { print start + top, n, last }'
}
# The inspector column (the window's right 340 pixels) scrolled to its end.
left=$((X + WIDTH - 340))
scroll_inspector_down() { xdotool mousemove $((left + 4)) $((Y + 300)) click --repeat 15 --delay 30 5; sleep 0.5; }
# The middles of the inspector's left-aligned framed buttons, top to bottom:
# the runs of their border's grey along their left edge.
inspector_buttons() {
  import -window root "$build/inspector-buttons.png"
  runs $((left + 15)) "$build/inspector-buttons.png" | awk '$2 >= 10 && $2 <= 20 && $3 == "40,40,44" { print $1 + int($2 / 2) }'
}
# The red video's edges on the stage in the screenshot $1: the red run
# across the row and down the column through the stage's middle. red_run
# reads a one-row ($1 = 1) or one-column ($1 = 2) crop as text.
red_run() { awk -F'[(,:)]' -v at="$1" 'NR > 1 && $4 > 200 && $5 < 60 { if (first == "") first = $at; last = $at } END { print first, last }'; }
video_edges() {
  read -r videoLeft videoRight < <(convert "$1" -crop "$((WIDTH - 340))x1+${X}+$((Y + HEIGHT / 3))" +repage txt:- | red_run 1)
  read -r videoTop videoBottom < <(convert "$1" -crop "1x${HEIGHT}+$(((videoLeft + videoRight) / 2))+${Y}" +repage txt:- | red_run 2)
  videoLeft=$((X + videoLeft)) videoRight=$((X + videoRight)) videoTop=$((Y + videoTop)) videoBottom=$((Y + videoBottom))
}

click 1135 148          # "Masken"
shot masks
click 1088 105          # "Look", its first tab "Bild"
shot image
video_edges "$build/inspector-image.png"
[ -n "$videoRight" ] || { echo "Kein Video auf der Bühne"; exit 1; }
# "Mehr Optionen" closes the column, under its last framed button ("Design-Vorlage anwenden …").
scroll_inspector_down
design=$(inspector_buttons | tail -n 1)
[ -n "$design" ] || { echo "Keine Schaltflächen im Inspector"; exit 1; }
click $((left + 70)) $((design + 44))  # "Mehr Optionen"
# Opened, it ends in "Zuschneiden …" and "Bild öffnen …".
scroll_inspector_down
crop=$(inspector_buttons | tail -n 2 | head -n 1)
click $((left + 60)) "$crop" 1         # "Zuschneiden …"
shot crop-placing
# The right edge's handle of the frame over the fitted video, dragged left
# by 40 % of the video's width.
videoWidth=$((videoRight - videoLeft)) middle=$(((videoTop + videoBottom) / 2))
xdotool mousemove "$videoRight" "$middle" mousedown 1
for step in 5 10 20 30 40; do xdotool mousemove $((videoRight - videoWidth * step / 100)) "$middle"; sleep 0.05; done
xdotool mouseup 1
sleep 0.5
shot crop-dragged
dimmed=$(convert "$build/inspector-crop-dragged.png" \
  -format "%[fx:int(255*p{$((videoRight - videoWidth / 5)),$((videoTop + (videoBottom - videoTop) / 4))}.r)]" info:)
[ "$dimmed" -lt 160 ] || { echo "Rechts vom Rahmen nicht abgedunkelt (Rot: $dimmed)"; exit 1; }
click 1110 261          # "Breite"
xdotool key ctrl+a
xdotool type --delay 40 160
xdotool key Tab
sleep 0.5
click 573 130 1         # the stage bar's "Zuschnitt übernehmen"
shot crop-applied

package="$videos/Rot.btlive"
# The saved project, not the autosave's staging copy, which is renamed away.
stored="$package/.metadata/project.json"
for _ in $(seq 1 100); do
  grep -q '"sourceCrop"' "$stored" 2>/dev/null && break
  sleep 0.2
done
grep -q '"sourceCrop"' "$stored" 2>/dev/null || { echo "Kein Zuschnitt gesichert"; ls -laR "$package"; cat "$home/err.log"; exit 1; }
grep -q '"width": *0\.5\b' "$stored" || { echo "Zuschnitt nicht halb breit:"; grep -o '"sourceCrop"[^}]*}' "$stored"; exit 1; }

# A cover drawn on the stage becomes the card "Maske 1" and is saved.
click 1190 105          # "Bearbeiten"
click 1135 148          # "Masken"
click 1114 253          # "Bereich abdecken"
xdotool mousemove $((videoLeft + 20)) $((videoTop + 40)) mousedown 1
for step in 1 2 3 4 5; do xdotool mousemove $((videoLeft + 20 + step * 40)) $((videoTop + 40 + step * 30)); sleep 0.05; done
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
