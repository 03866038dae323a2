#!/usr/bin/env bash
# The camera tab's "Kameragröße" dragged beside the zoom tab's "Stärke" on the
# one-hour package with a camera bubble, on a private 1920 × 1200 display (see
# camera_inspector.cpp). The one-hour 720p movie and a 10 s red 1280 × 720
# camera are made once by ffmpeg and kept in the cache folder.
#   bench/camera_inspector.sh [build folder]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="${1:-$root/build}"
tool="$build/bench/bench_camera_inspector"
BUILD_DIR="$build" "$root/scripts/build" --target bench_camera_inspector
source "$root/bench/hour_movie_display.sh" 1280x720 hour-720p30.mp4
camera="$cache/camera-red-720p30.mov"
if [ ! -s "$camera" ]; then
  ffmpeg -v error -y -nostdin -f lavfi -i "color=c=red:size=1280x720:rate=30:duration=10" \
    -c:v libx264 -preset ultrafast -pix_fmt yuv420p "$camera.part.mov"
  mv "$camera.part.mov" "$camera"
fi
on_display "$tool" "$movie" "$camera"
