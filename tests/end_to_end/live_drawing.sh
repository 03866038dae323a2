#!/usr/bin/env bash
# Live drawing in a take, on a display of its own (Xvfb with openbox, and a
# session bus of its own). The take driver records the display with the
# drawing key, the speaker notes and the desktop covered; another program's
# desktop window stands for the icons and the counter client flashes on
# every click it gets. Ctrl+Alt+D, a drag, "a", a second drag and Escape draw
# a line and an arrow over the counter; the heads-up display's stop ends the
# take. The counter never flashes, the project holds a freehand line and an
# arrow, the recorded input holds none of the drawing's presses and keys,
# and the frames show neither the strokes, the notes nor the icons. Then the
# application: "Sprechernotizen öffnen …" in the recorder window opens the
# notes. Leaves build/live-drawing-screen.png (the screen while drawing),
# build/live-drawing-frame.png (the recorded frame of that moment) and
# build/live-drawing-notes.png.
set -euo pipefail
driver=$(realpath "$1")
build=$2
client=$(realpath "$3")
app=$(realpath "$4")

home=$(mktemp -d /tmp/brisktallow-drawing.XXXXXX)
chmod 700 "$home"
xvfb= openbox= bus= windows= counter= pid=
cleanup() {
  for p in $pid $counter $windows $openbox $bus $xvfb; do kill -TERM "$p" 2>/dev/null || true; done
  for p in $pid $counter $windows $openbox $bus $xvfb; do timeout 5 tail --pid="$p" -f /dev/null 2>/dev/null || kill -KILL "$p" 2>/dev/null || true; done
  [ -n "${DRAWING_KEEP:-}" ] && cp -r "$home" "$DRAWING_KEEP"
  rm -rf "$home"
}
trap cleanup EXIT
fail() { echo "$1"; cat "$home/driver.log" "$home/driver.err" "$home/app.err" 2>/dev/null | tail -n 40; exit 1; }

source "$(dirname "$0")/private_display.sh"
export QT_QPA_PLATFORM=xcb HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data"
export XDG_RUNTIME_DIR="$home/runtime" BRISKTALLOW_TEST_HARNESS=1
mkdir -p "$XDG_RUNTIME_DIR" "$home/Aufnahmen" && chmod 700 "$XDG_RUNTIME_DIR"

# "r g b" of the pixel ($2, $3) of the picture $1.
pixel() { convert "$1" -format "%[fx:int(255*p{$2,$3}.r)] %[fx:int(255*p{$2,$3}.g)] %[fx:int(255*p{$2,$3}.b)]" info:; }
# True when "r g b" $1 lies within $3 of "r g b" $2 in every channel.
near() { awk -v a="$1" -v b="$2" -v t="$3" 'BEGIN { split(a, x, " "); split(b, y, " ");
  for (i = 1; i <= 3; i++) { d = x[i] - y[i]; if (d > t || d < -t) exit 1 } }'; }
# Waits until the screen's pixel ($1, $2) is near "r g b" $3.
# A busy machine takes seconds per screenshot: the limits are in seconds.
await_screen() {
  local deadline=$((SECONDS + 60))
  while [ "$SECONDS" -lt "$deadline" ]; do
    import -window root "$home/screen.png"
    near "$(pixel "$home/screen.png" "$1" "$2")" "$3" 8 && return 0
    sleep 0.1
  done
  fail "Bildschirm bei ($1, $2): $(pixel "$home/screen.png" "$1" "$2") statt $3"
}
# Waits for a line of the driver's output that starts with $1 and prints its rest.
line() {
  local deadline=$((SECONDS + 60))
  while [ "$SECONDS" -lt "$deadline" ]; do
    rest=$(grep -m1 "^$1\( \|$\)" "$home/driver.log" | cut -s -d' ' -f2-) && { echo "${rest:-$1}"; return; }
    kill -0 "$pid" 2>/dev/null || fail "Der Treiber endete"
    sleep 0.1
  done
  fail "Keine Zeile »$1« vom Treiber"
}
icons="192 48 48"
cover="26 28 38" # no desktop picture set: the cover's own colour
stroke="255 213 105"

