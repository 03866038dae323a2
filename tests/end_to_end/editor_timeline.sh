#!/usr/bin/env bash
# Opens the red take from its library tile and checks the editor's timeline:
# the filmstrip's pictures land in the package's cache folder and the strip
# shows them; a click on the ruler moves the playhead. Leaves a screenshot of
# the editor.
source "$(dirname "$0")/fresh_profile.sh"
export BRISKTALLOW_TEST_HARNESS=1

red_take_library
shot="$build/editor-timeline.png"
open_red_take_in_editor "$shot"

# Two seconds of movie make two pictures, stored under one key folder.
jpegs=0
for _ in $(seq 1 100); do
  jpegs=$(find "$videos/Rot.btlive/.timeline-v1" -name '*.jpg' 2>/dev/null | wc -l)
  [ "$jpegs" -ge 2 ] && break
  sleep 0.1
done
[ "$jpegs" -ge 2 ] || { echo "Keine Vorschaubilder im Zwischenspeicher ($jpegs)"; cat "$home/err.log"; exit 1; }
import -window root "$shot"

# The filmstrip (red under the green export tint) shows in a column at three
# quarters of the window, one video row tall.
column=$((X + WIDTH * 3 / 4))
read -r top bottom < <(convert "$shot" -crop "1x${HEIGHT}+${column}+${Y}" +repage txt:- |
  awk -F'[(,:)]' 'NR > 1 && $4 > 150 && $6 < 100 { if (first == "") first = $2; last = $2 } END { print first, last }')
[ -n "$top" ] && [ $((bottom - top)) -ge 40 ] || { echo "Kein Filmstreifen in Spalte $column ($top…$bottom)"; exit 1; }

# The playhead is the one light column across the filmstrip's middle.
middle=$(((top + bottom) / 2))
playhead_columns() {
  import -window root "$1"
  convert "$1" -crop "${WIDTH}x1+${X}+${middle}" +repage txt:- |
    awk -F'[(,:)]' -v x0="$X" 'NR > 1 && $4 > 200 && $5 > 200 && $6 > 200 { print x0 + $1 }'
}
near_click() {
  for x in $(playhead_columns "$shot"); do
    [ $((x - column)) -le 30 ] && [ $((column - x)) -le 30 ] && { echo "$x"; return; }
  done
  true
}
before=$(near_click)
[ -z "$before" ] || { echo "Vor dem Klick steht schon etwas Helles bei $before"; exit 1; }
# A click on the ruler, just above the video row, seeks there: the playhead
# follows (to the nearest of the take's frames, 0.1 s apart).
xdotool mousemove "$column" $((top - 13)) click 1
moved=
for _ in $(seq 1 50); do
  moved=$(near_click)
  [ -n "$moved" ] && break
  sleep 0.1
done
[ -n "$moved" ] || { echo "Der Abspielkopf folgte dem Klick auf das Lineal nicht"; cat "$home/err.log"; exit 1; }

kill -TERM "$pid"
timeout 20 tail --pid="$pid" -f /dev/null || { echo "Die Anwendung endete nicht nach SIGTERM"; exit 1; }
pid=
echo "Bildschirmfoto: $shot"
