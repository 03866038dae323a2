#!/usr/bin/env bash
# The recorder window on a display of its own (Xvfb with openbox, and a
# session bus of its own): Ctrl+Shift+2
# opens it 570 wide; "Bildschirmquelle …", "Bereich", a 600 × 400 drag and
# "Übernehmen" choose a region; Ctrl+Shift+2 starts and later stops the take,
# whose movie is 600 × 400 and shows the other program's window under the
# region, not the marker beside it. With the options open the window moves
# up to fit the screen. Leaves screenshots build/recorder-*.png.
set -euo pipefail
driver=$(realpath "$1")
build=$2
client=$(realpath "$3")

home=$(mktemp -d /tmp/brisktallow-recorder.XXXXXX)
chmod 700 "$home"
xvfb= openbox= windows= bus= pid=
cleanup() {
  exec 3>&- 2>/dev/null || true
  for p in $pid $windows $openbox $bus $xvfb; do kill -TERM "$p" 2>/dev/null || true; done
  for p in $pid $windows $openbox $bus $xvfb; do timeout 5 tail --pid="$p" -f /dev/null 2>/dev/null || kill -KILL "$p" 2>/dev/null || true; done
  rm -rf "$home"
}
trap cleanup EXIT
fail() { echo "$1"; cat "$home/out.log" "$home/err.log" 2>/dev/null | tail -n 40; exit 1; }

source "$(dirname "$0")/private_display.sh"

# Another program's window under the region, a marker window beside it.
xsetroot -solid black
"$client" 150,150,1100,750,2060D0,Client 1400,200,300,300,20D040,Marker >"$home/client.log" &
windows=$!
for _ in $(seq 1 100); do grep -q '^ready$' "$home/client.log" 2>/dev/null && break; sleep 0.1; done
grep -q '^ready$' "$home/client.log" || fail "Die Fenster des anderen Programms erschienen nicht"

export QT_QPA_PLATFORM=xcb HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data"
export XDG_RUNTIME_DIR="$home/runtime"
mkdir -p "$XDG_RUNTIME_DIR" "$XDG_CONFIG_HOME/BRISKTALLOW Vido" && chmod 700 "$XDG_RUNTIME_DIR"
echo '{"recordingCountdown": false, "recordingCodec": "h264"}' >"$XDG_CONFIG_HOME/BRISKTALLOW Vido/settings.json"

mkfifo "$home/in"
"$driver" <"$home/in" >"$home/out.log" 2>"$home/err.log" &
pid=$!
exec 3>"$home/in"

# Waits for a line of the driver's output matching $1.
await() {
  for _ in $(seq 1 "${2:-150}"); do
    grep -qE "$1" "$home/out.log" && return 0
    kill -0 "$pid" 2>/dev/null || fail "Der Treiber endete"
    sleep 0.1
  done
  return 1
}
# Clicks the centre of the visible control showing the text $1.
click() {
  local line seen
  for _ in $(seq 1 50); do
    seen=$(wc -l <"$home/out.log")
    echo "where $1" >&3
    sleep 0.1
    line=$(tail -n +$((seen + 1)) "$home/out.log" | grep -P "^at\t\Q$1\E\t" | tail -n 1 || true)
    if [ -n "$line" ]; then
      xdotool mousemove "$(cut -f3 <<<"$line")" "$(cut -f4 <<<"$line")" click 1
      return 0
    fi
  done
  import -window root "$build/recorder-failure.png"
  fail "Kein Bedienelement „$1“ sichtbar"
}

await '^ready$' || fail "Der Treiber meldete sich nicht"

xdotool key ctrl+shift+2
window=$(timeout 60 xdotool search --sync --onlyvisible --pid "$pid" --name '^BRISKTALLOW Vido – Aufnahme$' | head -n 1) \
  || fail "Strg+Umschalt+2 öffnete kein Aufnahmefenster"
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$window")"
[ "$WIDTH" -eq 570 ] || fail "Das Aufnahmefenster ist $WIDTH breit, nicht 570"
import -window root "$build/recorder-window.png"

