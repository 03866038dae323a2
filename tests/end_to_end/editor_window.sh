#!/usr/bin/env bash
# Starts the application on a display of its own with one take in a private
# recordings folder, double-clicks its tile in the library and checks that
# the editor window opens at its size with the take loaded; then drives the
# View menu's inspector and full-screen entries by their keys. Leaves
# screenshots of the editor and of the full-screen preview.
source "$(dirname "$0")/fresh_profile.sh"
export BRISKTALLOW_TEST_HARNESS=1

red_take_library

open_red_take_in_editor "$build/editor-window.png"
read -r screenWidth screenHeight < <(xdotool getdisplaygeometry)

# The stage plays the take: the middle of the video (left of the 340-point
# inspector, between the toolbar and the zoom row) turns its red.
stageX=$((X + (WIDTH - 340) / 2)) stageY=$((Y + HEIGHT * 2 / 5))
wait_for_red "$stageX" "$stageY" "$build/editor-stage.png" || { echo "Die Bühne zeigt die Aufnahme nicht"; exit 1; }

# The one visible window of the process that covers the whole screen (Qt's
# own group leader, present all along, aside).
full_screen_window() {
  local window X Y WIDTH HEIGHT SCREEN
  for window in $(xdotool search --onlyvisible --pid "$pid" --name '' 2>/dev/null); do
    [ "$window" = "$editor" ] || [ "$window" = "$library" ] || [[ " $before " == *" $window "* ]] && continue
    eval "$(xdotool getwindowgeometry --shell "$window")"
    [ "$X" -eq 0 ] && [ "$Y" -eq 0 ] && [ "$WIDTH" -eq "$screenWidth" ] && [ "$HEIGHT" -eq "$screenHeight" ] && echo "$window"
  done
  return 0
}
preview_shows() { preview=$(full_screen_window); [ -n "$preview" ]; }
preview_gone() { [ -z "$(full_screen_window)" ]; }
editor_focused() { [ "$(xdotool getwindowfocus)" = "$editor" ]; }

# A double-click on the video fills the screen with the preview; Escape returns.
# Clicked again while no full-screen window shows: a busy machine may hold
# xdotool back between its two clicks until they are two single clicks.
before=$(xdotool search --onlyvisible --pid "$pid" --name '' 2>/dev/null | tr '\n' ' ')
for _ in 1 2 3; do
  xdotool mousemove "$stageX" "$stageY" click --repeat 2 --delay 80 1
  wait_until 20 preview_shows && break
done
[ -n "$preview" ] || { echo "Der Doppelklick öffnet keine Vollbild-Vorschau"; exit 1; }
wait_for_red $((screenWidth / 2)) $((screenHeight / 3)) "$build/editor-fullscreen.png" \
  || { echo "Die Vollbild-Vorschau zeigt die Aufnahme nicht"; exit 1; }
corner=$(convert "$build/editor-fullscreen.png" -format "%[fx:int(255*p{2,2}.r)]" info:)
[ "$corner" -lt 30 ] || { echo "Die Vollbild-Vorschau deckt den Bildschirm nicht (Ecke: $corner)"; exit 1; }
xdotool key Escape
wait_until 30 editor_focused || { echo "Escape führt nicht zum Editor zurück"; exit 1; }

# The View menu acts on the editor's preview settings: hiding the inspector
# is stored at once, and the full-screen preview covers the screen until Escape.
settings="$XDG_CONFIG_HOME/BRISKTALLOW Vido/settings.json"
xdotool windowfocus --sync "$editor"
xdotool key ctrl+alt+i
wait_until 30 grep -q '"EditorInspectorVisible": *false' "$settings" \
  || { echo "Inspector-Einstellung nicht gesichert"; cat "$settings"; exit 1; }

before=$(xdotool search --onlyvisible --pid "$pid" --name '' 2>/dev/null | tr '\n' ' ')
preview=
xdotool key ctrl+shift+f
wait_until 30 preview_shows || { echo "Keine Vollbild-Vorschau erschienen"; exit 1; }
import -window root "$build/editor-full-screen.png"
xdotool windowfocus --sync "$preview"
xdotool key Escape
wait_until 30 preview_gone || { echo "Escape beendet die Vollbild-Vorschau nicht"; exit 1; }
# Escape hands the focus back to the editor window.
wait_until 30 editor_focused || { echo "Der Fokus kehrt nicht zum Editor zurück"; exit 1; }

kill -TERM "$pid"
timeout 20 tail --pid="$pid" -f /dev/null || { echo "Die Anwendung endete nicht nach SIGTERM"; exit 1; }
pid=
echo "Bildschirmfoto: $build/editor-window.png"
