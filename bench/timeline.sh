#!/usr/bin/env bash
# The editor timeline on a private 1920 × 1200 display (see timeline.cpp):
# scrolling and zooming a one-hour project beside a bare widget painting the
# same shapes, and the filmstrip of a one-hour 2880 × 1800 60 fps take beside
# one ffmpeg call per picture. The take, a 60 s segment with a key frame
# every 2 s joined 60 times without re-encoding, is made once and kept in
# the cache folder.
#   bench/timeline.sh [build folder]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="${1:-$root/build}"
tool="$build/bench/bench_timeline"
BUILD_DIR="$build" "$root/scripts/build" --target bench_timeline
cache="${XDG_CACHE_HOME:-$HOME/.cache}/brisktallow-bench"
take="$cache/hour-2880x1800p60.mp4"
if [ ! -s "$take" ]; then
  mkdir -p "$cache"
  segment="$cache/minute-2880x1800p60.mp4"
  # The plain test picture keeps the hour a few hundred megabytes.
  ffmpeg -v error -y -nostdin -f lavfi -i "testsrc=size=2880x1800:rate=60:duration=60" -threads 3 \
    -c:v libx264 -preset ultrafast -crf 28 -g 120 -keyint_min 120 -sc_threshold 0 -pix_fmt yuv420p "$segment"
  list="$cache/minutes.txt"
  for _ in $(seq 1 60); do echo "file '$segment'"; done >"$list"
  ffmpeg -v error -y -nostdin -f concat -safe 0 -i "$list" -c copy "$take.part.mp4"
  mv "$take.part.mp4" "$take"
  rm -f "$segment" "$list"
fi

source "$root/bench/private_display.sh"
on_display "$tool" "$take"
