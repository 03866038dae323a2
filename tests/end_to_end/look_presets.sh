#!/usr/bin/env bash
# Looks in the running editor: a take with a teal backdrop opens, the command
# palette's "Design-Vorlagen öffnen …" shows the sheet "Design-Vorlagen",
# "Nebula" is applied and the autosave stores its backdrop; the design saved
# as a look is a file jq reads. A second take opens the sheet from the image
# tab's "Design-Vorlage anwenden …". Leaves screenshots build/look-*.png (the
# sheet alone as build/look-presets.png).
source "$(dirname "$0")/fresh_profile.sh"
export BRISKTALLOW_TEST_HARNESS=1

red_take_library
metadata="$videos/Rot.btlive/.metadata"
mkdir -p "$metadata"
echo '{"schemaVersion":28,"inPoint":0,"zoomEnabled":true,"clicks":[],"zooms":[],
  "framing":{"aspect":"original","backdrop":"teal","padding":0,"corners":0,"shadow":0}}' >"$metadata/project.json"
open_red_take_in_editor "$build/look-editor.png"

shot() { import -window root "$build/look-$1.png"; }
backdrop() { jq -r '.framing.backdrop // "none"' "$metadata/project.json" 2>/dev/null || echo unreadable; }
# The sheet shows in the editor window: waits for its title and leaves its
# corner on the screen in SX and SY (the title stands 16 px in, its text
# about 25 px below the sheet's top edge).
wait_for_sheet() {
  wait_for_word Design-Vorlagen first
  local at=($word)
  SX=$((at[2] - 16)) SY=$((at[3] - 25))
  sleep 0.5
}
[ "$(backdrop)" = teal ] || { echo "Ausgangsprojekt unerwartet: $(backdrop)"; exit 1; }

xdotool windowactivate --sync "$editor" 2>/dev/null || xdotool windowfocus --sync "$editor"
xdotool key ctrl+k
sleep 1
xdotool type --delay 60 "Design-Vorlagen"
sleep 0.5
xdotool key Return
wait_for_sheet
shot sheet
# A fresh profile lists only the sample; its name stands in the list above
# the default row's "Standard für neue Aufnahmen: Nebula".
click_word Nebula 0.8 first
at=$(accent_button "$editor")
[ -n "$at" ] || { shot no-apply; echo "Kein Knopf „Anwenden“"; exit 1; }
import -window root -crop "600x470+$SX+$SY" +repage "$build/look-presets.png"
xdotool mousemove ${at% *} ${at#* } click 1

for _ in $(seq 1 150); do
  [ "$(backdrop)" = nebula ] && break
  sleep 0.2
done
[ "$(backdrop)" = nebula ] || { shot not-applied; echo "Hintergrund nach „Anwenden“: $(backdrop)"; cat "$home/err.log"; exit 1; }
shot applied

# "Anwenden" closed the sheet; the image tab's button opens it again.
# The image inspector is still shown; its button lies below the sliders.
xdotool mousemove $((X + WIDTH - 170)) $((Y + 420))
for _ in $(seq 1 12); do xdotool click 5; done
sleep 0.5
click_word Design-Vorlage
wait_for_sheet
shot sheet-again

# "Aktuelles Design speichern …" asks for a name; Return saves.
click_word Aktuelles
xdotool type --delay 40 "Team Blau"
xdotool key Return
presets="$XDG_DATA_HOME/BRISKTALLOW Vido/presets"
saved=
for _ in $(seq 1 100); do
  saved=$(find "$presets" -name '*.btpreset' 2>/dev/null | head -n 1)
  [ -n "$saved" ] && break
  sleep 0.2
done
[ -n "$saved" ] || { shot not-saved; echo "Keine Vorlage gespeichert"; cat "$home/err.log"; exit 1; }
name=$(jq -r .name "$saved")
[ "$name" = "Team Blau" ] || { echo "Gespeicherter Name: $name"; exit 1; }
grep -q '"nebula"' "$saved" || { echo "Die gespeicherte Vorlage hält den Nebula-Hintergrund nicht"; cat "$saved"; exit 1; }
# The file is written with sorted keys: jq -S gives it back unchanged.
diff <(jq -S . "$saved") <(jq . "$saved") >/dev/null || { echo "Schlüssel nicht sortiert: $saved"; exit 1; }
sleep 0.5
shot saved
import -window root -crop "600x470+$SX+$SY" +repage "$build/look-presets-saved.png"

kill -TERM "$pid"
timeout 20 tail --pid="$pid" -f /dev/null || { echo "Die Anwendung endete nicht nach SIGTERM"; exit 1; }
pid=
echo "Bildschirmfotos: $build/look-*.png"
