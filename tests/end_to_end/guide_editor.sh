#!/usr/bin/env bash
# The guide sheet in the running editor, on a display of its own with openbox
# and a private session bus: a take with three recorded steps opens on its
# "Anleitung" tab; "Anleitung öffnen" shows the sheet, the first step's text
# is edited, the sheet is shown at three sizes, and "Anleitung exportieren …"
# writes a PDF through the save panel. A stand-in file manager on the bus
# records the reveal; pdftotext shows the edited sentence.
# Leaves build/guide-editor.png, build/guide-editor-small.png, build/guide-editor-large.png.
set -euo pipefail
app=$(realpath "$1")
build=$2
file_manager=$(realpath "$3")

home=$(mktemp -d /tmp/brisktallow-guide.XXXXXX)
chmod 700 "$home"
xvfb= openbox= bus= pid= manager=
cleanup() {
  for p in $pid $manager $openbox $bus $xvfb; do kill -TERM "$p" 2>/dev/null || true; done
  for p in $pid $manager $openbox $bus $xvfb; do timeout 5 tail --pid="$p" -f /dev/null 2>/dev/null || kill -KILL "$p" 2>/dev/null || true; done
  rm -rf "$home"
}
trap cleanup EXIT
fail() { echo "$1"; import -window root "$build/guide-editor-failure.png" 2>/dev/null || true; tail -n 40 "$home/err.log" 2>/dev/null; exit 1; }

source "$(dirname "$0")/private_display.sh"
export QT_QPA_PLATFORM=xcb BRISKTALLOW_TEST_HARNESS=1
export XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" XDG_RUNTIME_DIR="$home/runtime"
mkdir -p "$XDG_RUNTIME_DIR" "$XDG_CONFIG_HOME/BRISKTALLOW Vido" && chmod 700 "$XDG_RUNTIME_DIR"

videos="$home/Aufnahmen" target="$home/Anleitungen"
package="$videos/Rot.btlive"
mkdir -p "$package/.metadata" "$target"
ffmpeg -nostdin -loglevel error -y -f lavfi -i testsrc2=s=640x360:r=10:d=6 -c:v libx264 -preset ultrafast \
  -pix_fmt yuv420p "$package/recording.mp4"
printf '{"recordingFolder": "%s"}\n' "$videos" >"$XDG_CONFIG_HOME/BRISKTALLOW Vido/settings.json"
# The project opens on the steps tab; its three steps click buttons of "Dateien".
jq -n -c '{schemaVersion: 28, inPoint: 0, zoomEnabled: true, clicks: [], zooms: [], inspectorTool: "Anleitung"}' \
  >"$package/.metadata/project.json"
step() {
  jq -n -c --arg id "$1" --arg text "$2" \
    '{kind: "click", events: [$id], text: $text, target: {app: "Dateien", bundle: "org.gnome.nautilus", role: "AXButton", title: "x"}}'
}
jq -n -c --argjson a "$(step 0A1B2C3D-0000-4000-8000-000000000001 'Klicke in Dateien auf „Neuer Ordner“.')" \
  --argjson b "$(step 0A1B2C3D-0000-4000-8000-000000000002 'Klicke in Dateien auf „Umbenennen“.')" \
  --argjson c "$(step 0A1B2C3D-0000-4000-8000-000000000003 'Klicke in Dateien auf „Löschen“.')" \
  '{schemaVersion: 1, language: "de", steps: [$a, $b, $c]}' >"$package/.metadata/steps.json"

source "$(dirname "$0")/file_manager_windows.sh"
# The bounding box of the colour $2 inside the window $1's area of screenshot $3,
# as "x y" of its centre in screen pixels; nothing when absent.
colour_centre() {
  local box
  eval "$(xdotool getwindowgeometry --shell "$1")"
  box=$(convert "$3" -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage -fuzz 3% -fill black +opaque "$2" \
    -fill white -opaque "$2" -format '%@' info: 2>/dev/null)
  [[ "$box" =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]] && [ "${BASH_REMATCH[1]}" -gt 0 ] || return 0
  echo $((X + BASH_REMATCH[3] + BASH_REMATCH[1] / 2)) $((Y + BASH_REMATCH[4] + BASH_REMATCH[2] / 2))
}

