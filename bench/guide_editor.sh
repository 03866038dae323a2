#!/usr/bin/env bash
# The guide sheet with 500 rows and the step tab with an hour's steps on a
# private display, beside bare widgets painting the same (see guide_editor.cpp).
#   bench/guide_editor.sh [build folder]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="${1:-$root/build}"
tool="$build/bench/bench_guide_editor"
BUILD_DIR="$build" "$root/scripts/build" --target bench_guide_editor
source "$root/bench/private_display.sh"
on_display "$tool"
