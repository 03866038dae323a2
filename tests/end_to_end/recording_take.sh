#!/usr/bin/env bash
# A take through the real recorder on the test display and sound server
# (DISPLAY and PULSE_SERVER from scripts/test): the counter client shows a
# tick every 100 ms and flashes on clicks; xdotool clicks it once per segment
# and presses the heads-up display's pause, resume and stop. The movie and the
# project are then checked; a second take is killed in its second segment and
# recovered. A take of a still screen records from its start: clicks in its
# first seconds are all kept. A last take of a still screen with five pauses
# keeps every click and its sound in step with its picture, in the saved
# movie and as the application's decoders read it.
# Recorded in real time from the test command's display and sound.
shared_session=1
source "$(dirname "$0")/fresh_profile.sh"
driver=$app
counter=
stage=
fail() { echo "$*" >&2; [ -n "${TAKE_KEEP:-}" ] && cp -r "$home" "$TAKE_KEEP"; [ -f "$home/driver.log" ] && cat "$home/driver.log" "$home/driver.err" >&2; exit 1; }
stop_counter() { if [ -n "$counter" ]; then kill "$counter" 2>/dev/null; wait "$counter" 2>/dev/null || true; counter=; fi; }
stop_stage() { if [ -n "$stage" ]; then kill "$stage" 2>/dev/null; wait "$stage" 2>/dev/null || true; stage=; fi; }
trap 'stop_counter; stop_stage; cleanup' EXIT
[ -n "${PULSE_SERVER:-}" ] || fail "PULSE_SERVER fehlt"
videos="$home/Aufnahmen"
mkdir -p "$videos"

"$driver" counter >"$home/counter.log" 2>&1 &
counter=$!
timeout 60 xdotool search --sync --onlyvisible --pid "$counter" --name 'Zähler' >/dev/null || fail "Kein Zählerfenster"
click_counter() { xdotool mousemove 280 150 click 1; }

source "$(dirname "$0")/driver_lines.sh"
nth_line() { grep "^$1 " "$home/driver.log" | sed -n "$2p" | cut -d' ' -f2-; }

# Arguments for the recorder beyond its folder and settings.
start_take() {
  : >"$home/driver.log"
  "$driver" record "$videos" "$home/settings.json" "$@" >"$home/driver.log" 2>"$home/driver.err" &
  pid=$!
  local value
  value=$(line pause) || exit 1; read -r pause_x pause_y <<<"$value"
  value=$(line stop) || exit 1; read -r stop_x stop_y <<<"$value"
  value=$(line hud) || exit 1; read -r hud_x hud_y hud_w hud_h <<<"$value"
  package=$(line package) || exit 1
}

press() { xdotool mousemove "$1" "$2" click 1; }
# Segment 1 with a click, a second's pause, and the start of segment 2.
record_until_second_segment() {
  start_take
  sleep 1; click_counter; sleep 1
  press "$pause_x" "$pause_y"
  for _ in $(seq 1 600); do [ -n "$(nth_line segment 1)" ] && break; sleep 0.1; done
  sleep 1
  press "$pause_x" "$pause_y"
  for _ in $(seq 1 600); do [ "$(grep -c '^package ' "$home/driver.log")" -ge 2 ] && return; sleep 0.1; done
  fail "Die Aufnahme ging nicht weiter"
}

# The take: segment 2 gets a click too, then the panel stops it.
record_until_second_segment
sleep 1; click_counter; sleep 1
press "$stop_x" "$stop_y"
wait "$pid" || fail "Die Aufnahme wurde nicht gespeichert"
pid=
movie=$(line saved) || exit 1
first=$(nth_line segment 1); second=$(nth_line segment 2)
[ -n "$first" ] && [ -n "$second" ] || fail "Zwei Abschnitte erwartet"

# The package: named by the take's time, loadable, nothing of the take left over.
[[ "$(basename "$package")" =~ ^BRISKTALLOW-[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}-[0-9]{2}-[0-9]{2}\.[0-9]{3}-[0-9a-fA-F]{8}\.btlive$ ]] \
  || fail "Falscher Paketname: $package"
[ "$movie" = "$package/recording.mp4" ] || fail "Film an falscher Stelle: $movie"
"$driver" load "$package" >"$home/load.log" || fail "Projekt lädt nicht: $(cat "$home/load.log")"
leftovers=$(find "$package" -name '.part-*' -o -name '.take-recovery.json' -o -name '.take-*.mp4')
[ -z "$leftovers" ] || fail "Übrig geblieben: $leftovers"