# With the options open the window, its status line included, stays inside
# the screen's 1080 rows: standing low, it moves up and takes the screen's
# height before the options scroll.
# xwininfo gives the client area's place on the screen (xdotool counts the
# title bar twice).
xdotool windowmove --sync "$window" 100 400
click "Aufnahmeoptionen"
top= height=
for _ in $(seq 1 50); do
  top=$(xwininfo -id "$window" | sed -n 's/.*Absolute upper-left Y: *//p')
  height=$(xwininfo -id "$window" | sed -n 's/.*Height: *//p')
  [ "$top" -lt 400 ] && [ $((top + height)) -le 1080 ] && break
  sleep 0.2
done
import -window root "$build/recorder-options.png"
[ $((top + height)) -le 1080 ] || fail "Das Aufnahmefenster reicht mit offenen Optionen bis $((top + height)), unter den Bildschirm"
[ "$top" -lt 400 ] || fail "Das Aufnahmefenster rückte nicht nach oben: $height hoch ab Zeile $top"
click "Aufnahmeoptionen"
sleep 0.3

click "Bildschirmquelle …"
click "Bereich"
sleep 0.3
xdotool mousemove 300 300 mousedown 1
for step in $(seq 1 10); do xdotool mousemove $((300 + step * 60)) $((300 + step * 40)); sleep 0.03; done
xdotool mouseup 1
sleep 0.3
import -window root "$build/recorder-picker.png"
click "Übernehmen"
await '^status Quelle ausgewählt' || fail "Keine Quelle übernommen"
sleep 0.5
import -window root "$build/recorder-source.png"

xdotool key ctrl+shift+2
await '^phase 5$' 300 || fail "Die Aufnahme begann nicht"
sleep 2
import -window root "$build/recorder-recording.png"
xdotool key ctrl+shift+2
await '^phase 8$' 100 || fail "Die Aufnahme endete nicht"
for _ in $(seq 1 600); do [ "$(grep '^phase ' "$home/out.log" | tail -n 1)" = "phase 0" ] && break; sleep 0.1; done
[ "$(grep '^phase ' "$home/out.log" | tail -n 1)" = "phase 0" ] || fail "Der Rekorder wurde nicht wieder bereit"
sleep 0.5
import -window root "$build/recorder-saved.png"
# The take's movie, joined from its segments.
movie=$(find "$home" -path '*.btlive/*' -name 'recording.mp4' | head -n 1)
[ -n "$movie" ] || fail "Keine Aufnahme im Aufnahmeordner"

size=$(ffprobe -v error -select_streams v:0 -show_entries stream=width,height -of csv=p=0:s=x "$movie")
[ "$size" = "600x400" ] || fail "Die Aufnahme ist $size groß, nicht 600x400"

# Pixels of the first second's last frame: the centre and near each corner.
ffmpeg -v error -ss 1 -i "$movie" -frames:v 1 -f rawvideo -pix_fmt rgb24 -y "$home/frame.rgb"
pixel() { od -An -tu1 -j $((($2 * 600 + $1) * 3)) -N 3 "$home/frame.rgb"; }
near() { # $1: "r g b" read, $2 $3 $4: wanted
  read -r r g b <<<"$1"
  [ $((r > $2 ? r - $2 : $2 - r)) -le 24 ] && [ $((g > $3 ? g - $3 : $3 - g)) -le 24 ] && [ $((b > $4 ? b - $4 : $4 - b)) -le 24 ]
}
for spot in "300 200" "10 10" "589 10" "10 389" "589 389"; do
  read -r x y <<<"$spot"
  rgb=$(pixel "$x" "$y")
  near "$rgb" 32 96 208 || fail "Bildpunkt $x,$y ist ($rgb), nicht die Farbe des Fensters unter dem Bereich"
done
echo "Aufnahme $size: $movie"
