#!/usr/bin/env bash
# A 4 s take through the real recorder with a 1280 × 720 30 fps lavfi camera
# whose person masks are made live (DISPLAY and PULSE_SERVER from
# scripts/test): the package holds the camera movie and the live masks made
# of its frames; the matte cache made as the editor opens the take takes its
# masks from them. How many are made live is a speed figure
# (bench/camera_take.sh): a busy machine drops frames while the network is
# busy, and its first mask waits for the model to load, so the take goes on
# until a mask has been written, and the checks ask only that the masks kept
# are used. Leaves
# build/camera-matte.png: the mask nearest 1 s, red, over its camera frame.
# Recorded in real time from the test command's display and sound.
shared_session=1
source "$(dirname "$0")/fresh_profile.sh"
driver=$app
fail() { echo "$*" >&2; [ -f "$home/driver.log" ] && cat "$home/driver.log" "$home/driver.err" >&2; exit 1; }
[ -n "${PULSE_SERVER:-}" ] || fail "PULSE_SERVER fehlt"
source "$(dirname "$0")/driver_lines.sh"
videos="$home/Aufnahmen"
mkdir -p "$videos"

: >"$home/driver.log"
"$driver" record "$videos" "$home/settings.json" camera >"$home/driver.log" 2>"$home/driver.err" &
pid=$!
value=$(line stop) || exit 1
read -r stop_x stop_y <<<"$value"
package=$(line package) || exit 1
sleep 4
for _ in $(seq 1 600); do
  find "$package/mattes-v1" -path '*/.live-*' -name masks.lzfse -size +0 2>/dev/null | grep -q . && break
  sleep 0.2
done
xdotool mousemove "$stop_x" "$stop_y" click 1
wait "$pid" || fail "Die Aufnahme wurde nicht gespeichert"
pid=

camera=$(find "$package" -maxdepth 1 -name 'camera*.mov' | head -n 1)
[ -n "$camera" ] || fail "Keine Kameradatei in $(ls "$package")"
frames=$(ffprobe -v error -count_packets -select_streams v:0 -show_entries stream=nb_read_packets -of csv=p=0 "$camera")
[ "$frames" -ge 90 ] || fail "Zu wenige Kamerabilder: $frames"
live_json=$(find "$package/mattes-v1" -name live.json | head -n 1)
[ -n "$live_json" ] || fail "Keine Live-Masken"
live=$(python3 -c 'import json,sys; print(len(json.load(open(sys.argv[1]))["entries"]))' "$live_json")
[ "$live" -ge 1 ] && [ "$live" -le "$frames" ] || fail "Live-Masken für $live von $frames Bildern"

# The cache as the editor makes it on opening: its log names the masks taken live.
"$driver" matte "$package" 1 "$home/mask.png" >"$home/matte.log" 2>"$home/matte.err" ||
  { cat "$home/matte.log" "$home/matte.err"; fail "Kein Matte-Cache"; }
read -r masks used < <(sed -n 's/.*Camera matte cache: \([0-9]*\) masks, \([0-9]*\) live.*/\1 \2/p' "$home/matte.err")
[ -n "${masks:-}" ] || { cat "$home/matte.err"; fail "Der Cache meldet keine Live-Masken"; }
[ "$used" -ge 1 ] && [ "$used" -le "$live" ] && [ "$used" -le "$masks" ] || fail "$used von $masks Masken aus $live Live-Masken"

ffmpeg -nostdin -loglevel error -y -ss 1 -i "$camera" -frames:v 1 "$home/frame.png"
convert "$home/frame.png" \( "$home/mask.png" -resize 1280x720! -background red -alpha shape \
  -channel A -evaluate multiply 0.6 +channel \) -composite "$build/camera-matte.png"
echo "Kamerabilder $frames, Live-Masken $live, Cache $masks Masken, $used live; Bild: $build/camera-matte.png"
