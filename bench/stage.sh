#!/usr/bin/env bash
# The full-screen stage's painting on a private 1920 × 1200 display (see
# stage.cpp).
#   bench/stage.sh [build folder]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="${1:-$root/build}"
tool="$build/bench/bench_stage"
[ -x "$tool" ] || { echo "Erst bauen: scripts/build --target bench_stage"; exit 1; }
source "$root/bench/private_display.sh"
on_display "$tool"
