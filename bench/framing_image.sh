#!/usr/bin/env bash
# A 6000 × 4000 JPEG made by ffmpeg becomes the framing's 3840-pixel
# background through the editor session, beside
# `ffmpeg -i big.jpg -vf scale=3840:-2 -q:v 3 out.jpg` on the same file,
# best of three each. Target: ratio ≤ 1.0.
#   bench/framing_image.sh [build folder]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="${1:-$root/build}"
tool="$build/bench/bench_framing_image"
BUILD_DIR="$build" "$root/scripts/build" --target bench_framing_image
work=$(mktemp -d /tmp/brisktallow-bench.XXXXXX)
trap 'rm -rf "$work"' EXIT

ffmpeg -v error -y -nostdin -f lavfi -i "testsrc2=size=6000x4000" -frames:v 1 -q:v 2 "$work/big.jpg"
best=""
for _ in 1 2 3; do
  s=$(date +%s.%N)
  ffmpeg -v error -y -nostdin -i "$work/big.jpg" -vf scale=3840:-2 -q:v 3 "$work/out.jpg"
  t=$(echo "$(date +%s.%N) - $s" | bc)
  if [ -z "$best" ] || [ "$(echo "$t < $best" | bc)" = 1 ]; then best=$t; fi
done
QT_QPA_PLATFORM=offscreen "$tool" "$work/big.jpg" "$best"
