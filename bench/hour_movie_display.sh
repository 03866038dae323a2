# Sourced by the benchmarks that open a one-hour movie in a window: makes the
# mostly still 30 fps movie of size $1 once in the cache folder (path in
# $movie) and starts a private 1920 × 1200 display; `on_display` runs a
# command there.
cache="${XDG_CACHE_HOME:-$HOME/.cache}/brisktallow-bench"
movie="$cache/$2"
if [ ! -s "$movie" ]; then
  mkdir -p "$cache"
  ffmpeg -v error -y -nostdin -f lavfi -i "color=c=gray:size=$1:rate=30:duration=3600" \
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

on_display() {
  DISPLAY=":$n" QT_QPA_PLATFORM=xcb XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime" "$@"
}
