#!/usr/bin/env bash
# From the editor to a revealed file, on a display of its own with openbox and
# a private session bus: the red take opened from its tile, Ctrl+E, the sheet's
# "Zielordner wählen …" with Return, Return in the folder panel (the private
# "exportFolder"), "Exporte" showing the finished entry, the finished sheet
# "Dein Video ist fertig" and its "Im Dateimanager zeigen", which a stand-in
# file manager on the bus records. ffprobe checks the written movie.
# Leaves build/export-sheet.png, build/export-queue.png, build/export-finished.png.
set -euo pipefail
app=$(realpath "$1")
build=$2
file_manager=$(realpath "$3")

home=$(mktemp -d /tmp/brisktallow-export.XXXXXX)
chmod 700 "$home"
source "$(dirname "${BASH_SOURCE[0]}")/pinned_app.sh"
xvfb= openbox= bus= pid= manager=
cleanup() {
  for p in $pid $manager $openbox $bus $xvfb; do kill -TERM "$p" 2>/dev/null || true; done
  for p in $pid $manager $openbox $bus $xvfb; do timeout 5 tail --pid="$p" -f /dev/null 2>/dev/null || kill -KILL "$p" 2>/dev/null || true; done
  rm -rf "$home"
}
trap cleanup EXIT
fail() { echo "$1"; import -window root "$build/export-failure.png" 2>/dev/null || true; tail -n 40 "$home/err.log" 2>/dev/null; exit 1; }

source "$(dirname "$0")/private_display.sh"
export QT_QPA_PLATFORM=xcb BRISKTALLOW_TEST_HARNESS=1
export XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" XDG_RUNTIME_DIR="$home/runtime"
mkdir -p "$XDG_RUNTIME_DIR" "$XDG_CONFIG_HOME/BRISKTALLOW Vido" && chmod 700 "$XDG_RUNTIME_DIR"

videos="$home/Aufnahmen" target="$home/Exporte"
mkdir -p "$videos/Rot.btlive" "$target"
ffmpeg -nostdin -loglevel error -y -f lavfi -i color=red:s=320x180:r=10:d=2 -f lavfi \
  -i sine=frequency=1000:sample_rate=48000:duration=2 -c:v libx264 -preset ultrafast -pix_fmt yuv420p -c:a aac \
  -shortest "$videos/Rot.btlive/recording.mp4"
printf '{"recordingFolder": "%s", "exportFolder": "%s"}\n' "$videos" "$target" \
  >"$XDG_CONFIG_HOME/BRISKTALLOW Vido/settings.json"

source "$(dirname "$0")/file_manager_windows.sh"

"$app" >"$home/out.log" 2>"$home/err.log" &
pid=$!
library=$(wait_window 'BRISKTALLOW Vido' 20) || fail "Kein Bibliotheksfenster erschienen"
eval "$(xdotool getwindowgeometry --shell "$library")"
# The tile's poster turns red once drawn: then it is there to be double-clicked.
tileX=$((X + 269 + 60)) tileY=$((Y + 90 + 40))
for _ in $(seq 1 100); do
  import -window root "$home/screen.png"
  pixel=$(convert "$home/screen.png" -format "%[fx:int(255*p{$tileX,$tileY}.r)] %[fx:int(255*p{$tileX,$tileY}.g)]" info:)
  [ "${pixel%% *}" -gt 200 ] && [ "${pixel##* }" -lt 60 ] && break
  sleep 0.2
done
xdotool mousemove "$tileX" "$tileY" click --repeat 2 --delay 80 1
editor=$(wait_window 'BRISKTALLOW Vido – Editor' 20) || fail "Kein Editorfenster erschienen"
sleep 1

# Ctrl+E opens the export sheet over the editor.
sheet=
for _ in 1 2 3; do
  press_in "$editor" ctrl+e
  sheet=$(wait_window 'Exportieren' 5) && break
done
[ -n "$sheet" ] || fail "Kein Exportblatt nach Ctrl+E"
sleep 1
import -window root "$build/export-sheet.png"

# Return presses "Zielordner wählen …"; Return in the panel takes its folder.
press_in "$sheet" Return
panel=$(wait_window 'Wähle einen Zielordner für den Export.' 10) || fail "Kein Ordnerdialog"
sleep 0.5
press_in "$panel" Return

queue=$(wait_window 'Exporte' 10) || fail "Das Fenster \"Exporte\" erschien nicht"
done_sheet=$(wait_window 'Dein Video ist fertig' 60) || fail "Kein Fertig-Blatt"
movie="$target/Rot_Original.mp4"
[ -f "$movie" ] || fail "Keine Datei $movie: $(ls "$target")"
xdotool windowactivate --sync "$queue" 2>/dev/null || true
sleep 1
import -window root "$build/export-queue.png"
xdotool windowactivate --sync "$done_sheet" 2>/dev/null || true
sleep 2
import -window root "$home/finished.png"
# Found again by its title: a stale id would leave the geometry of another window.
done_sheet=$(window_named 'Dein Video ist fertig')
[ -n "$done_sheet" ] || fail "Das Fertig-Blatt schloss sich von selbst"

# "Im Dateimanager zeigen" sits right of the accent-filled "In Zwischenablage
# kopieren", the first accent pixels down the sheet's left column (the red
# preview and its dark bars hold none).
eval "$(xdotool getwindowgeometry --shell "$done_sheet")"
column=$((X + 40))
copyY=$(convert "$home/finished.png" -crop "1x${HEIGHT}+${column}+${Y}" +repage txt:- |
  awk -F'[(,:)]' 'NR > 1 && $4 > 90 && $4 < 130 && $5 > 80 && $5 < 110 && $6 > 230 && !found { print $2; found = 1 }')
[ -n "$copyY" ] || fail "Kein Kopier-Knopf im Fertig-Blatt gefunden"
copyY=$((Y + copyY + 8))
copyRight=$(convert "$home/finished.png" -crop "$((WIDTH - 40))x1+${column}+${copyY}" +repage txt:- |
  awk -F'[(,:)]' 'NR > 1 && $4 > 90 && $4 < 130 && $5 > 80 && $5 < 110 && $6 > 230 { last = $1 } END { print last }')
xdotool mousemove $((column + copyRight + 50)) "$copyY" click 1
for _ in $(seq 1 50); do [ -s "$home/shown.txt" ] && break; sleep 0.1; done
import -window root "$build/export-finished.png"
uri=$(python3 -c 'import pathlib, sys; print(pathlib.Path(sys.argv[1]).as_uri())' "$movie")
grep -qx "$uri" "$home/shown.txt" 2>/dev/null || fail "Der Dateimanager zeigte nicht $uri: $(cat "$home/shown.txt" 2>/dev/null)"

# The written movie: H.264 at the take's size, as long as the kept range.
probe=$(ffprobe -v error -select_streams v:0 -show_entries stream=codec_name,width,height -show_entries \
  format=duration -of default=noprint_wrappers=1 "$movie")
grep -qx "codec_name=h264" <<<"$probe" || fail "Kein H.264: $probe"
grep -qx "width=320" <<<"$probe" && grep -qx "height=180" <<<"$probe" || fail "Falsche Größe: $probe"
duration=$(sed -n 's/^duration=//p' <<<"$probe")
python3 -c "import sys; sys.exit(0 if abs(float('$duration') - 2.0) < 0.15 else 1)" || fail "Falsche Dauer: $duration"
echo "Bildschirmfotos: $build/export-sheet.png $build/export-queue.png $build/export-finished.png"
