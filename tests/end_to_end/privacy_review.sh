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

click $((X + 1190)) $((Y + 105))   # "Bearbeiten"
click $((X + 1135)) $((Y + 148))   # "Masken"
shot masks
click $((X + 1100)) $((Y + 208))   # "Datenschutz prüfen …"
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

# "Quelle scannen" ends the header row at the right.
click $((X + WIDTH - 70)) $((Y + 30))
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

# "Nach Typ annehmen" sits at the foot of the detail column; its menu's first item.
import -window "$window" "$build/privacy-panel.png"
menu=$(convert "$build/privacy-panel.png" -crop "320x$((HEIGHT - 60))+$((WIDTH - 331))+60" +repage -fuzz 8% \
  -fill black +opaque "rgb(16,16,20)" -fill white -opaque "rgb(16,16,20)" -negate -trim -format '%@' info: 2>/dev/null || true)
byKindY=$((Y + HEIGHT - 120))
if [[ "$menu" =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]]; then
  byKindY=$((Y + 60 + BASH_REMATCH[4] + BASH_REMATCH[2] - 12))
fi
click $((X + WIDTH - 300)) "$byKindY"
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
