#!/usr/bin/env bash
# How soon a take records after it is asked for: the recorder of the
# end-to-end take (display, system sound, microphone and pointer, no
# countdown) on a private display and sound server, from the request to the
# recording phase. Against ffmpeg opening the same display and microphone and
# taking its first frame (process start included), in the same run. Best and
# median of five each. Target: the take records within 0.5 s.
#   bench/take_start.sh [build folder]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="${1:-$root/build}"
driver="$build/src/take_driver"
BUILD_DIR="$build" "$root/scripts/build" --target take_driver
source "$root/scripts/test-session"
export QT_QPA_PLATFORM=xcb XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_RUNTIME_DIR="$work/runtime"
mkdir -p -m 700 "$XDG_RUNTIME_DIR"

# One take: prints the seconds the driver reports, then ends it.
ours() {
  local videos="$work/videos-$1"
  mkdir -p "$videos"
  "$driver" record "$videos" "$work/settings.json" >"$work/take.log" 2>&1 &
  local take=$!
  local started=
  for _ in $(seq 1 300); do
    started=$(sed -n 's/^started //p' "$work/take.log")
    [ -n "$started" ] && break
    sleep 0.1
  done
  kill "$take" 2>/dev/null || true
  wait "$take" 2>/dev/null || true
  [ -n "$started" ] || { echo "Die Aufnahme begann nicht: $(cat "$work/take.log")" >&2; exit 1; }
  echo "$started"
}
theirs() {
  /usr/bin/time -f "%e" -o "$work/time" ffmpeg -v error -nostdin -f x11grab -i "$DISPLAY" -f pulse -i default \
    -frames:v 1 -f null - || exit 1
  cat "$work/time"
}

for run in 1 2 3 4 5; do
  ours "$run" >>"$work/ours"
  theirs >>"$work/ffmpeg"
done
# best <file>, median <file>
best() { sort -n "$1" | head -1; }
median() { sort -n "$1" | sed -n 3p; }
printf "load average: %s\n" "$(cut -d' ' -f1-3 /proc/loadavg)"
printf "%-10s %8s %8s %8s\n" "" "ours, s" "ffmpeg" "ratio"
for figure in best median; do
  a=$($figure "$work/ours"); b=$($figure "$work/ffmpeg")
  printf "%-10s %8.3f %8.3f %8.2f\n" "$figure" "$a" "$b" "$(echo "scale=3; $a / $b" | bc)"
done
echo "$(median "$work/ours") <= 0.5" | bc | sed 's/1/median: met (≤ 0.5 s)/; s/0/median: missed (≤ 0.5 s)/'
