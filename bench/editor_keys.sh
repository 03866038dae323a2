#!/usr/bin/env bash
# The editing keys of the editor window on a one-hour package, on a private
# 1920 × 1200 display, beside a bare widget repainting on a key press (see
# editor_keys.cpp). The one-hour 30 fps 720p movie, mostly still, is made
# once by ffmpeg and kept in the cache folder.
#   bench/editor_keys.sh [build folder]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="${1:-$root/build}"
tool="$build/bench/bench_editor_keys"
BUILD_DIR="$build" "$root/scripts/build" --target bench_editor_keys
source "$root/bench/hour_movie_display.sh" 1280x720 hour-720p30.mp4
on_display "$tool" "$movie"
