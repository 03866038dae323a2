#!/usr/bin/env bash
# The privacy review on a real GTK window: bench/privacy_window.py (Adwaita
# dark, 13 px text, on a dark desktop) on a private 1920×1080 display,
# grabbed by ffmpeg for 6 s, then measured by bench_privacy_cover like its
# other takes: the kinds suggested in the window, and in how many exported
# frames each secret stays readable by eye.
#   bench/privacy_window.sh [build folder] [--frames FOLDER] [--read]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="${1:-$root/build}"
shift || true
tool="$build/bench/bench_privacy_cover"
BUILD_DIR="$build" "$root/scripts/build" --target bench_privacy_cover

work=$(mktemp -d /tmp/brisktallow-bench.XXXXXX)
xvfb= program=
trap '[ -n "$program" ] && kill $program 2>/dev/null; [ -n "$xvfb" ] && kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
n=120
while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
Xvfb ":$n" -screen 0 1920x1080x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
xvfb=$!
export DISPLAY=":$n"
for _ in $(seq 1 100); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done
[ -e "/tmp/.X11-unix/X$n" ] || { echo "Xvfb startete nicht:"; cat "$work/xvfb.log"; exit 1; }

# No accessibility bus here: the window needs none.
NO_AT_BRIDGE=1 /usr/bin/python3 "$root/bench/privacy_window.py" >"$work/window.txt" 2>"$work/window.log" &
program=$!
for _ in $(seq 1 300); do grep -q '^ready' "$work/window.txt" && break; sleep 0.1; done
grep -q '^ready' "$work/window.txt" || { echo "Das GTK-Fenster erschien nicht:"; cat "$work/window.log"; exit 1; }

ffmpeg -v error -y -nostdin -f x11grab -framerate 30 -video_size 1920x1080 -i "$DISPLAY" -t 6 \
  -c:v libx264 -preset ultrafast -crf 18 -g 60 -pix_fmt yuv420p "$work/window.mp4"
"$tool" --take window --movie "$work/window.mp4" --boxes "$work/window.txt" "$@"
