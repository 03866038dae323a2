#!/usr/bin/env bash
# The full-screen stage's painting on a private 1920 × 1200 display (see
# stage.cpp).
#   bench/stage.sh [build folder]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="${1:-$root/build}"
tool="$build/bench/bench_stage"
BUILD_DIR="$build" "$root/scripts/build" --target bench_stage
source "$root/bench/private_display.sh"
on_display "$tool"
