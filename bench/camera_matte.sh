#!/usr/bin/env bash
# The person mattes per second and the matte cache of a 60 s 1280 × 720
# 30 fps camera beside ffmpeg decoding it, on two cores (see camera_matte.cpp).
# The movies are made once by ffmpeg and kept in the cache folder.
#   bench/camera_matte.sh [build folder]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="${1:-$root/build}"
tool="$build/bench/bench_camera_matte"
BUILD_DIR="$build" "$root/scripts/build" --target bench_camera_matte
cache="${XDG_CACHE_HOME:-$HOME/.cache}/brisktallow-bench"
mkdir -p "$cache"
screen="$cache/screen-320x180-60s.mp4"
camera="$cache/camera-testsrc2-720p30-60s.mov"
[ -s "$screen" ] || ffmpeg -v error -y -nostdin -f lavfi -i "color=c=gray:size=320x180:rate=30:duration=60" \
  -c:v libx264 -preset ultrafast -pix_fmt yuv420p "$screen"
if [ ! -s "$camera" ]; then
  ffmpeg -v error -y -nostdin -f lavfi -i "testsrc2=size=1280x720:rate=30:duration=60" \
    -c:v libx264 -preset veryfast -pix_fmt yuv420p "$camera.part.mov"
  mv "$camera.part.mov" "$camera"
fi
# Two cores: 6 and 7 unless BENCH_CORES names others.
taskset -c "${BENCH_CORES:-6,7}" "$tool" "$screen" "$camera" 60
printf "load average: %s\n" "$(cut -d" " -f1-3 /proc/loadavg)"
