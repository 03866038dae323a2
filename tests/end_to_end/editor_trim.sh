#!/usr/bin/env bash
# Opens the red take in the editor and drives the trim controls and the
# toolbar from outside: arrow keys move the playhead, S splits (stored in
# project.json by the autosave), and a name typed into the toolbar renames
# the package folder on disk; a SIGTERM right after the rename ends the
# application. Leaves a screenshot of toolbar and trim area.
source "$(dirname "$0")/fresh_profile.sh"
export BRISKTALLOW_TEST_HARNESS=1

red_take_library
open_red_take_in_editor "$build/editor-trim.png"
# The project file lies in the package's metadata folder.
split_saved() { grep -rqs --include=project.json '"splitPoints"' "$videos/Rot.btlive"; }

xdotool windowfocus --sync "$editor"
# A second into the two-second take: ten frames at 10 fps.
for _ in $(seq 1 10); do xdotool key Right; sleep 0.05; done
xdotool key s
for _ in $(seq 1 100); do
  split_saved && break
  sleep 0.1
done
split_saved || { echo "Keine Teilung in project.json"; cat "$home/err.log"; exit 1; }
# S opened the sections popover; Escape closes it.
sleep 0.3
import -window root "$build/editor-trim.png"
xdotool key Escape

# The project name sits right of the wordmark, the badge and the divider,
# in the toolbar under the menu bar.
xdotool mousemove $((X + 185)) $((Y + 50)) click 1
sleep 0.5
xdotool key ctrl+a
xdotool type --delay 20 "Umbenannt"
xdotool key Return
for _ in $(seq 1 100); do
  [ -d "$videos/Umbenannt.btlive" ] && break
  sleep 0.1
done
[ -d "$videos/Umbenannt.btlive" ] || { echo "Das Paket wurde nicht umbenannt"; ls "$videos"; cat "$home/err.log"; import -window root "$build/editor-trim-rename.png"; exit 1; }
[ ! -d "$videos/Rot.btlive" ] || { echo "Das alte Paket besteht noch"; exit 1; }

# SIGTERM as soon as the folder has moved, while the rename may still reload
# the preview: the quit flow waits for the editor, saves and ends, and the
# split is still in the renamed package.
kill -TERM "$pid"
timeout 30 tail --pid="$pid" -f /dev/null || { echo "Die Anwendung endete nicht nach SIGTERM"; import -window root "$build/editor-trim-quit.png"; cat "$home/err.log"; exit 1; }
pid=
grep -rqs --include=project.json '"splitPoints"' "$videos/Umbenannt.btlive" || { echo "Keine Teilung im umbenannten Paket"; exit 1; }
echo "Bildschirmfoto: $build/editor-trim.png"
