#!/usr/bin/env bash
# The audio workshop on a display of its own, heard through the test sound
# server (PULSE_SERVER from scripts/test): a take with a 3 kHz tone on its
# first sound track and a 5 kHz tone on its second is opened in the editor
# from its library tile, Ctrl+Alt+A opens "Ton-Werkstatt", a drag over the
# first lane from 1 s to 2 s selects and Space plays it: the tone is heard
# on the sink's monitor.
# Backspace mutes the selection (the autosaved project holds the muted
# region); a play from 0.5 s to 2.5 s then has a pause of at least 40 dB in
# the first track's tone, and with the second track solo the first is not
# heard at all. Leaves build/audio-workshop-{open,muted,solo}.png.
failure_shot=audio-workshop-failure.png
source "$(dirname "$0")/display_profile.sh"

[ -n "${PULSE_SERVER:-}" ] || fail "PULSE_SERVER fehlt"
here=$(dirname "$0")
recorder=
trap '[ -z "$recorder" ] || kill "$recorder" 2>/dev/null; cleanup' EXIT

videos="$home/Aufnahmen"
package="$videos/Ton.btlive"
mkdir -p "$package"
ffmpeg -nostdin -loglevel error -y -f lavfi -i "color=red:s=320x180:r=10:d=4" \
  -f lavfi -i "sine=frequency=3000:sample_rate=48000:duration=4,volume=4" \
  -f lavfi -i "sine=frequency=5000:sample_rate=48000:duration=4,volume=4" \
  -map 0:v -map 1:a -map 2:a -c:v libx264 -preset ultrafast -pix_fmt yuv420p -c:a aac -shortest \
  "$package/recording.mp4"
printf '{"recordingFolder": "%s"}\n' "$videos" >"$settings"

source "$(dirname "$0")/app_windows.sh"
# The autosaved project holds a muted region of recording-0 within 1 … 2 s.
muted_region() {
  for file in $(find "$package" -name project.json); do
    python3 - "$file" 2>/dev/null <<'PY' && { echo "$file"; return 0; }
import json, sys
project = json.load(open(sys.argv[1]))
regions = ((project.get("audioEdits") or {}).get("tracks") or {}).get("recording-0", {}).get("regions", [])
sys.exit(0 if any(r.get("mute") and 0.85 < r["start"] < 1.15 and 1.85 < r["end"] < 2.15 for r in regions) else 1)
PY
  done
  return 0
}

# The take's tile in the library: its poster turns red once its thumbnail is
# drawn, then a double click opens the take in the editor.
eval "$(xdotool getwindowgeometry --shell "$library")"
tileX=$((X + 269 + 60)) tileY=$((Y + 90 + 40))
red_tile() {
  import -window root "$home/library.png"
  convert "$home/library.png" -format "%[fx:int(255*p{$tileX,$tileY}.r)] %[fx:int(255*p{$tileX,$tileY}.g)]" info: \
    | awk '$1 > 200 && $2 < 60 { print "rot" }'
  return 0
}
wait_for "Kachel" red_tile >/dev/null || fail "Keine Kachel der Aufnahme in der Bibliothek"
xdotool mousemove "$tileX" "$tileY" click --repeat 2 --delay 80 1
editor=$(wait_for "Editor" window_named 'BRISKTALLOW Vido – Editor') || fail "Kein Editorfenster erschienen"
xdotool windowactivate --sync "$editor" 2>/dev/null || true
source "$(dirname "$0")/workshop_window.sh"
open_workshop