# The movie: even size, one video and two AAC tracks, as long as its segments.
probe() { ffprobe -v error -select_streams "$1" -show_entries "stream=$2" -of csv=p=0 "$movie"; }
IFS=, read -r width height <<<"$(probe v:0 width,height)"
[ $((width % 2)) -eq 0 ] && [ $((height % 2)) -eq 0 ] || fail "Ungerade Größe ${width}x$height"
[ "$(probe v codec_type | wc -l)" -eq 1 ] || fail "Nicht genau eine Videospur"
[ "$(probe a codec_name | tr '\n' ' ')" = "aac aac " ] || fail "Nicht zwei AAC-Spuren: $(probe a codec_name)"
duration=$(ffprobe -v error -select_streams v:0 -show_entries stream=duration -of csv=p=0 "$movie")
frame=$(awk 'BEGIN { print 1 / 30 }') # the driver records at 30 frames a second
awk -v d="$duration" -v a="$first" -v b="$second" -v f="$frame" 'BEGIN { e = d - a - b; exit !(e <= f && e >= -f) }' \
  || fail "Dauer $duration statt $first + $second (± $frame)"

# The sound: the system's 440 Hz in the first track, the microphone's 1 kHz in the last.
for track in "0 440" "1 1000"; do
  read -r index hertz <<<"$track"
  ffmpeg -nostdin -v error -y -i "$movie" -map "0:a:$index" -ac 1 -ar 48000 -f f32le "$home/track.raw"
  share=$("$driver" tone "$home/track.raw" "$hertz" | cut -d' ' -f2)
  awk -v s="$share" 'BEGIN { exit !(s > 0.5) }' || fail "Spur $index: $hertz Hz nur mit Anteil $share"
done

# The picture: the counter jumps by at least ten ticks at the seam, every
# counter click lies before the first frame with its flash, no frame taken
# more than 150 ms after the counter painted the flash (a few frame slots of
# the capture; the counter prints how late after the click it painted, which
# a busy machine may make long) lacks it, and no frame shows the heads-up
# display. A busy machine may drop frames: a flash first seen after such a
# gap is on time.
ffprobe -v error -select_streams v:0 -show_entries frame=pts_time -of default=nw=1:nk=1 "$movie" >"$home/times.txt"
ffmpeg -nostdin -v fatal -y -i "$movie" -fps_mode passthrough -vf "crop=480:160:40:40,format=gray" -c:v rawvideo -f image2pipe "$home/counter.raw"
"$driver" ticks "$home/counter.raw" "$home/times.txt" >"$home/ticks.txt"
awk -v seam="$first" -v f="$frame" '
  $1 < seam - f / 2 { before = $2 } $1 >= seam - f / 2 && after == "" { after = $2 }
  END { if (after - before < 10) { print "Sprung an der Naht: " before " -> " after; exit 1 } }' "$home/ticks.txt" \
  || fail "Zähler springt an der Naht nicht"
n=0
grep '^click ' "$home/load.log" | while read -r _ seconds x y; do
  # Clicks on the counter's flash area, in the display's 0…1 coordinates.
  awk -v x="$x" -v y="$y" -v w="$width" -v h="$height" 'BEGIN { exit !(x * w >= 60 && x * w <= 500 && y * h >= 110 && y * h <= 190) }' || continue
  n=$((n + 1))
  late=$(grep '^press ' "$home/counter.log" | sed -n "${n}p" | cut -d' ' -f2)
  [ -n "$late" ] || fail "Der Zähler meldet Klick $n nicht"
  awk -v c="$seconds" -v l="$late" '
    $1 >= c - 0.0005 && flash == "" { if ($3 == 1) flash = $1; else if ($1 > c + l + 0.150) missed = $1 }
    END { if (flash == "" || missed != "") { print "Klick " c ", Blitz " flash ", ohne Blitz bei " missed ", gemalt nach " l " s"; exit 1 } }' "$home/ticks.txt" \
    || fail "Klick liegt mehr als 150 ms vor dem Malen seines Blitzes"
done || exit 1
[ "$(grep '^click ' "$home/load.log" | awk -v w="$width" -v h="$height" '$3 * w >= 60 && $3 * w <= 500 && $4 * h >= 110 && $4 * h <= 190' | wc -l)" -eq 2 ] \
  || fail "Nicht zwei Zählerklicks im Projekt: $(cat "$home/load.log")"
ffmpeg -nostdin -v fatal -y -i "$movie" -fps_mode passthrough -vf "crop=$hud_w:$hud_h:$hud_x:$hud_y" -pix_fmt rgb24 -c:v rawvideo -f image2pipe "$home/hud.raw"
[ "$("$driver" hud "$home/hud.raw" "$hud_w" "$hud_h")" = "hud-frames 0" ] || fail "Das Aufnahme-Panel ist im Film zu sehen"
echo "Aufnahme geprüft: $first s + $second s"

