#!/usr/bin/env bash
# The effect panel's charts on a private display (see effect_charts.cpp).
#   bench/effect_charts.sh [build folder]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="${1:-$root/build}"
tool="$build/bench/bench_effect_charts"
BUILD_DIR="$build" "$root/scripts/build" --target bench_effect_charts
source "$root/bench/private_display.sh"
on_display "$tool"
