#!/usr/bin/env bash
# A whole movie export against the ffmpeg CLI in the same run: a generated
# 60 s 1920×1080 60 fps screen take with AAC, exported to H.264 1080p with
# automatic zooms, smoothed pointer, motion and camera blur and two covers,
# beside `ffmpeg -vf scale -c:v libx264 -preset medium` at the same bit rate.
# Rows for veryfast and HEVC too; 10 s of ProRes 422 against
# `ffmpeg -c:v prores_ks -threads 0`; then a 10 s 720p 15 fps GIF against
# ffmpeg with our palette graph. Target: the H.264, ProRes and GIF ratios ≤ 1.25.
# Camera rows: the H.264 export with a 1280×720 30 fps camera.mov as bubble
# beside the same export without camera (≤ 1.1) and beside ffmpeg overlaying
# the camera's scaled centre square at the same bit rate (≤ 1.25); a cut-out
# that avoids the pointer, printed.
#   bench/export.sh [build folder] [rows: h264 veryfast hevc prores gif camera; all without]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="${1:-$root/build}"
shift || true
rows=" ${*:-h264 veryfast hevc prores gif camera} "
wants() { [[ "$rows" == *" $1 "* ]]; }
tool="$build/bench/bench_export"
BUILD_DIR="$build" "$root/scripts/build" --target bench_export
work=$(mktemp -d /tmp/brisktallow-bench.XXXXXX)
trap 'rm -rf "$work"' EXIT

ffmpeg -v error -y -nostdin -f lavfi -i "testsrc2=size=1920x1080:rate=60:duration=60" \
  -f lavfi -i "sine=frequency=440:sample_rate=48000:duration=60" -ac 2 \
  -c:v libx264 -preset ultrafast -g 120 -pix_fmt yuv420p -c:a aac -b:a 192k "$work/take.mp4"

timed() { local s; s=$(date +%s.%N); "$@" >/dev/null 2>"$work/stderr" || { cat "$work/stderr"; exit 1; }; echo "$(date +%s.%N) - $s" | bc; }
bitrate() { ffprobe -v error -select_streams v:0 -show_entries stream=bit_rate -of csv=p=0 "$1"; }

printf "%-16s %10s %10s %8s %s\n" "case" "ours s" "ffmpeg s" "ratio" "target"
row() { # label ours-seconds ffmpeg-seconds target
  local ratio; ratio=$(echo "scale=3; $2 / $3" | bc)
  local verdict="-"
  [ "$4" != "-" ] && verdict=$(echo "$ratio <= $4" | bc | sed 's/1/met (≤ '"$4"')/; s/0/missed (≤ '"$4"')/')
  printf "%-16s %10.2f %10.2f %8.3f %s\n" "$1" "$2" "$3" "$ratio" "$verdict"
}

if wants h264; then
  ours=$(timed "$tool" "$work/take.mp4" "$work/ours.mp4" h264 0 60 60)
  theirs=$(timed ffmpeg -y -nostdin -i "$work/take.mp4" -vf scale=1920:1080 -c:v libx264 -preset medium \
    -b:v "$(bitrate "$work/ours.mp4")" -c:a aac -b:a 192k "$work/ffmpeg.mp4")
  row "H.264 medium" "$ours" "$theirs" 1.25
fi

if wants veryfast; then
  fast=$(timed "$tool" "$work/take.mp4" "$work/fast.mp4" h264 1 60 60)
  theirs_fast=$(timed ffmpeg -y -nostdin -i "$work/take.mp4" -vf scale=1920:1080 -c:v libx264 -preset veryfast \
    -b:v "$(bitrate "$work/fast.mp4")" -c:a aac -b:a 192k "$work/ffmpeg-fast.mp4")
  row "H.264 veryfast" "$fast" "$theirs_fast" -
fi

if wants hevc; then
  hevc=$(timed "$tool" "$work/take.mp4" "$work/hevc.mp4" hevc 0 60 60)
  theirs_hevc=$(timed ffmpeg -y -nostdin -i "$work/take.mp4" -vf scale=1920:1080 -c:v libx265 -preset fast \
    -x265-params log-level=error -b:v "$(bitrate "$work/hevc.mp4")" -tag:v hvc1 -c:a aac -b:a 192k \
    "$work/ffmpeg-hevc.mp4")
  row "HEVC fast" "$hevc" "$theirs_hevc" -
fi

if wants camera; then
  # Red with a white square moving across, beside the take where the export finds it.
  ffmpeg -v error -y -nostdin -f lavfi -i "color=c=red:size=1280x720:rate=30:duration=60" \
    -f lavfi -i "color=c=white:size=160x160:rate=30:duration=60" \
    -filter_complex "[0:v][1:v]overlay=x='mod(t*200,1120)':y=280" \
    -c:v libx264 -preset ultrafast -g 60 -pix_fmt yuv420p "$work/camera.mov"
  none=$(timed "$tool" "$work/take.mp4" "$work/no-camera.mp4" h264 0 60 60)
  bubble=$(timed "$tool" "$work/take.mp4" "$work/bubble.mp4" h264 0 60 60 bubble)
  row "bubble/none" "$bubble" "$none" 1.1
  theirs_bubble=$(timed ffmpeg -y -nostdin -i "$work/take.mp4" -i "$work/camera.mov" -filter_complex \
    "[1:v]crop=ih:ih,scale=288:288[c];[0:v][c]overlay=W-w-35:H-h-35" -c:v libx264 -preset medium \
    -b:v "$(bitrate "$work/bubble.mp4")" -c:a aac -b:a 192k "$work/ffmpeg-bubble.mp4")
  row "bubble/ffmpeg" "$bubble" "$theirs_bubble" 1.25
  cutout=$(timed "$tool" "$work/take.mp4" "$work/cutout.mp4" h264 0 60 60 cutout)
  row "cut-out+avoid" "$cutout" "$none" -
fi

if wants prores || wants gif; then
  ffmpeg -v error -y -nostdin -i "$work/take.mp4" -t 10 -c copy "$work/take10.mp4"
fi

if wants prores; then
  prores=$(timed "$tool" "$work/take10.mp4" "$work/ours.mov" prores 0 10 60)
  theirs_prores=$(timed ffmpeg -y -nostdin -i "$work/take10.mp4" -vf scale=1920:1080 -c:v prores_ks -profile:v standard \
    -pix_fmt yuv422p10le -threads 0 -c:a pcm_s16le "$work/ffmpeg.mov")
  row "ProRes 422" "$prores" "$theirs_prores" 1.25
fi

wants gif || exit 0
gif=$(timed "$tool" "$work/take10.mp4" "$work/ours.gif" gif 0 10 15)
theirs_gif=$(timed ffmpeg -y -nostdin -i "$work/take10.mp4" -vf \
  "fps=15,scale=1280:720,split[a][b];[a]palettegen=stats_mode=single[p];[b][p]paletteuse=new=1" -loop 0 "$work/ffmpeg.gif")
row "GIF 720p 15 fps" "$gif" "$theirs_gif" 1.25
