#!/usr/bin/env bash
# Hang reports on the real binary. A library of 200 takes scrolled through to
# its last thumbnail while a busy loop runs on every core leaves no pending
# hang. A main thread blocked in a write to its full standard output for
# longer than the watchdog's threshold leaves one: the next launch takes it in
# and the launch after offers it. Leaves screenshots in the build folder.
source "$(dirname "$0")/fresh_profile.sh"
unset BRISKTALLOW_TEST_HARNESS
settings="$XDG_CONFIG_HOME/BRISKTALLOW Vido/settings.json"
diagnostics="$XDG_DATA_HOME/BRISKTALLOW Vido/Diagnostics"
shot="$build/hang-reports-library.png"
busy=() drain=
fail() { echo "$1"; [ -f "$home/err.log" ] && cat "$home/err.log"; exit 1; }
stop_busy() {
  for p in "${busy[@]}"; do kill "$p" 2>/dev/null || true; done
  busy=()
}
trap 'stop_busy; [ -n "$drain" ] && kill "$drain" 2>/dev/null; cleanup' EXIT

# The watchdog is left out of the sanitizer builds.
if [ -n "${ASAN_OPTIONS:-}" ]; then
  echo "Ohne Wächter im Sanitizer-Build"
  exit 0
fi

# 199 red takes and, oldest and so last, a green one; the answered questions
# of a first launch.
videos="$home/Aufnahmen"
mkdir -p "$videos" "$(dirname "$settings")"
ffmpeg -nostdin -loglevel error -y -f lavfi -i color=red:s=320x180:r=10:d=2 -c:v libx264 -preset ultrafast \
  -pix_fmt yuv420p "$home/red.mp4"
for i in $(seq -w 1 199); do
  mkdir "$videos/Rot $i.btlive"
  cp "$home/red.mp4" "$videos/Rot $i.btlive/recording.mp4"
done
mkdir "$videos/Grün.btlive"
ffmpeg -nostdin -loglevel error -y -f lavfi -i color=lime:s=320x180:r=10:d=2 -c:v libx264 -preset ultrafast \
  -pix_fmt yuv420p "$videos/Grün.btlive/recording.mp4"
touch -d '2020-01-01 12:00' "$videos/Grün.btlive/recording.mp4"
printf '{"recordingFolder": "%s", "brisktallowAutomaticUpdateConsent": false, "hasShownWelcome": true}\n' \
  "$videos" >"$settings"

# The regions of the colour $1 (within the fuzz $2) of at least $3 pixels in
# the grid's screenshot.
grid_regions() {
  convert "$home/grid.png" -fuzz "$2" -fill black +opaque "$1" -fill white -opaque "$1" \
    -define connected-components:area-threshold="$3" -define connected-components:verbose=true \
    -connected-components 4 null: 2>/dev/null | grep -c 'srgb(255,255,255)' || true
}
# The posters of the grid on the screen: "red green empty", the count of red
# and green pictures and of posters without their picture (the raised colour
# over most of the poster; a shown picture leaves only its frame).
posters() {
  import -window root "$shot"
  convert "$shot" -crop "$((WIDTH - 269 - 40))x$((HEIGHT - 90))+$((X + 269))+$((Y + 90))" +repage "$home/grid.png"
  echo "$(grid_regions red 12% 4000) $(grid_regions lime 12% 4000) $(grid_regions '#15151B' 1% 30000)"
}

# Under load: a busy loop on every core, none of ours niced. The grid is
# scrolled a window height at a time once every poster in view shows its
# picture, until the green take's does.
for _ in $(seq 1 "$(nproc)"); do
  bash -c 'while :; do :; done' &
  busy+=($!)
done
launch
xdotool windowmove "$library" 0 0 windowsize "$library" 1900 1060
for _ in $(seq 1 100); do
  eval "$(xdotool getwindowgeometry --shell "$library")"
  [ "$HEIGHT" -ge 1000 ] && break
  sleep 0.2
done
last=
for step in $(seq 1 100); do
  seen= until=$((SECONDS + 60))
  while [ "$SECONDS" -lt "$until" ]; do
    seen=$(posters)
    read -r red green empty <<<"$seen"
    [ "$empty" -eq 0 ] && [ $((red + green)) -gt 0 ] && [ "$(md5sum <"$shot")" != "$last" ] && break
    sleep 0.1
  done
  [ "$empty" -eq 0 ] && [ $((red + green)) -gt 0 ] || fail "Vorschaubilder fehlen (rot, grün, leer: $seen)"
  [ "$green" -gt 0 ] && break
  [ "$step" -lt 100 ] || fail "Das grüne Vorschaubild kam nicht in Sicht"
  last=$(md5sum <"$shot")
  xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) click --repeat 15 --delay 20 5
done
quit_app
stop_busy
if ls "$diagnostics/pending/"*.hang >/dev/null 2>&1; then
  head -n 3 "$diagnostics/pending/"*.hang
  fail "Hängerbericht nach dem Blättern unter Last"
fi

# A stall: the harness prints a project handed over by a second launch; the
# pipe of standard output is full, so the print blocks the main thread until
# the pipe is drained once the hang file is there.
export BRISKTALLOW_TEST_HARNESS=1
mkfifo "$home/out.fifo"
exec 3<>"$home/out.fifo"
launch "$home/out.fifo"
dd if=/dev/zero of="$home/out.fifo" bs=4096 oflag=nonblock 2>/dev/null || true
dd if=/dev/zero of="$home/out.fifo" bs=1 oflag=nonblock 2>/dev/null || true
mkdir -p "$home/Projekte/Demo.btlive"
(cd "$home/Projekte" && timeout 20 "$app" "Demo.btlive")
hang=
for _ in $(seq 1 600); do
  hang=$(ls "$diagnostics/pending/"*.hang 2>/dev/null | head -n 1 || true)
  [ -n "$hang" ] && break
  sleep 0.1
done
[ -n "$hang" ] || fail "Kein Hängerbericht für den blockierten Hauptfaden"
cat <&3 >/dev/null &
drain=$!
quit_app
unset BRISKTALLOW_TEST_HARNESS
[ "$(sed -n 's/^hangMilliseconds //p' "$hang")" -ge 2000 ] || fail "Hänger kürzer als die Schwelle: $(head -n 3 "$hang")"
[ "$(sed -n '/^frames$/,$p' "$hang" | grep -c '^0x')" -ge 2 ] || fail "Hängerbericht ohne Stapel"

# The next launch takes the hang in; the one after offers it.
launch
report=$(kept_reports)
[ "$(wc -w <<<"$report")" -eq 1 ] || fail "Erwartet ein Bericht, gefunden: $report"
grep -q '"hangDiagnostics"' "$diagnostics/$report" || fail "Bericht ohne Hänger"
quit_app
launch
keep_offered_report "$build/hang-reports-offer.png"
for _ in $(seq 1 100); do
  grep -qE "\"brisktallowLastOfferedDiagnostic\": *\"$report\"" "$settings" && break
  sleep 0.1
done
grep -qE "\"brisktallowLastOfferedDiagnostic\": *\"$report\"" "$settings" || fail "Angebot nicht vermerkt"
quit_app
echo "Bildschirmfotos: $build/hang-reports-*.png"
