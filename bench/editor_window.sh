#!/usr/bin/env bash
# Opening a one-hour package into the editor window on a private
# 1920 × 1200 display, beside loading its project alone (see
# editor_window.cpp). The one-hour 30 fps 720p movie, mostly still, is made
# once by ffmpeg and kept in the cache folder.
#   bench/editor_window.sh [build folder]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="${1:-$root/build}"
tool="$build/bench/bench_editor_window"
BUILD_DIR="$build" "$root/scripts/build" --target bench_editor_window
source "$root/bench/hour_movie_display.sh" 1280x720 hour-720p30.mp4
on_display "$tool" "$movie"