# The icons, then the counter over them.
"$client" "0,0,1920,1080,C03030,Symbole;desktop" >"$home/client.log" &
windows=$!
for _ in $(seq 1 600); do grep -q '^ready$' "$home/client.log" 2>/dev/null && break; sleep 0.1; done
grep -q '^ready$' "$home/client.log" || fail "Das Symbolfenster erschien nicht"
"$driver" counter >"$home/counter.log" 2>&1 &
counter=$!
timeout 60 xdotool search --sync --onlyvisible --pid "$counter" --name 'Zähler' >/dev/null || fail "Kein Zählerfenster"
await_screen 1500 900 "$icons"

# Strokes stay their longest, 15 s: the screenshot after the second stroke
# still finds the first on a machine that is slow to answer.
stay=15
echo "{\"LiveDrawingDuration\": $stay}" >"$home/settings.json"
"$driver" draw "$home/Aufnahmen" "$home/settings.json" >"$home/driver.log" 2>"$home/driver.err" &
pid=$!
read -r stop_x stop_y <<<"$(line stop)"
read -r notes_x notes_y notes_w notes_h <<<"$(line notes)"
package=$(line package)
# The cover hides the icons; the notes float over it.
await_screen 1500 900 "$cover"

xdotool key ctrl+alt+d
[ "$(line layer)" = "0 0 1920 1080" ] || fail "Die Zeichenebene deckt nicht den Bildschirm: $(line layer)"
# Over the counter's flash area; the button stays down a moment, as a hand holds it.
xdotool mousemove 100 150 mousedown 1 sleep 0.2 mousemove 275 150 sleep 0.1 mousemove 450 150 mouseup 1
line "strokes 1" >/dev/null
xdotool key a
xdotool mousemove 100 180 mousedown 1 sleep 0.2 mousemove 275 160 sleep 0.1 mousemove 450 125 mouseup 1
line "strokes 2" >/dev/null
await_screen 200 150 "$stroke"
cp "$home/screen.png" "$build/live-drawing-screen.png"
xdotool key Escape
line closed >/dev/null
xdotool mousemove "$stop_x" "$stop_y" click 1
wait "$pid" || fail "Die Aufnahme wurde nicht gespeichert"
pid=
movie=$(line saved)
[ "$movie" = "$package/recording.mp4" ] || fail "Kein Film: $(cat "$home/driver.log")"
# The cover is gone with the take.
await_screen 1500 900 "$icons"

# The project: a freehand line, then an arrow. The recorded input holds no
# press until the arrow's release (its start and duration, less the time it
# stays on screen) and neither "a" (key code 0) nor Escape (53) at all.
"$driver" load "$package" >"$home/load.log" || fail "Projekt lädt nicht: $(cat "$home/load.log")"
[ "$(grep '^annotation ' "$home/load.log" | cut -d' ' -f2 | tr '\n' ' ')" = "freehand arrow " ] \
  || fail "Nicht eine Linie und ein Pfeil: $(cat "$home/load.log")"
read -r first _ <<<"$(grep -m1 '^annotation ' "$home/load.log" | cut -d' ' -f3-)"
read -r arrow_start arrow_duration <<<"$(grep '^annotation arrow ' "$home/load.log" | cut -d' ' -f3-)"
awk -v s="$arrow_start" -v d="$arrow_duration" -v stay="$stay" '$1 == "input" && (($2 ~ /^button/ && $3 < s + d - stay + 0.05) || ($2 == "keyDown" && ($4 == 0 || $4 == 53))) { bad = 1; print }
  END { exit bad }' "$home/load.log" >"$home/leaks.txt" || fail "Eingaben der Zeichnung aufgezeichnet: $(cat "$home/leaks.txt")"

