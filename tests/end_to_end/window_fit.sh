#!/usr/bin/env bash
# Every window and sheet on a laptop's 1366 × 768 screen and on 1600 × 900,
# each on a display of its own with openbox: the driver (the application
# wired as main.cpp wires it) opens them through the application's own
# commands with a red take open in the editor and finds each inside the
# work area with its controls inside it. Leaves build/fit-<size>-*.png.
# Arguments: the driver, the build folder, the program that shows another
# program's window (a source for the recorder), then optionally one size and
# the accessibility bus reader: with it the driver reads each window over the
# bus instead and finds the controls a screen reader would misread.
set -euo pipefail
if [ $# -lt 4 ]; then
  status=0
  for size in 1366x768 1600x900; do
    "$0" "$1" "$2" "$3" "$size" || status=1
  done
  exit $status
fi
client=$(realpath "$3")
screen_size=$4
reader=${5:-}
failure_shot=fit-$screen_size-failure.png
if [ -n "$reader" ]; then failure_shot=readings-$screen_size-failure.png; fi
source "$(dirname "$0")/display_profile.sh"

videos="$home/Aufnahmen"
# A long name, which the rows that show it shorten.
take="$videos/Rot – den neuen Drucker im Büro einrichten und eine erste Testseite drucken.btlive"
mkdir -p "$take"
# With sound, so the sound's windows, sheets and buttons show.
ffmpeg -nostdin -loglevel error -y -f lavfi -i color=red:s=320x180:r=10:d=2 -f lavfi -i sine=frequency=440:d=2 \
  -c:v libx264 -preset ultrafast -pix_fmt yuv420p -c:a aac -shortest "$take/recording.mp4"
# With a recorded step, so the guide sheet opens.
mkdir -p "$take/.metadata"
jq -n -c '{schemaVersion: 1, language: "de", steps: [{kind: "click", events: ["0A1B2C3D-0000-4000-8000-000000000001"],
  text: "Klicke in Dateien auf „Neuer Ordner“.", target: {app: "Dateien", bundle: "org.gnome.nautilus",
  role: "AXButton", title: "Neuer Ordner"}}]}' >"$take/.metadata/steps.json"
printf '{"recordingFolder": "%s"}\n' "$videos" >"$settings"

# Another program's window, for the recorder's window sizes.
"$client" 40,60,320,200,2060D0,Notizen >"$home/client.log" &
pid=$! # ended at exit
for _ in $(seq 1 100); do grep -q '^ready$' "$home/client.log" 2>/dev/null && break; sleep 0.1; done
grep -q '^ready$' "$home/client.log" || fail "Das Fenster des anderen Programms erschien nicht"

mode=() what="Einpassen"
if [ -n "$reader" ]; then
  export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
  mode=(--read-controls "$reader") what="Vorlesen"
fi
status=0
timeout 300 "$app" "${mode[@]}" "$build/fit-$screen_size" "$take" >"$home/out.log" 2>"$home/err.log" || status=$?
grep -E '^(fits|outside|cut|missing|read|misread|unread)' "$home/out.log" | sed "s/^/$screen_size: /" || true
[ "$status" -eq 0 ] || fail "$screen_size: $status Fehler beim $what"