# A take cut short 2 s into its second segment comes back as a project whose
# movie lasts what its two segment files held.
record_until_second_segment
sleep 2
kill -KILL "$pid"
wait "$pid" 2>/dev/null || true
pid=
expected=0
for part in "$package"/.part-*.mp4; do
  seconds=$("$driver" playable "$part" | cut -d' ' -f2) || fail "Abschnitt nicht lesbar: $part"
  expected=$(awk -v a="$expected" -v b="$seconds" 'BEGIN { print a + b }')
done
[ "$(ls "$package"/.part-*.mp4 | wc -l)" -eq 2 ] || fail "Zwei Abschnittsdateien erwartet"
"$driver" recover "$package" >"$home/recover.log" 2>&1 || fail "Wiederherstellung fehlgeschlagen: $(cat "$home/recover.log")"
movie=$(grep -m1 '^recovered ' "$home/recover.log" | cut -d' ' -f2-)
[ -f "$movie" ] || fail "Kein wiederhergestellter Film: $(cat "$home/recover.log")"
"$driver" load "$package" >"$home/load.log" || fail "Wiederhergestelltes Projekt lädt nicht: $(cat "$home/load.log")"
leftovers=$(find "$package" -name '.part-*' -o -name '.take-recovery.json' -o -name '.take-*.mp4')
[ -z "$leftovers" ] || fail "Nach der Wiederherstellung übrig: $leftovers"
duration=$(ffprobe -v error -select_streams v:0 -show_entries stream=duration -of csv=p=0 "$movie")
awk -v d="$duration" -v e="$expected" -v f="$frame" 'BEGIN { x = d - e; exit !(x <= f && x >= -f) }' \
  || fail "Wiederhergestellt $duration s statt $expected s (± $frame)"
echo "Wiederherstellung geprüft: $duration s"

# A still screen: the take records from its start, and every click counts
# (how soon it starts is measured by bench/take_start.sh).
stop_counter
start_take
started=$(line started) || exit 1
for wait_for in 1.0 1.1 1.1; do sleep "$wait_for"; xdotool mousemove 900 500 click 1; done
sleep 0.5
press "$stop_x" "$stop_y"
wait "$pid" || fail "Die stille Aufnahme wurde nicht gespeichert"
pid=
"$driver" load "$package" >"$home/load.log" || fail "Projekt lädt nicht: $(cat "$home/load.log")"
clicks=$(awk -v w="$width" -v h="$height" '$1 == "click" && $3 * w >= 890 && $3 * w <= 910 && $4 * h >= 490 && $4 * h <= 510' "$home/load.log" | wc -l)
[ "$clicks" -eq 3 ] || fail "Nicht drei Klicks der stillen Aufnahme: $(cat "$home/load.log")"
echo "Stille Aufnahme geprüft: Start nach $started s, drei Klicks"

# Five pauses on a still screen at the default 60 frames a second, the sound
# levelled. In each segment a click on the stage flashes it and beeps into
# the system sound at the moment the beep is heard.
"$driver" stage >"$home/stage.log" 2>&1 &
stage=$!
timeout 60 xdotool search --sync --onlyvisible --pid "$stage" --name 'Bühne' >/dev/null || fail "Kein Bühnenfenster"
read -r stage_x stage_y stage_w stage_h <<<"$(grep -m1 '^stage ' "$home/stage.log" | cut -d' ' -f2-)"
segments=6
start_take 60 level
for n in $(seq 1 "$segments"); do
  sleep 0.8
  xdotool mousemove $((stage_x + stage_w / 2)) $((stage_y + stage_h / 2)) click 1
  sleep 0.8
  [ "$n" -eq "$segments" ] && break
  press "$pause_x" "$pause_y"
  for _ in $(seq 1 600); do [ "$(grep -c '^segment ' "$home/driver.log")" -ge "$n" ] && break; sleep 0.1; done
  sleep 0.5
  press "$pause_x" "$pause_y"
  for _ in $(seq 1 600); do [ "$(grep -c '^package ' "$home/driver.log")" -gt "$n" ] && break; sleep 0.1; done
  [ "$(grep -c '^package ' "$home/driver.log")" -gt "$n" ] || fail "Abschnitt $((n + 1)) begann nicht"
