#!/usr/bin/env bash
# Audio files from a cached master (a generated float CAF, one hour unless
# given) beside the ffmpeg CLI in the same run: WAV 24 bit at 48 and 44.1 kHz
# (SoX resampler) and AAC 256k. Target: every ratio ≤ 1.5.
#   bench/audio_export.sh [build folder] [seconds]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="${1:-$root/build}"
length="${2:-3600}"
tool="$build/bench/bench_audio_export"
BUILD_DIR="$build" "$root/scripts/build" --target bench_audio_export
work=$(mktemp -d /tmp/brisktallow-bench.XXXXXX)
trap 'rm -rf "$work"' EXIT

ffmpeg -v error -y -nostdin -f lavfi -i "sine=frequency=440:sample_rate=48000:duration=$length" \
  -f lavfi -i "anoisesrc=sample_rate=48000:amplitude=0.1:duration=$length" \
  -filter_complex "[0][1]amerge=inputs=2" -c:a pcm_f32le "$work/master.caf"

timed() { local s; s=$(date +%s.%N); "$@" >/dev/null 2>"$work/stderr" || { cat "$work/stderr"; exit 1; }; echo "$(date +%s.%N) - $s" | bc; }
printf "%-16s %10s %10s %8s %s\n" "case" "ours s" "ffmpeg s" "ratio" "target"
row() {
  local ratio; ratio=$(echo "scale=3; $2 / $3" | bc)
  local verdict; verdict=$(echo "$ratio <= 1.5" | bc | sed 's/1/met (≤ 1.5)/; s/0/missed (≤ 1.5)/')
  printf "%-16s %10.2f %10.2f %8.3f %s\n" "$1" "$2" "$3" "$ratio" "$verdict"
}

ours=$(timed "$tool" "$work/master.caf" "$work/ours48.wav" wav24 48000 "$length")
theirs=$(timed ffmpeg -y -nostdin -i "$work/master.caf" -c:a pcm_s24le "$work/ffmpeg48.wav")
row "WAV 24 48 kHz" "$ours" "$theirs"
ours=$(timed "$tool" "$work/master.caf" "$work/ours44.wav" wav24 44100 "$length")
theirs=$(timed ffmpeg -y -nostdin -i "$work/master.caf" -af aresample=resampler=soxr -ar 44100 -c:a pcm_s24le \
  "$work/ffmpeg44.wav")
row "WAV 24 44.1 kHz" "$ours" "$theirs"
ours=$(timed "$tool" "$work/master.caf" "$work/ours.m4a" aac 48000 "$length")
theirs=$(timed ffmpeg -y -nostdin -i "$work/master.caf" -c:a aac -b:a 256k "$work/ffmpeg.m4a")
row "AAC 256k" "$ours" "$theirs"
