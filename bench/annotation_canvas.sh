#!/usr/bin/env bash
# The annotation canvas's move handle dragged through XTest on the editor
# window, on a private 1920 × 1080 display, beside a bare widget moving a dot
# on the same path (see annotation_canvas.cpp). The 1920 × 1080 60 fps take
# is made by ffmpeg at each run.
#   bench/annotation_canvas.sh [build folder]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="${1:-$root/build}"
tool="$build/bench/bench_annotation_canvas"
BUILD_DIR="$build" "$root/scripts/build" --target bench_annotation_canvas
screen=1920x1080
source "$root/bench/private_display.sh"
on_display "$tool"