# The frames: the counter's flash area (whose centre the line crosses) never
# lights up, neither by a click nor by a stroke.
ffprobe -v error -select_streams v:0 -show_entries frame=pts_time -of default=nw=1:nk=1 "$movie" >"$home/times.txt"
ffmpeg -nostdin -v fatal -y -i "$movie" -fps_mode passthrough -vf "crop=480:160:40:40,format=gray" -c:v rawvideo -f image2pipe "$home/counter.raw"
"$driver" ticks "$home/counter.raw" "$home/times.txt" >"$home/ticks.txt"
[ "$(awk -v s="$first" '$1 >= s' "$home/ticks.txt" | wc -l)" -gt 10 ] || fail "Zu wenige Bilder nach dem ersten Strich"
flashes=$(awk '$3 == 1' "$home/ticks.txt" | wc -l)
[ "$flashes" -eq 0 ] || fail "Der Zähler blitzt in $flashes Bildern"
# The frame of the moment of the screenshot: the counter, the cover and no notes.
ffmpeg -nostdin -v fatal -y -ss "$(awk -v s="$arrow_start" 'BEGIN { print s + 0.4 }')" -i "$movie" -frames:v 1 "$build/live-drawing-frame.png"
frame="$build/live-drawing-frame.png"
near "$(pixel "$frame" 200 150)" "0 0 0" 24 || fail "Im Film unter dem Strich: $(pixel "$frame" 200 150)"
near "$(pixel "$frame" 1500 900)" "$cover" 16 || fail "Im Film statt der Abdeckung: $(pixel "$frame" 1500 900)"
near "$(pixel "$frame" $((notes_x + notes_w / 2)) $((notes_y + notes_h / 2)))" "$cover" 16 \
  || fail "Die Notizen sind im Film: $(pixel "$frame" $((notes_x + notes_w / 2)) $((notes_y + notes_h / 2)))"
echo "Zeichnung geprüft: Striche ab $first s und $arrow_start s"

# The application: the recorder window's options offer the notes.
kill "$counter"; wait "$counter" 2>/dev/null || true; counter=
"$app" >"$home/app.log" 2>"$home/app.err" &
pid=$!
timeout 60 xdotool search --sync --onlyvisible --pid "$pid" --name '^BRISKTALLOW Vido$' >/dev/null || fail "Kein Bibliotheksfenster"
xdotool key ctrl+shift+2
# xdotool's name search also matches the library: picked by the full title.
window=
for _ in $(seq 1 300); do
  for w in $(xdotool search --onlyvisible --pid "$pid" --name 'Aufnahme' 2>/dev/null); do
    [ "$(xdotool getwindowname "$w")" = "BRISKTALLOW Vido – Aufnahme" ] && window=$w
  done
  [ -n "$window" ] && break
  sleep 0.2
done
[ -n "$window" ] || fail "Strg+Umschalt+2 öffnete kein Aufnahmefenster"
# Whole on the screen with its options open: "Aufnahmeoptionen" lies 110,
# 254 into the window as xdotool gives its place.
xdotool windowmove --sync "$window" 100 0
eval "$(xdotool getwindowgeometry --shell "$window")"
xdotool mousemove $((X + 108)) $((Y + 254)) sleep 0.3 click 1
# "Sprechernotizen öffnen …" then lies 120, 734 into it.
xdotool sleep 0.5 mousemove $((X + 120)) $((Y + 734)) sleep 0.3 click 1
timeout 60 xdotool search --sync --onlyvisible --pid "$pid" --name '^Sprechernotizen$' >/dev/null || {
  import -window root "$build/live-drawing-options.png"
  fail "„Sprechernotizen öffnen …“ öffnete keine Notizen"
}
sleep 0.5
import -window root "$build/live-drawing-notes.png"
kill -TERM "$pid"
timeout 20 tail --pid="$pid" -f /dev/null || fail "Die Anwendung endete nicht"
pid=
echo "Sprechernotizen geöffnet: $build/live-drawing-notes.png"
