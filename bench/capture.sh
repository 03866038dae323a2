#!/usr/bin/env bash
# Screen capture against ffmpeg's x11grab on a private 2880×1800 display:
# 10 s at 60 fps of (a) an animated 400×300 box and (b) the whole screen
# animated, H.264 (and HEVC for the box); then on a 1920×1080 display (c) the
# whole screen animated with each codec, which decides the default codec.
# Prints frames kept (of 600), frames dropped, and CPU seconds of the
# recorder plus the X server, with ratios against x11grab and the same
# encoder. Target: no drops and CPU ≤ 1.0× ffmpeg's on (a).
#   bench/capture.sh [build folder]     (taskset -c 0,1 bench/capture.sh: 2 cores)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="${1:-$root/build}"
tool="$build/bench/bench_capture_record"
BUILD_DIR="$build" "$root/scripts/build" --target bench_capture_record
seconds=10
fps=60

work=$(mktemp -d /tmp/brisktallow-bench.XXXXXX)
xvfb=
trap '[ -n "$xvfb" ] && kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
# display <W>x<H>: a fresh private display of that size replaces the last one.
display() {
  if [ -n "$xvfb" ]; then kill $xvfb; wait $xvfb 2>/dev/null || true; fi
  local n=120
  while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
  Xvfb ":$n" -screen 0 "$1x24" +extension Composite -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
  xvfb=$!
  export DISPLAY=":$n"
  size=$1
  for _ in $(seq 1 100); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done
}

ticks=$(getconf CLK_TCK)
cpu_of() { awk -v t="$ticks" '{ printf "%.3f", ($14 + $15) / t }' "/proc/$1/stat"; }

# run <out> <animation> <command…>: prints "frames dropped cpu"
run() {
  local out=$1 animation=$2; shift 2
  "$tool" animate "$animation" $((seconds + 3)) &
  local animator=$!
  sleep 1
  local x0; x0=$(cpu_of $xvfb)
  /usr/bin/time -f "%U %S" -o "$work/time" "$@" >"$work/stdout" 2>"$work/stderr" || { cat "$work/stderr"; exit 1; }
  local x1; x1=$(cpu_of $xvfb)
  wait $animator
  local frames; frames=$(ffprobe -v error -select_streams v:0 -count_packets -show_entries stream=nb_read_packets -of csv=p=0 "$out")
  local dropped
  if grep -q '^dropped=' "$work/stdout"; then
    dropped=$(sed -n 's/^dropped=//p' "$work/stdout")
  else
    # ffmpeg's own count: frames it duplicated or dropped to keep the rate.
    dropped=$(tr '\r' '\n' <"$work/stderr" | sed -n 's/.*dup=\([0-9]*\) drop=\([0-9]*\).*/\1 \2/p' | tail -1 | awk '{ print $1 + $2 }')
    dropped=${dropped:-0}
  fi
  local cpu; cpu=$(awk -v a="$(cat "$work/time")" -v x0="$x0" -v x1="$x1" 'BEGIN { split(a, t, " "); printf "%.2f", t[1] + t[2] + x1 - x0 }')
  echo "$frames $dropped $cpu"
}

ours() { run "$work/ours.mp4" "$1" "$tool" record "$work/ours.mp4" "$seconds" "$fps" "$2"; }
theirs() {
  run "$work/ffmpeg.mp4" "$1" ffmpeg -y -nostdin -f x11grab -framerate "$fps" -video_size "$size" -i "$DISPLAY" \
    -t "$seconds" -c:v "$2" -preset ultrafast -tune zerolatency -crf 18 -pix_fmt yuv420p "$work/ffmpeg.mp4"
}

printf "%-22s %14s %14s %16s %8s %s\n" "case" "frames us/ff" "dropped us/ff" "CPU s us/ff" "ratio" "target"
compare() {
  local label=$1 animation=$2 codec=$3 encoder=$4 targeted=$5
  read -r f1 d1 c1 < <(ours "$animation" "$codec")
  read -r f2 d2 c2 < <(theirs "$animation" "$encoder")
  local ratio; ratio=$(awk -v a="$c1" -v b="$c2" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }')
  local verdict="-"
  if [ "$targeted" = yes ]; then
    verdict=$(awk -v r="$ratio" -v d="$d1" 'BEGIN { print (d == 0 && r <= 1.0) ? "met (no drops, CPU ≤ 1.0×)" : "not met (no drops, CPU ≤ 1.0×)" }')
  fi
  printf "%-22s %6s/%-7s %6s/%-7s %7s/%-8s %7s× %s\n" "$label" "$f1" "$f2" "$d1" "$d2" "$c1" "$c2" "$ratio" "$verdict"
}

display 2880x1800
compare "(a) box, H.264" box h264 libx264 yes
compare "(b) screen, H.264" screen h264 libx264 no
compare "(a) box, HEVC" box hevc libx265 no
display 1920x1080
compare "(c) 1080p, H.264" screen h264 libx264 no
compare "(c) 1080p, HEVC" screen hevc libx265 no
