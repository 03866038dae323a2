#!/usr/bin/env bash
# The workshop's spectrum and loudness tools on a display of its own: a take
# with a 1 kHz and a 5 kHz tone on its one sound track is opened in the
# editor and Ctrl+Alt+A opens "Ton-Werkstatt". The lane's view picker is set
# to "Spektrogramm" (the lane fills with the spectrum's colours), the pointer
# hovers over it, "Spektrale Auswahl" is switched on and a box is dragged;
# "Spur normalisieren" → "Peak auf −1 dBTP" then sets the track's clip gain,
# and in the effect panel's "Raumton und Sync" "+1 Frame" delays the track.
# The autosaved project holds the box, the clip gain and the delay. Leaves
# build/audio-tools-{spectrum,hover,box,normalised,sync}.png.
failure_shot=audio-tools-failure.png
source "$(dirname "$0")/display_profile.sh"

videos="$home/Aufnahmen"
package="$videos/Ton.btlive"
mkdir -p "$package"
ffmpeg -nostdin -loglevel error -y -f lavfi -i "color=gray:s=320x180:r=10:d=4" \
  -f lavfi -i "aevalsrc=0.3*sin(2*PI*1000*t)+0.3*sin(2*PI*5000*t):s=48000:d=4" \
  -map 0:v -map 1:a -c:v libx264 -preset ultrafast -pix_fmt yuv420p -c:a aac -shortest \
  "$package/recording.mp4"
printf '{"recordingFolder": "%s"}\n' "$videos" >"$settings"

source "$(dirname "$0")/app_windows.sh"
source "$(dirname "$0")/screen_words.sh"
# The autosaved project's recording-0 edits answer the question in $1.
saved() {
  for file in $(find "$package" -name project.json); do
    python3 - "$file" "$1" 2>/dev/null <<'PY' && { echo "$file"; return 0; }
import json, sys
project = json.load(open(sys.argv[1]))
track = ((project.get("audioEdits") or {}).get("tracks") or {}).get("recording-0", {})
if sys.argv[2] == "box":
    boxes = track.get("spectralRegions") or []
    ok = len(boxes) == 1 and boxes[0]["gainDB"] == -24 and 0 < boxes[0]["low"] < boxes[0]["high"]
elif sys.argv[2] == "sync":
    # One frame: 100 ms of the 10 fps take, less at a finer preview rate.
    ok = 0 < (track.get("syncMilliseconds") or 0) <= 100
else:
    ok = track.get("clipGainDB") is not None and 0.5 < track["clipGainDB"] < 4
sys.exit(0 if ok else 1)
PY
  done
  return 0
}

source "$(dirname "$0")/workshop_window.sh"
open_package_in_editor
open_workshop

# The one row: its header from 24 points in, its lane from 164 points in, the
# effects panel (302 points with its spacing) to its right.
lane_left=$((X + 164))
lane_width=$((WIDTH - 188 - 302))
# The topmost screen row of the waveform colour in the lane's middle column.
shot() { import -window root "$home/shot.png"; }
colour_rows() {
  convert "$home/shot.png" -crop "1x$HEIGHT+$((lane_left + lane_width / 2))+$Y" txt:- \
    | grep -i "$1" | sed -E 's/^0,([0-9]+):.*/\1/'
}
waveform() { shot; colour_rows '#3FCF95' | head -1; return 0; }
middle=$(wait_for "Wellenform" waveform) || fail "Keine Wellenform gezeichnet"
# The lane is 86 points high; the waveform is drawn about its middle.
waveform_rows=$(colour_rows '#3FCF95')
first=$(echo "$waveform_rows" | head -1)
last=$(echo "$waveform_rows" | tail -1)
lane_top=$((Y + (first + last) / 2 - 43))

# The header beside the lane, from its top: the title, the view picker
# ("Spektrogramm" is its second entry), then the switch "Spektrale Auswahl".
xdotool mousemove $((X + 24 + 60)) $((lane_top + 31)) click 1
sleep 0.3
xdotool key Down Return
# The spectrum's palette (near black to pale yellow) replaces the waveform colour.
spectrum() { shot; [ -z "$(colour_rows '#3FCF95')" ] && echo yes; return 0; }
wait_for "Spektrogramm" spectrum >/dev/null || fail "Kein Spektrogramm"
cp "$home/shot.png" "$build/audio-tools-spectrum.png"
xdotool mousemove $((lane_left + lane_width / 2)) $((lane_top + 20))
sleep 0.5
import -window root "$build/audio-tools-hover.png"

# "Spektrale Auswahl" on, then a box over the upper half of the lane's first half.
xdotool mousemove $((X + 24 + 20)) $((lane_top + 60)) click 1
from_x=$((lane_left + lane_width / 10))
to_x=$((lane_left + lane_width / 2))
xdotool mousemove "$from_x" $((lane_top + 10)) mousedown 1
for step in 1 2 3 4 5; do
  xdotool mousemove $((from_x + (to_x - from_x) * step / 5)) $((lane_top + 10 + 6 * step))
done
xdotool mouseup 1
wait_for "Box gesichert" saved box >/dev/null || {
  find "$package" -name project.json -exec cat {} \;
  fail "Die spektrale Auswahl wurde nicht gesichert"
}
import -window root "$build/audio-tools-box.png"

# "Spur normalisieren" → "Peak auf −1 dBTP", at the right of the loudness row
# near the window's foot, left of the effects panel: about +2 dB for a peak
# near −3 dBTP.
xdotool mousemove $((X + WIDTH - 302 - 83)) $((Y + HEIGHT - 101)) click 1
sleep 0.3
xdotool key Down Return
wait_for "Normalisiert" saved gain >/dev/null || {
  find "$package" -name project.json -exec cat {} \;
  fail "Die Spur wurde nicht normalisiert"
}
import -window root "$build/audio-tools-normalised.png"

# The panel's section "Raumton und Sync" opened; of its steps (−10 ms and
# +10 ms over −1 Frame and +1 Frame) the last "Frame" read is "+1 Frame".
# Words are read in the panel's upper part alone: the whole window reads slowly.
X=$((X + WIDTH - 320)) WIDTH=320 HEIGHT=$((HEIGHT * 2 / 3))
click_word "Raumton"
click_word "Frame"
import -window root "$build/audio-tools-sync.png"
wait_for "Versatz gesichert" saved sync >/dev/null || {
  find "$package" -name project.json -exec cat {} \;
  fail "Der Sync-Versatz wurde nicht gesichert"
}
echo "Bildschirmfotos: $build/audio-tools-{spectrum,hover,box,normalised,sync}.png"
