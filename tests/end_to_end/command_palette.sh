#!/usr/bin/env bash
# Opens the red take in the editor, opens the command palette with Ctrl+K,
# types "zooms anz" and runs the first result with Return: the project's
# zooms are switched off, which the autosave writes to project.json. Leaves
# build/command-palette.png with the open palette.
source "$(dirname "$0")/fresh_profile.sh"
export BRISKTALLOW_TEST_HARNESS=1

red_take_library
project="$videos/Rot.btlive/.metadata/project.json"
shot="$build/command-palette.png"
open_red_take_in_editor "$shot"

xdotool windowactivate --sync "$editor" 2>/dev/null || xdotool windowfocus --sync "$editor"
xdotool key ctrl+k
# The palette's backdrop dims the editor's toolbar (below the menu bar) once
# it is open.
corner_x=$((X + 30)) corner_y=$((Y + 60))
before=$(convert "$shot" -format "%[fx:int(255*p{$corner_x,$corner_y}.b)]" info:)
opened=0
for _ in $(seq 1 50); do
  import -window root "$shot"
  now=$(convert "$shot" -format "%[fx:int(255*p{$corner_x,$corner_y}.b)]" info:)
  [ "$now" -lt "$before" ] && { opened=1; break; }
  sleep 0.2
done
[ "$opened" -eq 1 ] || { echo "Das Befehlsmenü ist nicht aufgegangen"; cat "$home/err.log"; exit 1; }

xdotool type --delay 60 "zooms anz"
sleep 0.3 # the screenshot only documents the typed search
import -window root "$shot"
xdotool key Return

for _ in $(seq 1 100); do
  [ -f "$project" ] && grep -Eq '"zoomEnabled" *: *false' "$project" && break
  sleep 0.2
done
grep -Eq '"zoomEnabled" *: *false' "$project" 2>/dev/null ||
  { echo "Zooms nicht ausgeschaltet: $(cat "$project" 2>/dev/null)"; cat "$home/err.log"; exit 1; }

kill -TERM "$pid"
timeout 20 tail --pid="$pid" -f /dev/null || { echo "Die Anwendung endete nicht nach SIGTERM"; exit 1; }
pid=
echo "Bildschirmfoto: $shot"
