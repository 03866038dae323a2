#!/usr/bin/env bash
# The privacy review in the running editor: a take showing an e-mail address
# opens from its tile, the mask inspector's "Datenschutz prüfen …" opens the
# window, "Quelle scannen" finds the address, "Nach Typ annehmen" › "Alle
# E-Mails annehmen" covers it, and the autosave stores the cover with its
# keyframes. Leaves screenshots build/privacy-*.png (the window alone as
# build/privacy-panel.png).
source "$(dirname "$0")/fresh_profile.sh"
export BRISKTALLOW_TEST_HARNESS=1 OMP_THREAD_LIMIT=1

red_take_library
# The red take, larger and with an address written on it that scrolls down.
ffmpeg -nostdin -loglevel error -y -f lavfi \
  -i "color=red:s=640x360:r=10:d=3,drawtext=fontfile=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf:text='max.mustermann@example.de':x=40:y=40+10*t:fontsize=26:fontcolor=white" \
  -c:v libx264 -preset ultrafast -pix_fmt yuv420p "$videos/Rot.btlive/recording.mp4"
open_red_take_in_editor "$build/privacy-editor.png"
xdotool windowfocus --sync "$editor"

click() { xdotool mousemove "$1" "$2" click 1; sleep "${3:-0.6}"; }
shot() { import -window root "$build/privacy-$1.png"; }
# The screen position of the word $2 in the screenshot $1, read by the
# tesseract command line from the picture inverted and doubled (light text
# on dark reads badly): "x y" of the middle of its lowest sighting, nothing
# when it is not there.
find_word() {
  convert "$1" -negate -resize 200% "$home/find.png"
  tesseract "$home/find.png" - --psm 11 tsv 2>/dev/null |
    awk -F'\t' -v w="$2" '$12 == w { at = int(($7 + $9 / 2) / 2) " " int(($8 + $10 / 2) / 2) } END { if (at != "") print at }'
}
# Clicks the word $1 on the screen, looking for it for up to ten seconds.
click_word() {
  local at=
  for _ in $(seq 1 20); do
    import -window root "$home/screen.png"
    at=$(find_word "$home/screen.png" "$1")
    [ -n "$at" ] && break
    sleep 0.5
  done
  [ -n "$at" ] || { cp "$home/screen.png" "$build/privacy-missing.png"; echo "„$1“ nicht gefunden"; cat "$home/err.log"; exit 1; }
  click ${at% *} ${at#* } "${2:-0.8}"
}

click $((X + 1190)) $((Y + 105))   # "Bearbeiten"
click $((X + 1135)) $((Y + 148))   # "Masken"
shot masks
click_word Datenschutz               # "Datenschutz prüfen …"
window=
for _ in $(seq 1 100); do
  window=$(xdotool search --onlyvisible --pid "$pid" --name '^Datenschutz prüfen$' 2>/dev/null | head -n 1 || true)
  [ -n "$window" ] && break
  sleep 0.2
done
[ -n "$window" ] || { shot no-window; echo "Kein Fenster „Datenschutz prüfen“"; cat "$home/err.log"; exit 1; }
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$window")"
shot window

click_word Quelle                     # "Quelle scannen"
package="$videos/Rot.btlive"
found=
for _ in $(seq 1 300); do
  found=$(grep -rl '"kind": *"email"' "$package" 2>/dev/null | head -n 1 || true)
  [ -n "$found" ] && break
  sleep 0.2
done
[ -n "$found" ] || { shot no-finding; echo "Keine E-Mail gefunden"; cat "$home/err.log"; exit 1; }
sleep 1
shot scanned

click_word Typ                        # "Nach Typ annehmen"
shot menu
xdotool key Down Return
sleep 0.5

covered=
for _ in $(seq 1 300); do
  covered=$(grep -rl '"obscuresUncertainFrame"\|"followsSourceFrames": *true' "$package" 2>/dev/null | head -n 1 || true)
  [ -n "$covered" ] && break
  sleep 0.2
done
[ -n "$covered" ] || { shot no-cover; echo "Keine Maske mit Keyframes gesichert"; cat "$home/err.log"; exit 1; }
grep -q '"accepted": *\[ *{' "$covered" || { echo "Der Fund ist nicht angenommen"; exit 1; }
grep -q '"keyframes"' "$covered" || { echo "Die Maske hat keine Keyframes"; exit 1; }
sleep 0.5
shot accepted
import -window "$window" "$build/privacy-panel.png"

kill -TERM "$pid"
timeout 20 tail --pid="$pid" -f /dev/null || { echo "Die Anwendung endete nicht nach SIGTERM"; exit 1; }
pid=
echo "Bildschirmfotos: $build/privacy-*.png"
