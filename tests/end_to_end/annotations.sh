#!/usr/bin/env bash
# Annotations in the editor: the plain A key chooses the arrow, a drag on the
# video draws it, and the autosave writes it with its points and duration
# into the package's project. Leaves a screenshot of the editor with the
# arrow selected (its handles on the video, its block in the lane).
source "$(dirname "$0")/fresh_profile.sh"
export BRISKTALLOW_TEST_HARNESS=1

red_take_library
shot="$build/annotations.png"
open_red_take_in_editor "$shot"

xdotool windowactivate --sync "$editor" 2>/dev/null || xdotool windowfocus --sync "$editor"
sleep 0.3
xdotool key --window "$editor" a
sleep 0.5
# From left of the video's middle down to the right.
xdotool mousemove $((cx - 60)) $((cy - 30)) mousedown 1
for step in 1 2 3 4 5 6; do
  xdotool mousemove $((cx - 60 + step * 20)) $((cy - 30 + step * 10))
  sleep 0.05
done
xdotool mouseup 1
sleep 0.5

saved=0
project="$videos/Rot.btlive/.metadata/project.json"
for _ in $(seq 1 100); do
  if grep -q '"annotations":\[{[^]]*"kind":"arrow"' "$project" 2>/dev/null; then saved=1; break; fi
  sleep 0.2
done
[ "$saved" -eq 1 ] || { echo "Kein Pfeil gespeichert:"; cat "$project" 2>/dev/null; cat "$home/err.log"; exit 1; }
# Two points, the first left of the second, and the default two seconds
# shortened to the two-second take.
python3 - "$project" <<'PY'
import json, sys
arrow = json.load(open(sys.argv[1]))["annotations"][0]
points = arrow["points"]
assert len(points) == 2 and points[0]["x"] < points[1]["x"] and points[0]["y"] < points[1]["y"], points
assert 0 < arrow["duration"] <= 2, arrow["duration"]
PY

# The new arrow's block in the "Anmerkungen" row: the accent run (selected)
# in a column near the lane's left end, below the video row.
import -window root "$shot"
column=$((X + 300))
blockY=$(convert "$shot" -crop "1x${HEIGHT}+${column}+${Y}" +repage txt:- |
  awk -F'[(,:)]' -v top="$Y" 'NR > 1 && $4 == 109 && $5 == 91 && $6 == 255 { if (!s) s = $2; e = $2 } END { if (s) print top + int((s + e) / 2) }')
[ -n "$blockY" ] || { echo "Kein Block in der Anmerkungsspur"; exit 1; }
blockRight=$(convert "$shot" -crop "${WIDTH}x1+${X}+${blockY}" +repage txt:- |
  awk -F'[(,:)]' -v left="$X" 'NR > 1 && $4 == 109 && $5 == 91 && $6 == 255 { e = $1 } END { print left + e }')

# Its end handle dragged to the left shortens the arrow in one step.
handleX=$((blockRight - 8))
xdotool mousemove "$handleX" "$blockY" mousedown 1
for step in 1 2 3 4 5 6 7 8; do
  xdotool mousemove $((handleX - step * 40)) "$blockY"
  sleep 0.05
done
xdotool mouseup 1
shortened=0
for _ in $(seq 1 100); do
  if python3 - "$project" <<'PY'
import json, sys
sys.exit(0 if json.load(open(sys.argv[1]))["annotations"][0]["duration"] < 1.9 else 1)
PY
  then shortened=1; break; fi
  sleep 0.2
done
[ "$shortened" -eq 1 ] || { echo "Die Dauer wurde nicht gekürzt:"; cat "$project"; exit 1; }

# A click on the block's title seeks into the arrow, where the preview draws it.
xdotool mousemove $((X + 130)) "$blockY" click 1
sleep 1.5
import -window root "$shot"

# The preview draws the arrow where the drag ran: within 2 pixels of the
# point a quarter of the way along it there is arrow colour, not the take's red.
qx=$((cx - 30)) qy=$((cy - 15))
yellow=$(convert "$shot" -crop "5x5+$((qx - 2))+$((qy - 2))" +repage txt:- |
  awk -F'[(,:)]' 'NR > 1 && $4 > 200 && $5 > 100 { n++ } END { print n + 0 }')
[ "$yellow" -gt 0 ] || { echo "Der Pfeil liegt nicht, wo er gezogen wurde"; exit 1; }

kill -TERM "$pid"
timeout 20 tail --pid="$pid" -f /dev/null || { echo "Die Anwendung endete nicht nach SIGTERM"; exit 1; }
pid=
echo "Bildschirmfoto: $shot"
