#!/usr/bin/env bash
# The export queue's cost: three H.264 1080p exports of a generated 20 s
# 60 fps take (the take of bench/export.sh, shorter) through the queue beside
# three movie exports in a row, same run; and the time a cancel takes.
#   bench/export_queue.sh [build folder]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="${1:-$root/build}"
tool="$build/bench/bench_export_queue"
BUILD_DIR="$build" "$root/scripts/build" --target bench_export_queue
work=$(mktemp -d /tmp/brisktallow-bench.XXXXXX)
trap 'rm -rf "$work"' EXIT

ffmpeg -v error -y -nostdin -f lavfi -i "testsrc2=size=1920x1080:rate=60:duration=20" \
  -f lavfi -i "sine=frequency=440:sample_rate=48000:duration=20" -ac 2 \
  -c:v libx264 -preset ultrafast -g 120 -pix_fmt yuv420p -c:a aac -b:a 192k "$work/take.mp4"
"$tool" "$work/take.mp4" "$work"