"$app" >"$home/out.log" 2>"$home/err.log" &
pid=$!
library=$(wait_window 'BRISKTALLOW Vido' 20) || fail "Kein Bibliotheksfenster erschienen"
eval "$(xdotool getwindowgeometry --shell "$library")"
tileX=$((X + 269 + 60)) tileY=$((Y + 90 + 40))
sleep 2
xdotool mousemove "$tileX" "$tileY" click --repeat 2 --delay 80 1
editor=$(wait_window 'BRISKTALLOW Vido – Editor' 20) || fail "Kein Editorfenster erschienen"
sleep 2
eval "$(xdotool getwindowgeometry --shell "$editor")"
import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" "$build/guide-editor-tab.png"

# "Anleitung öffnen" heads the tab, right of the stage.
xdotool mousemove $((X + WIDTH - 243)) $((Y + 198)) click 1
sheet=$(wait_window 'Anleitung' 10) || fail "Kein Anleitungsblatt nach »Anleitung öffnen«"
sleep 2
eval "$(xdotool getwindowgeometry --shell "$sheet")"
import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" "$build/guide-editor.png"
sheetX=$X sheetY=$Y

# The first step's sentence, typed as a draft; the export stores it.
xdotool mousemove $((sheetX + 600)) $((sheetY + 160)) click 1
sleep 0.3
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 20 'Lege in Dateien einen neuen Ordner an.'
sleep 0.5

# The sheet at its smallest and at a large size.
for size in "800 620 small" "1400 1000 large"; do
  read -r w h name <<<"$size"
  xdotool windowsize --sync "$sheet" "$w" "$h" 2>/dev/null || xdotool windowsize "$sheet" "$w" "$h"
  sleep 1
  eval "$(xdotool getwindowgeometry --shell "$sheet")"
  import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" "$build/guide-editor-$name.png"
done
xdotool windowsize --sync "$sheet" 920 720 2>/dev/null || xdotool windowsize "$sheet" 920 720
sleep 1
eval "$(xdotool getwindowgeometry --shell "$sheet")"

# "Anleitung exportieren …" at the footer's right end; PDF is the format.
xdotool mousemove $((X + WIDTH - 120)) $((Y + HEIGHT - 55)) click 1
panel=$(wait_window 'Sichern' 10) || fail "Kein Sichern-Dialog"
sleep 0.5
press_in "$panel" ctrl+a
xdotool type --delay 10 "$target/Anleitung.pdf"
press_in "$panel" Return
for _ in $(seq 1 150); do [ -s "$home/shown.txt" ] && break; sleep 0.2; done
import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" "$build/guide-editor-exported.png"
[ -f "$target/Anleitung.pdf" ] || fail "Keine Anleitung geschrieben: $(ls -A "$target")"
uri=$(python3 -c 'import pathlib, sys; print(pathlib.Path(sys.argv[1]).as_uri())' "$target/Anleitung.pdf")
grep -qx "$uri" "$home/shown.txt" 2>/dev/null || fail "Der Dateimanager zeigte nicht $uri: $(cat "$home/shown.txt" 2>/dev/null)"
pdftotext "$target/Anleitung.pdf" - | grep -qF '1. Lege in Dateien einen neuen Ordner an.' \
  || fail "Das PDF zeigt den geänderten Schritt nicht: $(pdftotext "$target/Anleitung.pdf" -)"

# Closing the sheet; the edit is in the project.
xdotool mousemove $((X + WIDTH - 50)) $((Y + 22)) click 1
for _ in $(seq 1 50); do [ -z "$(window_named 'Anleitung')" ] && break; sleep 0.2; done
[ -z "$(window_named 'Anleitung')" ] || fail "Das Blatt schloss nicht"
echo "Bildschirmfotos: $build/guide-editor.png $build/guide-editor-small.png $build/guide-editor-large.png"
