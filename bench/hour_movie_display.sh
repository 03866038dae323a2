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

source "$(dirname "${BASH_SOURCE[0]}")/private_display.sh"
