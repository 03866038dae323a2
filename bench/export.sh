#!/usr/bin/env bash
# A whole movie export against the ffmpeg CLI in the same run: a generated
# 60 s 1920×1080 60 fps screen take with AAC, exported to H.264 1080p with
# automatic zooms, smoothed pointer, motion and camera blur and two covers,
# beside `ffmpeg -vf scale -c:v libx264 -preset medium` at the same bit rate.
# Rows for veryfast and HEVC too; 10 s of ProRes 422 against
# `ffmpeg -c:v prores_ks -threads 0`; then a 10 s 720p 15 fps GIF against
# ffmpeg with our palette graph. Targets: H.264 medium, ProRes and GIF ≤ 1.25,
# H.264 veryfast ≤ 1.4, HEVC fast ≤ 1.2.
# Camera rows: the H.264 export with a 1280×720 30 fps camera.mov as bubble
# beside the same export without camera (≤ 1.1) and beside ffmpeg overlaying
# the camera's scaled centre square at the same bit rate (≤ 1.25); a cut-out
# that avoids the pointer, printed.
# A second take as a user records it, a mostly still screen of text with
# typing and a scroll every 15 s, exported the same way: the "text" row,
# printed without a target (the zooms set the still page moving, so x264
# alone needs about twice the reference's time on our picture).
# Each of our runs prints its per-stage wall and CPU figures (render timing)
# under its row; "cpu" beside a row is the user+system CPU ratio of the two
# runs, steadier than the wall ratio on a shared machine. Under each H.264
# row, "x264 floor" is ffmpeg encoding our finished movie again at its bit
# rate (zoomed, blurred content costs x264 more than the take does), and
# "ours/floor" our whole export against that encoder-only run.
#   bench/export.sh [build folder] [rows: h264 veryfast hevc prores gif camera text; all without]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="${1:-$root/build}"
shift || true
rows=" ${*:-h264 veryfast hevc prores gif camera text} "
wants() { [[ "$rows" == *" $1 "* ]]; }
tool="$build/bench/bench_export"
BUILD_DIR="$build" "$root/scripts/build" --target bench_export
work=$(mktemp -d /tmp/brisktallow-bench.XXXXXX)
trap 'rm -rf "$work"' EXIT

ffmpeg -v error -y -nostdin -f lavfi -i "testsrc2=size=1920x1080:rate=60:duration=60" \
  -f lavfi -i "sine=frequency=440:sample_rate=48000:duration=60" -ac 2 \
  -c:v libx264 -preset ultrafast -g 120 -pix_fmt yuv420p -c:a aac -b:a 192k "$work/take.mp4"

# timed <name> <command…>: wall seconds on stdout; the run's CPU seconds
# (user + system) in $work/cpu.<name>, its standard output in $work/out.<name>.
timed() {
  local s name=$1
  shift
  s=$(date +%s.%N)
  BRISKTALLOW_RENDER_TIMING=1 /usr/bin/time -f "%U %S" -o "$work/time.$name" "$@" >"$work/out.$name" \
    2>"$work/stderr" || { cat "$work/stderr"; exit 1; }
  echo "$(date +%s.%N) - $s" | bc | tee "$work/wall.$name"
  awk '{ print $1 + $2 }' "$work/time.$name" >"$work/cpu.$name"
}
# The CPU ratio of the timed runs a and b; the per-stage lines of run a.
cpu_ratio() { echo "scale=3; $(cat "$work/cpu.$1") / $(cat "$work/cpu.$2")" | bc; }
stages() { grep '^timing' "$work/out.$1" | sed 's/^/    /' || true; }
bitrate() { ffprobe -v error -select_streams v:0 -show_entries stream=bit_rate -of csv=p=0 "$1"; }

