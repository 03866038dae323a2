#!/usr/bin/env bash
# Every window and sheet on a laptop's 1366 × 768 screen and on 1600 × 900,
# each on a display of its own with openbox: the driver (the application
# wired as main.cpp wires it) opens them through the application's own
# commands with a red take open in the editor and finds each inside the
# work area with its controls inside it. Leaves build/fit-<size>-*.png.
set -euo pipefail
if [ $# -lt 3 ]; then
  status=0
  for size in 1366x768 1600x900; do
    "$0" "$1" "$2" "$size" || status=1
  done
  exit $status
fi
screen_size=$3
failure_shot=fit-$screen_size-failure.png
source "$(dirname "$0")/display_profile.sh"

videos="$home/Aufnahmen"
mkdir -p "$videos/Rot.btlive"
# With sound, so the sound's windows, sheets and buttons show.
ffmpeg -nostdin -loglevel error -y -f lavfi -i color=red:s=320x180:r=10:d=2 -f lavfi -i sine=frequency=440:d=2 \
  -c:v libx264 -preset ultrafast -pix_fmt yuv420p -c:a aac -shortest "$videos/Rot.btlive/recording.mp4"
printf '{"recordingFolder": "%s"}\n' "$videos" >"$settings"

status=0
timeout 300 "$app" "$build/fit-$screen_size" "$videos/Rot.btlive" >"$home/out.log" 2>"$home/err.log" || status=$?
grep -E '^(fits|outside|cut|missing)' "$home/out.log" | sed "s/^/$screen_size: /" || true
[ "$status" -eq 0 ] || fail "$screen_size: $status Fehler beim Einpassen"
