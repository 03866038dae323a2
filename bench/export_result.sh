#!/usr/bin/env bash
# The export finished sheet on a one-hour 1080p30 H.264 result, on a private
# display, beside ffprobe and ffmpeg answering the same (see
# export_result.cpp). The movie, mostly still, is made once by ffmpeg and
# kept in the cache folder.
#   bench/export_result.sh [build folder]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="${1:-$root/build}"
tool="$build/bench/bench_export_result"
BUILD_DIR="$build" "$root/scripts/build" --target bench_export_result
source "$root/bench/hour_movie_display.sh" 1920x1080 hour-1080p30.mp4
on_display "$tool" "$movie"
