#!/usr/bin/env bash
# The full-screen stage's painting on a private 1920 × 1200 display (see
# stage.cpp).
#   bench/stage.sh [build folder]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="${1:-$root/build}"
tool="$build/bench/bench_stage"
[ -x "$tool" ] || { echo "Erst bauen: scripts/build --target bench_stage"; exit 1; }
work=$(mktemp -d "${TMPDIR:-/tmp}/brisktallow-bench.XXXXXX")
n=$((200 + RANDOM % 700))
while [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
Xvfb ":$n" -screen 0 1920x1200x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 1 50); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done
mkdir -m 700 "$work/runtime"
DISPLAY=":$n" QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work/runtime" "$tool"
