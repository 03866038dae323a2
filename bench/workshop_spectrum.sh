#!/usr/bin/env bash
# The workshop's spectrogram on a private 1920 × 1200 display (see
# workshop_spectrum.cpp).
#   bench/workshop_spectrum.sh [build folder] [minutes]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="${1:-$root/build}"
tool="$build/bench/bench_workshop_spectrum"
BUILD_DIR="$build" "$root/scripts/build" --target bench_workshop_spectrum
source "$root/bench/private_display.sh"
on_display "$tool" "${2:-10}"
