#!/usr/bin/env bash
# bench_guide_export on a private display and D-Bus session (whose
# accessibility bus the click sample reads), with openbox framing the
# sampled program's windows. Arguments after the build folder go to the
# benchmark: take seconds and steps (600 and 200 without), or "click" alone.
#   bench/guide_export.sh [build folder] [seconds steps | click]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="${1:-$root/build}"
shift || true
BUILD_DIR="$build" "$root/scripts/build" --target bench_guide_export wait_for_window_manager
source "$root/scripts/test-session"
export QT_QPA_PLATFORM=offscreen
openbox --sm-disable >/dev/null 2>&1 &
pids+=($!)
"$build/tests/support/wait_for_window_manager"
"$build/bench/bench_guide_export" "$@"
