#!/usr/bin/env bash
# The recorder on private displays of 1920×1080 and 3840×2160 (Xvfb, no
# window manager: the panels bypass it): the hot key until the recorder window
# is painted, panels painted after the source button, and a 240 Hz XTest drag
# until each repaint reached the server, with ratios against a bare
# full-screen window with an image (shown; the same drag repainting it whole)
# and a still of the display measured in the same run.
# Targets: drag p99 < 16.7 ms and ≤ 1× the full repaint; panels ≤ 1.5× the
# bare window plus the still.
#   bench/source_picker.sh [build folder]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="${1:-$root/build}"
tool="$build/bench/bench_source_picker"
BUILD_DIR="$build" "$root/scripts/build" --target bench_source_picker

# Settings of its own (a chosen source would make the hot key start a take),
# and the session bus the application wants.
home=$(mktemp -d)
bus=
cleanup() { [ -z "$bus" ] || kill "$bus" 2>/dev/null; rm -rf "$home"; }
trap cleanup EXIT
export HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" XDG_RUNTIME_DIR="$home/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
exec {busfd}<> <(:)
dbus-daemon --session --nofork --print-address="$busfd" >/dev/null 2>&1 &
bus=$!
read -r -u "$busfd" DBUS_SESSION_BUS_ADDRESS
exec {busfd}<&-
export DBUS_SESSION_BUS_ADDRESS
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
for size in 1920x1080 3840x2160; do
  exec {fd}<> <(:)
  Xvfb -displayfd "$fd" -screen 0 "${size}x24" +extension Composite -nolisten tcp -noreset >/dev/null 2>&1 &
  xvfb=$!
  trap 'kill $xvfb 2>/dev/null; cleanup' EXIT
  read -r -u "$fd" number
  exec {fd}<&-
  DISPLAY=":$number" QT_QPA_PLATFORM=xcb "$tool"
  kill $xvfb; wait $xvfb 2>/dev/null || true
  trap cleanup EXIT
done