# The lanes: 164 points from the window's left edge to 24 before the effects
# panel (292 wide, 10 from the lanes, 16 from the window's right edge).
# Each lane's middle is where its tone's waveform is drawn, once it is; the
# rows of the waveform colour down the lanes' middle column fall into one
# cluster per lane.
lane_left=$((X + 164))
lane_width=$((WIDTH - 188 - 302))
lane_middles() {
  import -window root "$home/shot.png"
  convert "$home/shot.png" -crop "1x$HEIGHT+$((lane_left + lane_width / 2))+$Y" txt:- \
    | grep -i '#3FCF95' | sed -E 's/^0,([0-9]+):.*/\1/' \
    | awk 'NR == 1 || $1 > last + 4 { if (NR > 1) print (first + last) / 2; first = $1 } { last = $1 }
           END { if (NR > 0) print (first + last) / 2 }' | tr '\n' ' ' | awk 'NF >= 2'
  return 0
}
middles=$(wait_for "Wellenform" lane_middles) || fail "Keine zwei Wellenformen gezeichnet"
cp "$home/shot.png" "$build/audio-workshop-open.png"
read -r first_middle second_middle _ <<<"$middles"
lane_y=$((Y + ${first_middle%.*}))
# x of an output time on the 4 s take.
at() { python3 -c "print($lane_left + round($lane_width * $1 / 4))"; }

# A press at one time of the first lane, a few steps and a release at another.
drag() {
  local from to
  from=$(at "$1")
  to=$(at "$2")
  xdotool mousemove "$from" "$lane_y" mousedown 1
  for step in 1 2 3 4 5; do
    xdotool mousemove $((from + (to - from) * step / 5)) "$lane_y"
  done
  xdotool mouseup 1
}

# Space while the sink's monitor is recorded; the arguments are the question
# the recording must answer (tone_windows.py), whose figures go into $answer.
answer=
play_and_hear() {
  rm -f "$home/heard.raw"
  parecord --raw --format=s16le --rate=48000 --channels=1 --latency-msec=20 -d "$PULSE_SINK.monitor" \
    "$home/heard.raw" &
  recorder=$!
  recording() { [ -s "$home/heard.raw" ] && echo yes; return 0; }
  wait_for "Aufnahme" recording >/dev/null || fail "parecord nimmt nicht auf"
  xdotool key space
  heard() { python3 "$here/tone_windows.py" "$1" "$home/heard.raw" "${@:2}"; return 0; }
  answer=$(wait_for "Ton" heard "$@") || answer=
  kill "$recorder" 2>/dev/null || true
  wait "$recorder" 2>/dev/null || true
  recorder=
  [ -n "$answer" ] || fail "Nicht gehört: $*"
}
# Whether $1 lies at least 40 dB under $2.
quieter() { python3 -c "import sys; sys.exit(0 if $1 <= $2 - 40 else 1)"; }

# A drag from 1 s to 2 s selects; Space plays the selection and the tone sounds.
drag 1 2
play_and_hear heard 3000
echo "Ton der Auswahl: $answer dBFS"

# Backspace mutes it; the region is saved.
xdotool key BackSpace
stored=$(wait_for "Sichern" muted_region) || {
  find "$package" -name project.json -exec cat {} \;
  fail "Der stumme Bereich wurde nicht gesichert"
}
import -window root "$build/audio-workshop-muted.png"

# From 0.5 s to 2.5 s the tone pauses where the region is muted.
drag 0.5 2.5
play_and_hear gap 3000
read -r around inside <<<"$answer"
echo "Ton um den stummen Bereich: $around dBFS, darin höchstens $inside dBFS"
quieter "$inside" "$around" || fail "Der stumme Bereich ist hörbar ($inside dBFS bei $around dBFS)"

# Solo on the second track: only its 5 kHz tone sounds, the first is gone.
row_top=$((Y + ${second_middle%.*} - 43))
xdotool mousemove $((X + 24 + 48)) $((row_top + 64)) click 1
play_and_hear during 3000 5000
read -r solo first_track <<<"$answer"
import -window root "$build/audio-workshop-solo.png"
echo "Solo: zweite Spur $solo dBFS, erste höchstens $first_track dBFS"
quieter "$first_track" "$solo" || fail "Die erste Spur ist trotz Solo der zweiten hörbar"

echo "Bildschirmfotos: $build/audio-workshop-{open,muted,solo}.png"
