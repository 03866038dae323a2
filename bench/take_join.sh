#!/usr/bin/env bash
# Joining a take of 10 segments, 10 minutes of 1920×1080 at 60 fps with AAC
# in all (fragmented MP4 as the recorder writes them), against
# `ffmpeg -f concat -safe 0 -i list.txt -c copy` in the same run. Prints wall
# time and peak memory as ratios (best of three runs each), and our peak
# memory for 10 segments against 2. Target: time ≤ 1.2× ffmpeg's, memory
# flat in the length.
#   bench/take_join.sh [build folder]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="${1:-$root/build}"
tool="$build/bench/bench_take_join"
BUILD_DIR="$build" "$root/scripts/build" --target bench_take_join
work=$(mktemp -d "${TMPDIR:-/tmp}/brisktallow-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT

ffmpeg -v error -y -nostdin -f lavfi -i "testsrc2=size=1920x1080:rate=60:duration=60" \
  -f lavfi -i "sine=frequency=440:sample_rate=48000:duration=60" -ac 2 \
  -c:v libx264 -preset ultrafast -g 60 -pix_fmt yuv420p -c:a aac -b:a 192k \
  -movflags frag_keyframe+empty_moov+default_base_moof "$work/segment.mp4"
# The length of the video track, as the recorder measures each segment when it ends.
length=$(ffprobe -v error -select_streams v:0 -show_entries stream=duration_ts,time_base -of csv=p=0 "$work/segment.mp4" |
  awk -F'[,/]' '{ print $3 ":" $2 }')
segments=()
for i in $(seq -w 1 10); do
  cp "$work/segment.mp4" "$work/.part-$i.mp4"
  segments+=("$work/.part-$i.mp4:$length")
  echo "file '$work/.part-$i.mp4'" >>"$work/list.txt"
done

# measure <command…>: prints "seconds kilobytes"
measure() {
  rm -f "$work"/out.mp4
  /usr/bin/time -f "%e %M" -o "$work/time" "$@" >/dev/null 2>"$work/stderr" || { cat "$work/stderr"; exit 1; }
  cat "$work/time"
}
best() { sort -n | head -1; }

for _ in 1 2 3; do
  measure "$tool" "$work/out.mp4" "${segments[@]}" >>"$work/ours"
  measure ffmpeg -v error -y -nostdin -f concat -safe 0 -i "$work/list.txt" -c copy "$work/out.mp4" >>"$work/ffmpeg"
  measure "$tool" "$work/out.mp4" "${segments[@]:0:2}" >>"$work/short"
done
ours_s=$(cut -d' ' -f1 "$work/ours" | best); ours_kb=$(cut -d' ' -f2 "$work/ours" | best)
ff_s=$(cut -d' ' -f1 "$work/ffmpeg" | best); ff_kb=$(cut -d' ' -f2 "$work/ffmpeg" | best)
short_kb=$(cut -d' ' -f2 "$work/short" | best)

time_ratio=$(echo "scale=3; $ours_s / $ff_s" | bc)
printf "load average: %s\n" "$(cut -d' ' -f1-3 /proc/loadavg)"
printf "%-28s %10s %10s %8s\n" "" "ours" "ffmpeg" "ratio"
printf "%-28s %10.2f %10.2f %8.3f %s\n" "wall time, s" "$ours_s" "$ff_s" "$time_ratio" \
  "$(echo "$time_ratio <= 1.2" | bc | sed 's/1/met (≤ 1.2)/; s/0/missed (≤ 1.2)/')"
printf "%-28s %10d %10d %8.3f\n" "peak memory, kB" "$ours_kb" "$ff_kb" "$(echo "scale=3; $ours_kb / $ff_kb" | bc)"
printf "%-28s %10d %10d %8.3f\n" "ours: 10 against 2 segments" "$ours_kb" "$short_kb" "$(echo "scale=3; $ours_kb / $short_kb" | bc)"