done
press "$stop_x" "$stop_y"
wait "$pid" || fail "Die Aufnahme mit fünf Pausen wurde nicht gespeichert"
pid=
stop_stage
movie=$(line saved) || exit 1
[ "$(grep -c '^segment ' "$home/driver.log")" -eq "$segments" ] || fail "Nicht $segments Abschnitte: $(cat "$home/driver.log")"
"$driver" load "$package" >"$home/load.log" || fail "Projekt lädt nicht: $(cat "$home/load.log")"
# A machine too busy to grab every frame (the recorder's status says how many
# it left out) cannot show the take's timing: a flash may fall between the
# frames kept, and the stage's own clock runs late. The clicks are then only
# counted; bench/av_sync.sh holds the timing figures of a quiet machine.
timed=1
if grep -q '^status .*ausgelassen' "$home/driver.log"; then
  timed=
  echo "Zeitprüfung ausgelassen: $(grep -m1 '^status ' "$home/driver.log" | cut -d' ' -f2-)"
fi

# Onsets of the flash and the beep, from ffmpeg's reading of the movie and
# from the application's decoders.
frame=$(awk 'BEGIN { print 1 / 60 }')
ffprobe -v error -select_streams v:0 -show_entries frame=pts_time -of default=nw=1:nk=1 "$movie" >"$home/times.txt"
ffmpeg -nostdin -v fatal -y -i "$movie" -fps_mode passthrough -vf "crop=$stage_w:$stage_h:$stage_x:$stage_y,format=gray" \
  -c:v rawvideo -f image2pipe "$home/stage.raw"
"$driver" flashes "$home/stage.raw" "$home/times.txt" "$stage_w" "$stage_h" >"$home/file.txt"
ffmpeg -nostdin -v error -y -copyts -i "$movie" -map 0:a:0 -af "aresample=async=1:min_hard_comp=0:first_pts=0" \
  -ac 1 -ar 48000 -f f32le "$home/system.raw"
"$driver" beeps "$home/system.raw" >>"$home/file.txt"
"$driver" preview "$movie" "$home/times.txt" "$stage_x" "$stage_y" "$stage_w" "$stage_h" >"$home/preview.txt" \
  || fail "Vorschau liest den Film nicht: $(cat "$home/preview.txt")"

# Each flash lies with its beep, once the time the stage took from hearing
# the beep to painting the white is taken off (the stage prints it; on a busy
# machine it is long). The picture shows a flash at the first frame grabbed
# after it was painted, so it is never more than a frame before the sound;
# how much later depends on when the busy machine let the grab run, so the
# check allows what a viewer accepts of sound ahead of its picture (90 ms)
# and bench/av_sync.sh holds the quiet machine's figure of two frames.
for reading in ${timed:+file preview}; do
  list="$home/$reading.txt"
  [ "$(grep -c '^flash ' "$list")" -eq "$segments" ] && [ "$(grep -c '^beep ' "$list")" -eq "$segments" ] \
    || fail "$reading: nicht $segments Blitze und Töne: $(tr '\n' ' ' <"$list")"
  paste <(grep '^flash ' "$list" | cut -d' ' -f2) <(grep '^beep ' "$list" | cut -d' ' -f2) \
    <(grep '^beep ' "$home/stage.log" | cut -d' ' -f3) \
    | awk -v f="$frame" -v r="$reading" '{ d = $1 - $2 - $3; printf "%s: Blitz %.4f, Ton %.4f, gemalt nach %.4f, Versatz %+.4f s\n", r, $1, $2, $3, d; if (d < -f || d > 0.09) bad = 1 }
        END { exit bad }' >"$home/offsets.txt" || fail "Ton und Bild auseinander: $(cat "$home/offsets.txt")"
  cat "$home/offsets.txt"
done

# Each click on the stage is in the project at its time: its beep, less the
# time the stage took from the click to the beep being heard.
grep '^click ' "$home/load.log" | awk -v x0="$stage_x" -v y0="$stage_y" -v w0="$stage_w" -v h0="$stage_h" -v w="$width" -v h="$height" \
  '$3 * w >= x0 && $3 * w <= x0 + w0 && $4 * h >= y0 && $4 * h <= y0 + h0 { print $2 }' >"$home/clicks.txt"
[ "$(wc -l <"$home/clicks.txt")" -eq "$segments" ] || fail "Nicht $segments Klicks auf der Bühne: $(cat "$home/load.log")"
if [ -n "$timed" ]; then
  paste "$home/clicks.txt" <(grep '^beep ' "$home/file.txt" | cut -d' ' -f2) <(grep '^beep ' "$home/stage.log" | cut -d' ' -f2) \
    | awk -v f="$frame" '{ d = $1 - ($2 - $3); printf "Klick %.4f, erwartet %.4f, Abstand %+.4f s\n", $1, $2 - $3, d; if (d < -f || d > f) bad = 1 }
        END { exit bad }' >"$home/click-offsets.txt" || fail "Klicks nicht an ihrer Stelle: $(cat "$home/click-offsets.txt")"
  cat "$home/click-offsets.txt"
fi
echo "Aufnahme mit fünf Pausen geprüft"
