#!/usr/bin/env bash
# The teleprompter in a take, on a display of its own (Xvfb with openbox and a
# session bus of its own), over another program's blue window: the recorder
# window's "Skripte und Teleprompter …" opens the studio, a script is typed
# for the next recording, and a display take shows the window "Teleprompter"
# at the top centre. The screen shows the panel, the movie the blue window
# beneath it; the take's project.json holds the script. Leaves screenshots
# build/teleprompter-studio.png and build/teleprompter-take.png.
set -euo pipefail
app=$(realpath "$1")
build=$2
client=$(realpath "$3")

home=$(mktemp -d /tmp/brisktallow-teleprompter.XXXXXX)
chmod 700 "$home"
xvfb= openbox= windows= bus= pid=
cleanup() {
  for p in $pid $windows $openbox $bus $xvfb; do kill -TERM "$p" 2>/dev/null || true; done
  for p in $pid $windows $openbox $bus $xvfb; do timeout 5 tail --pid="$p" -f /dev/null 2>/dev/null || kill -KILL "$p" 2>/dev/null || true; done
  rm -rf "$home"
}
trap cleanup EXIT
fail() { echo "$1"; import -window root "$build/teleprompter-failure.png" 2>/dev/null || true; tail -n 40 "$home/err.log" 2>/dev/null; exit 1; }

source "$(dirname "$0")/private_display.sh"

# Another program's window over the whole screen.
xsetroot -solid black
"$client" 0,0,1920,1080,2060D0,Client >"$home/client.log" &
windows=$!
for _ in $(seq 1 100); do grep -q '^ready$' "$home/client.log" 2>/dev/null && break; sleep 0.1; done
grep -q '^ready$' "$home/client.log" || fail "Das Fenster des anderen Programms erschien nicht"

export BRISKTALLOW_TEST_HARNESS=1 QT_QPA_PLATFORM=xcb HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data"
export XDG_RUNTIME_DIR="$home/runtime"
videos="$home/Aufnahmen"
mkdir -p "$XDG_RUNTIME_DIR" "$XDG_CONFIG_HOME/BRISKTALLOW Vido" "$videos" && chmod 700 "$XDG_RUNTIME_DIR"
printf '{"recordingFolder": "%s", "recordingCountdown": false, "recordingCodec": "h264", "TeleprompterEnabled": true}\n' \
  "$videos" >"$XDG_CONFIG_HOME/BRISKTALLOW Vido/settings.json"

# Waits for a visible window of the application titled exactly $1 and leaves
# its id in `found`. The deadline is in seconds: on a loaded machine each
# search takes long, and a new window longer still.
window_titled() {
  local deadline=$((SECONDS + 120))
  while [ "$SECONDS" -lt "$deadline" ]; do
    shown "$1" && return 0
    sleep 0.2
  done
  return 1
}
shown() {
  found=
  for w in $(xdotool search --onlyvisible --pid "$pid" --name "$1" 2>/dev/null); do
    [ "$(xdotool getwindowname "$w")" = "$1" ] && found=$w
  done
  [ -n "$found" ]
}

"$app" >"$home/out.log" 2>"$home/err.log" &
pid=$!
window_titled "BRISKTALLOW Vido" || fail "Kein Bibliotheksfenster"
xdotool key ctrl+shift+2
window_titled "BRISKTALLOW Vido – Aufnahme" || fail "Strg+Umschalt+2 öffnete kein Aufnahmefenster"
recorder=$found
# Whole on the screen with its options open: "Aufnahmeoptionen" lies 108,
# 254 into the window as xdotool gives its place, then "Skripte und
# Teleprompter …" 127, 811 and "Bildschirmquelle …" 103, 936.
xdotool windowmove --sync "$recorder" 100 0
eval "$(xdotool getwindowgeometry --shell "$recorder")"
rx=$X ry=$Y
xdotool mousemove $((rx + 108)) $((ry + 254)) sleep 0.3 click 1
# The options are laid out twice, the second time at their real width: the
# click waits until the window's height has settled.
previous= deadline=$((SECONDS + 60))
while [ "$SECONDS" -lt "$deadline" ]; do
  eval "$(xdotool getwindowgeometry --shell "$recorder")"
  [ "$HEIGHT" -gt 900 ] && [ "$HEIGHT" = "$previous" ] && break
  previous=$HEIGHT
  sleep 0.2
done
[ "$HEIGHT" -gt 900 ] || fail "Die Aufnahmeoptionen öffneten sich nicht"
xdotool mousemove $((rx + 127)) $((ry + 811)) sleep 0.3 click 1
window_titled "Skripte und Teleprompter" || fail "„Skripte und Teleprompter …“ öffnete kein Studio"
studio=$found

