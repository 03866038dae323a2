#!/usr/bin/env bash
# The application on one CPU (PINNED_CORE, else the last CPU this script
# may use), as in a container or a small virtual machine: an equaliser added
# to a take's first sound track in "Ton-Werkstatt" is rendered (its sound
# file lies in the package's cache and no "Ton wird berechnet" is left on
# the screen), Ctrl+S saves, and SIGTERM ends the application by itself with
# status 0 and no background work cut off; the saved project holds the
# equaliser. Leaves build/equaliser-one-core.png.
failure_shot=equaliser-one-core-failure.png
PINNED_CORE=${PINNED_CORE:-$(python3 -c 'import os; print(max(os.sched_getaffinity(0)))')}
source "$(dirname "$0")/display_profile.sh"
source "$(dirname "$0")/screen_words.sh"

videos="$home/Aufnahmen"
package="$videos/Entzerrt.btlive"
mkdir -p "$package"
ffmpeg -nostdin -loglevel error -y -f lavfi -i "color=gray:s=320x180:r=10:d=4" \
  -f lavfi -i "sine=frequency=300:sample_rate=48000:duration=4,volume=4" \
  -map 0:v -map 1:a -c:v libx264 -preset ultrafast -pix_fmt yuv420p -c:a aac -shortest "$package/recording.mp4"
printf '{"recordingFolder": "%s"}\n' "$videos" >"$settings"

started=$(date +%s.%N)
# Seconds since the application was started, for the log.
elapsed() { python3 -c "import time; print(f'{time.time() - $started:.1f}')"; }
source "$(dirname "$0")/app_windows.sh"
allowed=$(sed -n 's/^Cpus_allowed_list:[[:space:]]*//p' "/proc/$pid/status")
[ "$allowed" = "$PINNED_CORE" ] || fail "Die Anwendung läuft nicht allein auf CPU $PINNED_CORE: $allowed"
echo "Bibliothek nach $(elapsed) s, auf CPU $allowed"
source "$(dirname "$0")/workshop_window.sh"
open_package_in_editor
open_workshop
source "$(dirname "$0")/effects_panel.sh"

# Waits up to $1 seconds, while the application runs, until $2 succeeds.
wait_long() {
  local deadline=$((SECONDS + $1))
  until $2; do
    running "$2"
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.2
  done
}
holds_equaliser() { [ -n "$(project_holds 'len(chain) == 1 and chain[0]["kind"] == "equalizer"')" ]; }

add_effect 1
wait_long 60 holds_equaliser || fail "Kein Equalizer in der Kette"
echo "Equalizer gesichert nach $(elapsed) s"
rendered() { grep -qs '"equalizer"' "$package"/audio-cache/*.edits; }
wait_long 180 rendered || fail "Der Ton mit dem Equalizer wurde nicht berechnet"
echo "Tondatei nach $(elapsed) s"
# Read in the workshop window, where the render shows its progress.
calculating() {
  import -window root "$home/screen.png"
  [ -n "$(find_word "$home/screen.png" berechnet)" ]
}
settled() { ! calculating; }
wait_long 60 settled || fail "„Ton wird berechnet“ bleibt stehen"
echo "Ton berechnet nach $(elapsed) s"
cp "$home/screen.png" "$build/equaliser-one-core.png"

xdotool windowactivate --sync "$editor" 2>/dev/null || true
xdotool key ctrl+s
quitting=$SECONDS
kill -TERM "$pid"
timeout 120 tail --pid="$pid" -f /dev/null || fail "Die Anwendung endete nicht nach SIGTERM"
status=0
wait "$pid" || status=$?
pid=
echo "Beendet nach $(elapsed) s ($((SECONDS - quitting)) s nach SIGTERM), Status $status"
[ "$status" -eq 0 ] || fail "Exit-Status nach SIGTERM: $status"
! grep -q 'Hintergrundarbeit' "$home/err.log" || fail "Hintergrundarbeit wurde beim Beenden abgebrochen"
holds_equaliser || fail "Das gesicherte Projekt hat keinen Equalizer"
echo "Bildschirmfoto: $build/equaliser-one-core.png"
