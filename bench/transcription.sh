#!/usr/bin/env bash
# Transcribing two takes with the editor's transcription, against
# `pocketsphinx_continuous` on the same audio as a 16 kHz WAV, in the same run,
# both on the same two cores: a 10-minute take (a fixed 60 s English text
# spoken by espeak-ng, ten times) and a 20-minute talk (bench/transcription-talk.txt
# spoken by espeak-ng once), AAC in MP4, made once and kept in the build
# folder. Prints for each take wall time as a ratio to the command line's and
# to the audio's length, peak memory, both word error rates against the text,
# the share of the command line's words we find within 0.1 s and the pairs of
# words overlapping in time at the seams of our recognition windows and
# elsewhere; for the 10-minute take also how soon a stop asked after the first
# window ends the transcription, in seconds of sound at our speed. Targets:
# ≤ 0.65× the command line's time, peak memory ≤ 250 MB, no overlapping pairs.
#   bench/transcription.sh [build folder]
#   BENCH_CORES=6,7 bench/transcription.sh   (the cores to run on; 0,1 unless set)
#   BENCH_TAKES=ten bench/transcription.sh   (only the 10-minute take; "talk" for the other)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="${1:-$root/build}"
cores="${BENCH_CORES:-0,1}"
tool="$build/bench/bench_transcription"
BUILD_DIR="$build" "$root/scripts/build" --target bench_transcription
takes="${BENCH_TAKES:-ten talk}"
work=$(mktemp -d "${TMPDIR:-/tmp}/brisktallow-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT

text="Welcome to this short tutorial about recording your screen. First open the
application and choose the display you want to record. Then press the red button
to start. Everything you do on the screen is kept in the take, together with your
voice from the microphone. When you are done, press the button again. The editor
opens the new recording at once. Here you can cut the beginning and the end, add
a title and music, and zoom into the places that matter. When the video looks
right, export it as a movie file and share it with your team. If you made a
mistake while you were speaking, you do not have to record everything again.
Find the words in the transcript, select them and remove them, and the movie
follows. Long pauses can be shortened in the same way. Your changes are saved
while you work, so you can close the editor at any time and come back later to
finish the video."

# movie <spoken wav> <seconds> <cache folder>: the take with a test picture,
# its 16 kHz copy for the command line, and the reference text moved in last.
movie() {
  local spoken="$1" seconds="$2" cache="$3"
  ffmpeg -v error -y -nostdin -f lavfi -i "testsrc=size=320x180:rate=5:duration=$seconds" \
    -i "$spoken" -map 0:v -map 1:a -t "$seconds" \
    -c:v libx264 -preset ultrafast -pix_fmt yuv420p -c:a aac -b:a 128k "$work/take.mp4"
  ffmpeg -v error -y -nostdin -i "$work/take.mp4" -map 0:a:0 -ar 16000 -ac 1 -c:a pcm_s16le "$work/take16k.wav"
  mkdir -p "$cache"
  mv "$work/take16k.wav" "$work/reference.txt" "$cache/"
  mv "$work/take.mp4" "$cache/"
}

make_ten() {
  printf '%s\n' "$text" >"$work/text.txt"
  espeak-ng -v en-us -s 150 -w "$work/spoken.wav" -f "$work/text.txt"
  spoken=$(ffprobe -v error -show_entries format=duration -of csv=p=0 "$work/spoken.wav")
  [ "$(echo "$spoken < 59" | bc)" = 1 ] || { echo "Der Text ist länger als 60 s: $spoken s"; exit 1; }
  ffmpeg -v error -y -nostdin -i "$work/spoken.wav" -af "adelay=500,apad=whole_dur=60" -ar 48000 "$work/piece.wav"
  ffmpeg -v error -y -nostdin -stream_loop 9 -i "$work/piece.wav" -t 600 "$work/ten.wav"
  for _ in $(seq 10); do cat "$work/text.txt"; done >"$work/reference.txt"
  movie "$work/ten.wav" 600 "$1"
}

# Slower than the other take, as a speaker giving a talk; 1,191 s of speech.
make_talk() {
  espeak-ng -v en-us -s 128 -w "$work/spoken.wav" -f "$root/bench/transcription-talk.txt"
  ffmpeg -v error -y -nostdin -i "$work/spoken.wav" -af "adelay=500,apad=whole_dur=1200" -ar 48000 "$work/talk.wav"
  cp "$root/bench/transcription-talk.txt" "$work/reference.txt"
  movie "$work/talk.wav" 1200 "$1"
}

# measure <file for stdout> <command…>: leaves "seconds kilobytes" in $work/time
measure() {
  local out="$1"
  shift
  /usr/bin/time -f "%e %M" -o "$work/time" taskset -c "$cores" "$@" >"$out" 2>"$work/stderr" ||
    { cat "$work/stderr"; exit 1; }
}

printf "load average: %s; cores %s\n" "$(cut -d' ' -f1-3 /proc/loadavg)" "$cores"
for take in $takes; do
  cache="$build/bench/transcription-$take"
  [ -f "$cache/take.mp4" ] || "make_$take" "$cache"
  length=$(ffprobe -v error -show_entries format=duration -of csv=p=0 "$cache/take.mp4")

  # Our words stay beside the take until the next run, to be looked at.
  measure /dev/null "$tool" transcribe "$cache/take.mp4" 0 "$length" "$cache/ours.txt"
  read -r ours_s ours_kb <"$work/time"
  measure "$work/cli.out" pocketsphinx_continuous -infile "$cache/take16k.wav" -time yes -logfn /dev/null
  read -r cli_s cli_kb <"$work/time"
  # Its words as "start end word": no utterance edges, silences, noises or
  # pronunciation numbers.
  awk 'NF == 4 && $1 !~ /^(<.*>|\[.*\]|\+\+.*\+\+)$/ { sub(/\([0-9]+\)$/, "", $1); print $2, $3, $1 }' \
    "$work/cli.out" >"$work/cli.txt"

  time_ratio=$(echo "scale=3; $ours_s / $cli_s" | bc)
  printf "\n%s take: audio %.0f s\n" "$take" "$length"
  printf "%-32s %10s %12s %8s\n" "" "ours" "command line" "ratio"
  printf "%-32s %10.2f %12.2f %8.3f %s\n" "wall time, s" "$ours_s" "$cli_s" "$time_ratio" \
    "$(echo "$time_ratio <= 0.65" | bc | sed 's/^1$/met (≤ 0.65)/; s/^0$/missed (≤ 0.65)/')"
  printf "%-32s %10.3f %12.3f\n" "real-time factor" "$(echo "scale=4; $ours_s / $length" | bc)" \
    "$(echo "scale=4; $cli_s / $length" | bc)"
  printf "%-32s %10d %12d %8.3f %s\n" "peak memory, kB" "$ours_kb" "$cli_kb" "$(echo "scale=3; $ours_kb / $cli_kb" | bc)" \
    "$(echo "$ours_kb <= 256000" | bc | sed 's/^1$/met (≤ 250 MB)/; s/^0$/missed (≤ 250 MB)/')"
  "$tool" score "$cache/reference.txt" "$cache/ours.txt" "$work/cli.txt"
  [ "$take" = ten ] || continue
  # A stop asked after the first window, against the time our transcription
  # took above for one second of sound: the decoders stop between the blocks
  # they feed, so a stop should cost about a second of sound, not a window.
  stop_ms=$(taskset -c "$cores" "$tool" cancel "$cache/take.mp4" 0 "$length")
  printf "%-32s %10d ms %s\n" "stop after the first window" "$stop_ms" \
    "($(echo "scale=2; $stop_ms / 1000 / ($ours_s / $length)" | bc) s of sound at our speed)"
done