# The script for the next recording, typed into the text field of the
# studio's left column.
xdotool windowmove --sync "$studio" 1000 300
xdotool windowactivate --sync "$studio"
eval "$(xdotool getwindowgeometry --shell "$studio")"
script='Hallo und willkommen. Heute zeige ich, wie man ein Projekt anlegt.'
xdotool mousemove $((X + WIDTH * 3 / 10)) $((Y + HEIGHT * 6 / 10)) sleep 0.3 click 1
xdotool type --delay 20 "$script"
sleep 0.5
import -window root "$build/teleprompter-studio.png"

# The whole display as the source: the picker (shown once it has taken a
# still of the screen) takes the screen with a click, and "Übernehmen"
# (centred in its bar at the screen's foot) keeps it and closes the picker.
xdotool mousemove $((rx + 103)) $((ry + 936)) sleep 0.3 click 1
window_titled "Aufnahmequelle wählen" || fail "„Bildschirmquelle …“ zeigte keine Quellenauswahl"
xdotool mousemove 1800 100 sleep 0.3 click 1
sleep 0.5
xdotool mousemove 1083 960 sleep 0.3 click 1
deadline=$((SECONDS + 60))
while shown "Aufnahmequelle wählen" && [ "$SECONDS" -lt "$deadline" ]; do sleep 0.2; done
shown "Aufnahmequelle wählen" && fail "„Übernehmen“ schloss die Quellenauswahl nicht"
xdotool mousemove 1900 1070
xdotool key ctrl+shift+2
window_titled "Teleprompter" || fail "Die Aufnahme zeigt kein Fenster „Teleprompter“"
prompt=$found
sleep 1
shot="$build/teleprompter-take.png"
import -window root "$shot"
eval "$(xdotool getwindowgeometry --shell "$prompt")"
px=$X py=$Y pw=$WIDTH ph=$HEIGHT
[ $((px + pw / 2 - 960)) -le 2 ] && [ $((960 - px - pw / 2)) -le 2 ] && [ "$py" -lt 80 ] \
  || fail "Das Fenster „Teleprompter“ steht nicht oben in der Mitte: ${pw}x$ph+$px+$py"
sleep 2
xdotool key ctrl+shift+2

# The share of light pixels (the prompt's text) in the panel's lines, below
# its toolbar and the other program's title bar.
light() { convert "$1" -crop "${pw}x$((ph - 60))+${px}+$((py + 60))" +repage -colorspace Gray -threshold 60% -format '%[fx:mean]' info:; }
on_screen=$(light "$shot")
[ "$(echo "$on_screen > 0.01" | bc)" = 1 ] || fail "Auf dem Bildschirm ist das Fenster leer ($on_screen)"

project=
for _ in $(seq 1 300); do
  project=$(find "$videos" -path '*.btlive/.metadata/project.json' | head -n 1)
  [ -n "$project" ] && python3 -c 'import json, sys; json.load(open(sys.argv[1]))["scripts"]' "$project" 2>/dev/null && break
  sleep 0.2
done
[ -n "$project" ] || fail "Die Aufnahme wurde nicht gesichert"
held=$(python3 -c 'import json, sys; print(json.load(open(sys.argv[1]))["scripts"]["teleprompter"])' "$project") \
  || fail "project.json hält keine „scripts“"
[ "$held" = "$script" ] || fail "project.json hält „$held“ statt des Skripts"

movie="$(dirname "$(dirname "$project")")/recording.mp4"
size=$(ffprobe -v error -select_streams v:0 -show_entries stream=width,height -of csv=p=0:s=x "$movie")
[ "$size" = "1920x1080" ] || fail "Die Aufnahme ist $size groß, nicht 1920x1080"
ffmpeg -v error -ss 1.5 -i "$movie" -frames:v 1 -y "$home/frame.png"
in_movie=$(light "$home/frame.png")
[ "$(echo "$in_movie < 0.001" | bc)" = 1 ] || { cp "$home/frame.png" "$build/teleprompter-movie.png"; fail "Der Film zeigt das Fenster „Teleprompter“ ($in_movie)"; }

kill -TERM "$pid"
timeout 20 tail --pid="$pid" -f /dev/null || fail "Die Anwendung endete nicht nach SIGTERM"
pid=
echo "Teleprompter auf dem Bildschirm ($on_screen hell), nicht im Film ($in_movie): $shot"
