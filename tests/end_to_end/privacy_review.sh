#!/usr/bin/env bash
# The privacy review in the running editor: a take showing an e-mail address
# opens from its tile, the mask inspector's "Datenschutz prüfen …" opens the
# window, "Quelle scannen" finds the address, "Nach Typ annehmen" → "Alle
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
click $((X + 1190)) $((Y + 105))   # "Bearbeiten"
click $((X + 1135)) $((Y + 148))   # "Masken"
shot masks
click_word Datenschutz               # "Datenschutz prüfen …"
window=$(wait_for_window '^Datenschutz prüfen$')
[ -n "$window" ] || { shot no-window; echo "Kein Fenster „Datenschutz prüfen“"; cat "$home/err.log"; exit 1; }
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$window")"
shot window

# "Quelle scannen", the window's one primary button.
at=$(accent_button "$window")
[ -n "$at" ] || { shot no-scan-button; echo "Kein Knopf „Quelle scannen“"; exit 1; }
click ${at% *} ${at#* } 0.8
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

# "Nach Typ annehmen" lies in the row under "Annehmen" (the lowest primary
# button): read in that strip alone, the words stand out. Its menu holds one
# kind: "Alle E-Mails annehmen".
at=$(accent_button "$window")
[ -n "$at" ] || { shot no-accept-button; echo "Kein Knopf „Annehmen“"; exit 1; }
import -window root "$home/strip.png"
by_kind=
for strip in 60 90 120; do
  for word in Typ Nach; do
    by_kind=$(Y=$((${at#* } + 12)) HEIGHT=$strip find_word "$home/strip.png" "$word")
    [ -n "$by_kind" ] && break 2
  done
done
[ -n "$by_kind" ] || { cp "$home/strip.png" "$build/privacy-no-by-kind.png"; echo "Kein Knopf „Nach Typ annehmen“"; exit 1; }
by_kind=($by_kind)
click "${by_kind[0]}" "${by_kind[1]}" 0.8
shot by-kind-menu
xdotool key Down Return

covered=
for _ in $(seq 1 300); do
  # The published copy: a save exchanges the staging folder with it, then removes the old one.
  covered=$(grep -rl --exclude-dir=.metadata-staging --exclude-dir=.metadata-old '"obscuresUncertainFrame"\|"followsSourceFrames": *true' "$package" 2>/dev/null | head -n 1 || true)
  [ -n "$covered" ] && break
  sleep 0.2
done
[ -n "$covered" ] || { shot no-cover; echo "Keine Maske mit Keyframes gesichert"; cat "$home/err.log"; exit 1; }
grep -q '"accepted": *\[ *{' "$covered" || { echo "Der Fund ist nicht angenommen"; exit 1; }
grep -q '"keyframes"' "$covered" || { echo "Die Maske hat keine Keyframes"; exit 1; }
sleep 0.5
shot accepted
# Cut from the screen: grabbing the window itself gives a blank picture here.
convert "$build/privacy-accepted.png" -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$build/privacy-panel.png"

kill -TERM "$pid"
timeout 20 tail --pid="$pid" -f /dev/null || { echo "Die Anwendung endete nicht nach SIGTERM"; exit 1; }
pid=
echo "Bildschirmfotos: $build/privacy-*.png"
