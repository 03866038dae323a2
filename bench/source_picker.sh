#!/usr/bin/env bash
# The source picker on private displays of 1920×1080 and 3840×2160 (Xvfb,
# no window manager: the panels bypass it): panels painted after the source
# button, and a 240 Hz XTest drag until each repaint reached the server, with
# ratios against a bare full-screen window with an image and a still of the
# display measured in the same run.
# Targets: drag p99 < 16.7 ms and ≤ 1× the full repaint; panels ≤ 1.5× the
# bare window plus the still.
#   bench/source_picker.sh [build folder]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="${1:-$root/build}"
tool="$build/bench/bench_source_picker"
[ -x "$tool" ] || { echo "Erst bauen: scripts/build --target bench_source_picker"; exit 1; }

echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
for size in 1920x1080 3840x2160; do
  exec {fd}<> <(:)
  Xvfb -displayfd "$fd" -screen 0 "${size}x24" +extension Composite -nolisten tcp -noreset >/dev/null 2>&1 &
  xvfb=$!
  trap 'kill $xvfb 2>/dev/null' EXIT
  read -r -u "$fd" number
  exec {fd}<&-
  DISPLAY=":$number" QT_QPA_PLATFORM=xcb "$tool"
  kill $xvfb; wait $xvfb 2>/dev/null || true
  trap - EXIT
done
