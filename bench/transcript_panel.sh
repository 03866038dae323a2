#!/usr/bin/env bash
# The transcript panel on an hour's 20,000 words on a private display, beside
# a bare widget painting the same texts (see transcript_panel.cpp).
#   bench/transcript_panel.sh [build folder]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="${1:-$root/build}"
tool="$build/bench/bench_transcript_panel"
BUILD_DIR="$build" "$root/scripts/build" --target bench_transcript_panel
screen=1920x1080
source "$root/bench/private_display.sh"
on_display "$tool"
