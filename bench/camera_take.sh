#!/usr/bin/env bash
# A take of the 1920 × 1080 test display at 60 fps (a moving box on it) with
# a 1280 × 720 30 fps lavfi camera whose person masks are made live, on two
# cores, beside the same take without camera, best of two each. Prints the
# share of camera frames with a live mask (target ≥ 95 %) and the screen
# frames dropped by each (target: with camera within 1 % of the take's
# frames of those dropped without), with the load beside them.
#   bench/camera_take.sh [build folder] [seconds]   (cores 6,7 unless BENCH_CORES names others)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="${1:-$root/build}"
seconds="${2:-10}"
cores="${BENCH_CORES:-6,7}"
driver="$build/src/take_driver"
animator="$build/bench/bench_capture_record"
BUILD_DIR="$build" "$root/scripts/build" --target take_driver bench_capture_record
source "$root/scripts/test-session"
export QT_QPA_PLATFORM=xcb XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_RUNTIME_DIR="$work/runtime"
mkdir -p -m 700 "$XDG_RUNTIME_DIR"

# line <log> <word>: the rest of the driver's first line starting with the word, waited for.
line() {
  for _ in $(seq 1 300); do
    rest=$(grep -m1 "^$2 " "$1" | cut -d' ' -f2-) && [ -n "$rest" ] && { echo "$rest"; return; }
    sleep 0.1
  done
  echo "Keine Zeile »$2« vom Treiber: $(cat "$1")" >&2
  exit 1
}

# take <name> plain|camera: prints "screen-frames dropped camera-frames live-masks"
take() {
  local videos="$work/videos-$1" log="$work/$1.log"
  mkdir -p "$videos"
  "$animator" animate box $((seconds + 8)) &
  local animation=$!
  taskset -c "$cores" "$driver" record "$videos" "$work/settings.json" 60 "$2" >"$log" 2>"$work/$1.err" &
  local recording=$!
  local stop package
  stop=$(line "$log" stop) && package=$(line "$log" package) || exit 1
  sleep "$seconds"
  xdotool mousemove ${stop} click 1
  wait "$recording" || { echo "Die Aufnahme wurde nicht gespeichert: $(cat "$log" "$work/$1.err")" >&2; exit 1; }
  kill "$animation" 2>/dev/null || true
  wait "$animation" 2>/dev/null || true
  local status screen dropped camera frames=0 live=0
  status=$(line "$log" status)
  dropped=$(sed -nE 's/.* ([0-9]+) (Bild wurde|Bilder wurden) ausgelassen.*/\1/p' <<<"$status")
  screen=$(ffprobe -v error -count_packets -select_streams v:0 -show_entries stream=nb_read_packets -of csv=p=0 \
    "$package/recording.mp4")
  camera=$(find "$package" -maxdepth 1 -name 'camera*.mov' | head -n 1)
  if [ -n "$camera" ]; then
    frames=$(ffprobe -v error -count_packets -select_streams v:0 -show_entries stream=nb_read_packets -of csv=p=0 \
      "$camera")
    local index
    index=$(find "$package/mattes-v1" -name live.json 2>/dev/null | head -n 1)
    [ -n "$index" ] && live=$(python3 -c 'import json,sys; print(len(json.load(open(sys.argv[1]))["entries"]))' "$index")
  fi
  echo "$screen ${dropped:-0} $frames $live"
}

printf "load average before: %s\n" "$(cut -d' ' -f1-3 /proc/loadavg)"
best_plain=
best_camera=
for run in 1 2; do
  read -r s d _ _ < <(take "plain-$run" plain)
  echo "without camera: $s screen frames, $d dropped"
  if [ -z "$best_plain" ] || [ "$d" -lt "${best_plain#* }" ]; then best_plain="$s $d"; fi
  read -r s d f l < <(take "camera-$run" camera)
  echo "with camera:    $s screen frames, $d dropped; $l live masks of $f camera frames"
  if [ -z "$best_camera" ] || [ "$d" -lt "$(cut -d' ' -f2 <<<"$best_camera")" ]; then best_camera="$s $d $f $l"; fi
done
printf "load average after: %s\n" "$(cut -d' ' -f1-3 /proc/loadavg)"
read -r s0 d0 <<<"$best_plain"
read -r s1 d1 f1 l1 <<<"$best_camera"
awk -v s="$s1" -v d0="$d0" -v d1="$d1" -v f="$f1" -v l="$l1" 'BEGIN {
  share = f > 0 ? 100 * l / f : 0
  extra = s > 0 ? 100 * (d1 - d0) / s : 0
  printf "live masks: %.1f %% of camera frames (target ≥ 95 %%): %s\n", share, share >= 95 ? "met" : "not met"
  printf "dropped screen frames: %d with camera, %d without, %+.2f %% of the take (target ≤ 1 %%): %s\n",
    d1, d0, extra, extra <= 1 ? "met" : "not met"
}'
