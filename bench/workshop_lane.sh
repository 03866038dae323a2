#!/usr/bin/env bash
# The audio workshop's lanes on a private 1920 × 1200 display (see
# workshop_lane.cpp).
#   bench/workshop_lane.sh [build folder] [minutes]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="${1:-$root/build}"
tool="$build/bench/bench_workshop_lane"
BUILD_DIR="$build" "$root/scripts/build" --target bench_workshop_lane
source "$root/bench/private_display.sh"
on_display "$tool" "${2:-60}"
