#!/usr/bin/env bash
# The drawing layer on a private 1920×1080 display with openbox: drag latency
# against a bare window drawing a dot at the pointer, a 10 s 1080p60 capture
# with 20 fading strokes against one without the layer, and the 30 Hz tick
# with 50 strokes (bench/live_drawing.cpp says how each is measured).
# Targets: drag p99 ≤ bare p99 + 8 ms; ≥ 0.97× the frames; paint-over ≤ 3 ms
# a frame; a tick ≤ 4 ms.
#   bench/live_drawing.sh [build folder]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="${1:-$root/build}"
tool="$build/bench/bench_live_drawing"
BUILD_DIR="$build" "$root/scripts/build" --target bench_live_drawing wait_for_window_manager

work=$(mktemp -d /tmp/brisktallow-bench.XXXXXX)
xvfb= openbox=
cleanup() {
  for p in $openbox $xvfb; do kill "$p" 2>/dev/null || true; wait "$p" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
exec {fd}<> <(:)
Xvfb -displayfd "$fd" -screen 0 1920x1080x24 +extension Composite -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
xvfb=$!
read -r -u "$fd" number
exec {fd}<&-
export DISPLAY=":$number" QT_QPA_PLATFORM=xcb
openbox --sm-disable >/dev/null 2>&1 &
openbox=$!
"$build/tests/support/wait_for_window_manager"
"$tool"
