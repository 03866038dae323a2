#!/usr/bin/env bash
# How close a take keeps its sound and picture: the end-to-end take with five
# pauses (tests/end_to_end/recording_take.sh) on a private display and sound
# server, five times; each click flashes the stage and beeps. Prints each
# run's largest offset of a flash from its beep, in frames of the take's
# 60 fps, as the saved movie and the application's decoders read it.
# Target: every flash within two frames of its beep on a quiet machine.
#   bench/av_sync.sh [build folder]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="${1:-$root/build}"
BUILD_DIR="$build" "$root/scripts/build" --target take_driver
source "$root/scripts/test-session"

for run in 1 2 3 4 5; do
  "$root/tests/end_to_end/recording_take.sh" "$build/src/take_driver" "$build" >"$work/take-$run.log" 2>&1 \
    || { echo "Die Aufnahme scheiterte: $(tail -5 "$work/take-$run.log")" >&2; exit 1; }
  sed -n 's/.*Versatz \([-+0-9.]*\) s$/\1/p' "$work/take-$run.log" \
    | awk -v run="$run" '{ d = $1 * 60; if (d > worst) worst = d; if (d < least || NR == 1) least = d }
        END { printf "run %d: offsets from %+.2f to %+.2f frames\n", run, least, worst }' >>"$work/figures"
done
printf "load average: %s\n" "$(cut -d' ' -f1-3 /proc/loadavg)"
cat "$work/figures"
awk '{ if ($NF == "frames" && $(NF - 1) + 0 > 2) late = 1 } END { print late ? "missed (within two frames)" : "met (within two frames)" }' "$work/figures"