printf "%-16s %10s %10s %8s %8s %s\n" "case" "ours s" "ffmpeg s" "ratio" "cpu" "target"
row() { # label ours-seconds ffmpeg-seconds target [ours-run reference-run]
  local ratio; ratio=$(echo "scale=3; $2 / $3" | bc)
  local verdict="-" cpu="-"
  [ "$4" != "-" ] && verdict=$(echo "$ratio <= $4" | bc | sed 's/1/met (≤ '"$4"')/; s/0/missed (≤ '"$4"')/')
  [ $# -ge 6 ] && cpu=$(cpu_ratio "$5" "$6")
  printf "%-16s %10.2f %10.2f %8.3f %8s %s\n" "$1" "$2" "$3" "$ratio" "$cpu" "$verdict"
  [ $# -ge 6 ] && [ $# -lt 7 ] && stages "$5"
  return 0
}
# floor <run> <our movie> <preset> <reference run>: x264 alone on our composed
# picture at its bit rate and with our movie's lookahead threads, the share of
# a row no composing work moves; printed against the reference ("x264 floor")
# and under our run ("ours/floor").
floor() {
  local secs lookahead
  lookahead=$(head -c 1000000 "$2" | grep -a -o -m1 'lookahead_threads=[0-9]*' | cut -d= -f2 || true)
  secs=$(timed "floor_$1" ffmpeg -y -nostdin -i "$2" -vf scale=1920:1080 -c:v libx264 -preset "$3" -b:v "$(bitrate "$2")" \
    ${lookahead:+-x264-params lookahead-threads=$lookahead} -c:a aac -b:a 192k "$work/floor-$1.mp4")
  row "  x264 floor" "$secs" "$(cat "$work/wall.$4")" - "floor_$1" "$4" quiet
  row "  ours/floor" "$(cat "$work/wall.$1")" "$secs" - "$1" "floor_$1" quiet
}

if wants h264; then
  ours=$(timed ours "$tool" "$work/take.mp4" "$work/ours.mp4" h264 0 60 60)
  theirs=$(timed theirs ffmpeg -y -nostdin -i "$work/take.mp4" -vf scale=1920:1080 -c:v libx264 -preset medium \
    -b:v "$(bitrate "$work/ours.mp4")" -c:a aac -b:a 192k "$work/ffmpeg.mp4")
  row "H.264 medium" "$ours" "$theirs" 1.25 ours theirs
  floor ours "$work/ours.mp4" medium theirs
fi

if wants veryfast; then
  fast=$(timed fast "$tool" "$work/take.mp4" "$work/fast.mp4" h264 1 60 60)
  theirs_fast=$(timed theirs_fast ffmpeg -y -nostdin -i "$work/take.mp4" -vf scale=1920:1080 -c:v libx264 -preset veryfast \
    -b:v "$(bitrate "$work/fast.mp4")" -c:a aac -b:a 192k "$work/ffmpeg-fast.mp4")
  row "H.264 veryfast" "$fast" "$theirs_fast" 1.4 fast theirs_fast
  floor fast "$work/fast.mp4" veryfast theirs_fast
fi

if wants hevc; then
  hevc=$(timed hevc "$tool" "$work/take.mp4" "$work/hevc.mp4" hevc 0 60 60)
  theirs_hevc=$(timed theirs_hevc ffmpeg -y -nostdin -i "$work/take.mp4" -vf scale=1920:1080 -c:v libx265 -preset fast \
    -x265-params log-level=error -b:v "$(bitrate "$work/hevc.mp4")" -tag:v hvc1 -c:a aac -b:a 192k \
    "$work/ffmpeg-hevc.mp4")
  row "HEVC fast" "$hevc" "$theirs_hevc" 1.2 hevc theirs_hevc
fi

if wants text; then
  # A tall page of text scrolled by 360 px in half a second every 15 s; a
  # white bar drawn back along one line as if it were being typed; encoded
  # as the recorder encodes (ultrafast, constant quality).
  for i in $(seq 1 90); do
    printf 'Zeile %02d: Die Einstellungen werden gespeichert, sobald der Export beginnt.\n' "$i"
  done >"$work/page.txt"
  ffmpeg -v error -y -nostdin -f lavfi -i color=c=white:size=1920x3240 -frames:v 1 -vf \
    "drawtext=fontfile=/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf:textfile=$work/page.txt:fontsize=26:fontcolor=0x202020:x=60:y=40:line_spacing=9" \
    "$work/page.png"
  ffmpeg -v error -y -nostdin -loop 1 -framerate 60 -i "$work/page.png" \
    -f lavfi -i "color=c=white:size=1600x40:rate=60" \
    -f lavfi -i "sine=frequency=440:sample_rate=48000:duration=60" -ac 2 -filter_complex \
    "[0:v]crop=1920:1080:0:'360*(floor(t/15)+min(1,mod(t,15)*2))'[page];[page][1:v]overlay=x='60+mod(t,10)*150':y=1000[v]" \
    -map "[v]" -map 2:a -t 60 -c:v libx264 -preset ultrafast -crf 18 -g 120 -pix_fmt yuv420p -c:a aac -b:a 192k \
    "$work/text.mp4"
  text=$(timed text "$tool" "$work/text.mp4" "$work/ours-text.mp4" h264 0 60 60)
  theirs_text=$(timed theirs_text ffmpeg -y -nostdin -i "$work/text.mp4" -vf scale=1920:1080 -c:v libx264 \
    -preset medium -b:v "$(bitrate "$work/ours-text.mp4")" -c:a aac -b:a 192k "$work/ffmpeg-text.mp4")
  row "text take" "$text" "$theirs_text" - text theirs_text
  floor text "$work/ours-text.mp4" medium theirs_text
fi

if wants camera; then
  # Red with a white square moving across, beside the take where the export finds it.
  ffmpeg -v error -y -nostdin -f lavfi -i "color=c=red:size=1280x720:rate=30:duration=60" \
    -f lavfi -i "color=c=white:size=160x160:rate=30:duration=60" \
    -filter_complex "[0:v][1:v]overlay=x='mod(t*200,1120)':y=280" \
    -c:v libx264 -preset ultrafast -g 60 -pix_fmt yuv420p "$work/camera.mov"
  none=$(timed none "$tool" "$work/take.mp4" "$work/no-camera.mp4" h264 0 60 60)
  bubble=$(timed bubble "$tool" "$work/take.mp4" "$work/bubble.mp4" h264 0 60 60 bubble)
  row "bubble/none" "$bubble" "$none" 1.1 bubble none
  theirs_bubble=$(timed theirs_bubble ffmpeg -y -nostdin -i "$work/take.mp4" -i "$work/camera.mov" -filter_complex \
    "[1:v]crop=ih:ih,scale=288:288[c];[0:v][c]overlay=W-w-35:H-h-35" -c:v libx264 -preset medium \
    -b:v "$(bitrate "$work/bubble.mp4")" -c:a aac -b:a 192k "$work/ffmpeg-bubble.mp4")
  row "bubble/ffmpeg" "$bubble" "$theirs_bubble" 1.25 bubble theirs_bubble
  cutout=$(timed cutout "$tool" "$work/take.mp4" "$work/cutout.mp4" h264 0 60 60 cutout)
  row "cut-out+avoid" "$cutout" "$none" - cutout none
fi

if wants prores || wants gif; then
  ffmpeg -v error -y -nostdin -i "$work/take.mp4" -t 10 -c copy "$work/take10.mp4"
fi

if wants prores; then
  prores=$(timed prores "$tool" "$work/take10.mp4" "$work/ours.mov" prores 0 10 60)
  theirs_prores=$(timed theirs_prores ffmpeg -y -nostdin -i "$work/take10.mp4" -vf scale=1920:1080 -c:v prores_ks -profile:v standard \
    -pix_fmt yuv422p10le -threads 0 -c:a pcm_s16le "$work/ffmpeg.mov")
  row "ProRes 422" "$prores" "$theirs_prores" 1.25 prores theirs_prores
fi

wants gif || exit 0
gif=$(timed gif "$tool" "$work/take10.mp4" "$work/ours.gif" gif 0 10 15)
theirs_gif=$(timed theirs_gif ffmpeg -y -nostdin -i "$work/take10.mp4" -vf \
  "fps=15,scale=1280:720,split[a][b];[a]palettegen=stats_mode=single[p];[b][p]paletteuse=new=1" -loop 0 "$work/ffmpeg.gif")
row "GIF 720p 15 fps" "$gif" "$theirs_gif" 1.25 gif theirs_gif
