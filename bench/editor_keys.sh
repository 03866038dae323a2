#!/usr/bin/env bash
# The editing keys of the editor window on a one-hour package, on a private
# 1920 × 1200 display, beside a bare widget repainting on a key press (see
# editor_keys.cpp). The one-hour 30 fps 720p movie, mostly still, is made
# once by ffmpeg and kept in the cache folder.
#   bench/editor_keys.sh [build folder]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="${1:-$root/build}"
tool="$build/bench/bench_editor_keys"
[ -x "$tool" ] || { echo "Erst bauen: scripts/build --target bench_editor_keys"; exit 1; }
cache="${XDG_CACHE_HOME:-$HOME/.cache}/brisktallow-bench"
movie="$cache/hour-720p30.mp4"
if [ ! -s "$movie" ]; then
  mkdir -p "$cache"
  ffmpeg -v error -y -nostdin -f lavfi -i "color=c=gray:size=1280x720:rate=30:duration=3600" \
    -c:v libx264 -preset ultrafast -g 300 -pix_fmt yuv420p "$movie.part.mp4"
  mv "$movie.part.mp4" "$movie"
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/brisktallow-bench.XXXXXX")
n=$((200 + RANDOM % 700))
while [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
Xvfb ":$n" -screen 0 1920x1200x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 1 50); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done
mkdir -m 700 "$work/runtime"
DISPLAY=":$n" QT_QPA_PLATFORM=xcb XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime" "$tool" "$movie"
