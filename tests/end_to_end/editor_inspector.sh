#!/usr/bin/env bash
# The zoom tab in the editor's inspector column: a click on a zoom row
# selects it, a drag of "Stärke" to the right end of its slider makes the
# zoom 4×, and the autosave writes that into the package's project. Leaves a
# screenshot of the editor.
source "$(dirname "$0")/fresh_profile.sh"
export BRISKTALLOW_TEST_HARNESS=1

red_take_library
# Three click zooms of strength 1.65; the project opens on the zoom tab.
mkdir -p "$videos/Rot.btlive/.metadata"
zoom() {
  printf '{"id":"%s","start":%s,"duration":0.5,"x":0.5,"y":0.5,"magnification":1.65,"enabled":true,"source":"click"}' "$1" "$2"
}
printf '{"schemaVersion":28,"inspectorTool":"Zoom","inPoint":0,"zoomEnabled":true,"clicks":[{"seconds":0.2,"x":0.5,"y":0.5}],"zooms":[%s,%s,%s]}\n' \
  "$(zoom 0A1B2C3D-0000-4000-8000-000000000001 0.1)" "$(zoom 0A1B2C3D-0000-4000-8000-000000000002 0.8)" \
  "$(zoom 0A1B2C3D-0000-4000-8000-000000000003 1.4)" >"$videos/Rot.btlive/.metadata/project.json"

shot="$build/editor-inspector.png"
open_red_take_in_editor "$shot"

# Runs of one colour down the screen column $1 of the screenshot $2, from
# the window's top: "first-row length red,green,blue" per run.
runs() {
  convert "$2" -crop "1x${HEIGHT}+$1+${Y}" +repage txt:- |
    awk -F'[(,:)]' -v top="$Y" 'NR > 1 { c = $4 "," $5 "," $6; if (c != last) { if (last != "") print start + top, n, last; start = $2; n = 0; last = c } n++ }
      END { print start + top, n, last }'
}

# The zoom rows are the runs 36 pixels high of the faint row fill in the
# column, the window's right 340 pixels.
left=$((X + WIDTH - 340))
probe=$((left + 100))
import -window root "$shot"
second=$(runs "$probe" "$shot" | awk '$2 >= 34 && $2 <= 38 && $3 == "23,23,27" { if (++n == 2) { print $1; exit } }')
[ -n "$second" ] || { echo "Keine Zoomzeilen im Inspector"; runs "$probe" "$shot"; exit 1; }
xdotool mousemove "$probe" $((second + 18)) click 1
sleep 0.5
# With the second zoom selected its card stands above the list; in a short
# column the list keeps its place and the card lies above the view: the
# wheel over the column's margin scrolls it back to the top.
xdotool mousemove $((left + 4)) $((second + 18)) click --repeat 12 --delay 30 4
sleep 0.5

# The slider "Stärke" (1.65 on 1…4: the track's first fifth in the accent
# colour) is the first thin accent run just inside the card's content; the
# timeline's selected clip below is accent too, but a tall run.
trackLeft=$((left + 14 + 14 + 8))
trackWidth=$((340 - 2 * 28 - 16))
import -window root "$shot"
sliderY=$(runs $((trackLeft + 6)) "$shot" | awk '$3 == "109,91,255" && $2 <= 8 { print $1 + int($2 / 2); exit }')
[ -n "$sliderY" ] || { echo "Kein Regler „Stärke“ im Inspector"; runs $((trackLeft + 6)) "$shot"; exit 1; }
# From the knob at 1,65× (22 % of the track) to past the right end.
xdotool mousemove $((trackLeft + trackWidth * 22 / 100)) "$sliderY" mousedown 1
for step in 30 45 60 75 90 100 110; do
  xdotool mousemove $((trackLeft + trackWidth * step / 100)) "$sliderY"
  sleep 0.05
done
xdotool mouseup 1
sleep 0.3
import -window root "$shot"

# The autosave writes the selected zoom's new strength.
saved=0
for _ in $(seq 1 100); do
  if grep -q '"id":"0A1B2C3D-0000-4000-8000-000000000002"[^}]*"magnification":4[,}]' \
    "$videos/Rot.btlive/.metadata/project.json" 2>/dev/null; then saved=1; break; fi
  sleep 0.2
done
[ "$saved" -eq 1 ] || { echo "Die Stärke 4 wurde nicht gespeichert:"; cat "$videos/Rot.btlive/.metadata/project.json"; exit 1; }

kill -TERM "$pid"
timeout 20 tail --pid="$pid" -f /dev/null || { echo "Die Anwendung endete nicht nach SIGTERM"; exit 1; }
pid=
echo "Bildschirmfoto: $shot"
