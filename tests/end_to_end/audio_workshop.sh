#!/usr/bin/env bash
# The audio workshop on a display of its own: a take with a steady tone is
# opened in the editor, Ctrl+Alt+A opens "Ton-Werkstatt", a drag over the
# first lane from 1 s to 2 s selects, Backspace mutes the selection, and the
# autosaved project holds the muted region. Leaves build/audio-workshop-open.png
# and build/audio-workshop-muted.png.
failure_shot=audio-workshop-failure.png
source "$(dirname "$0")/display_profile.sh"

videos="$home/Aufnahmen"
package="$videos/Ton.btlive"
mkdir -p "$package"
ffmpeg -nostdin -loglevel error -y -f lavfi -i "color=gray:s=320x180:r=10:d=3" -f lavfi \
  -i "sine=frequency=1000:sample_rate=48000:duration=3" \
  -c:v libx264 -preset ultrafast -pix_fmt yuv420p -c:a aac -shortest "$package/recording.mp4"
printf '{"recordingFolder": "%s"}\n' "$videos" >"$settings"

source "$(dirname "$0")/app_windows.sh"
# The autosaved project holds a muted region of recording-0 within 1 … 2 s.
muted_region() {
  for file in $(find "$package" -name project.json); do
    python3 - "$file" 2>/dev/null <<'PY' && { echo "$file"; return 0; }
import json, sys
project = json.load(open(sys.argv[1]))
regions = ((project.get("audioEdits") or {}).get("tracks") or {}).get("recording-0", {}).get("regions", [])
sys.exit(0 if any(r.get("mute") and 0.8 < r["start"] < 1.2 and 1.8 < r["end"] < 2.2 for r in regions) else 1)
PY
  done
  return 0
}

# The package through "Video öffnen …" (Ctrl+O in the library).
xdotool windowactivate --sync "$library" 2>/dev/null || true
xdotool key ctrl+o
panel=$(wait_for "Öffnen" window_named 'Video oder Projekt öffnen') || fail "Kein Öffnen-Fenster"
xdotool windowactivate --sync "$panel" 2>/dev/null || true
xdotool type --delay 10 "$package"
xdotool key Return
editor=$(wait_for "Editor" window_named 'BRISKTALLOW Vido – Editor') || fail "Kein Editorfenster erschienen"
xdotool windowactivate --sync "$editor" 2>/dev/null || true

# Ctrl+Alt+A, the menu command "Ton-Werkstatt öffnen".
workshop=
for _ in $(seq 1 10); do
  xdotool key ctrl+alt+a
  workshop=$(wait_for "Ton-Werkstatt" window_named 'Ton-Werkstatt') && break
done
[ -n "$workshop" ] || fail "Keine Ton-Werkstatt erschienen"
xdotool windowactivate --sync "$workshop" 2>/dev/null || true

# The first lane: 164 points from the window's left edge to 24 from its right
# one; its middle is where the tone's waveform is drawn, once it is.
eval "$(xdotool getwindowgeometry --shell "$workshop")"
lane_left=$((X + 164))
lane_width=$((WIDTH - 188))
wave_middle() {
  import -window root "$home/shot.png"
  local rows
  rows=$(convert "$home/shot.png" -crop "1x$HEIGHT+$((lane_left + lane_width / 2))+$Y" txt:- \
    | grep -i '#3FCF95' | sed -E 's/^0,([0-9]+):.*/\1/')
  [ -n "$rows" ] && echo $(( ($(echo "$rows" | head -n 1) + $(echo "$rows" | tail -n 1)) / 2 ))
  return 0
}
middle=$(wait_for "Wellenform" wave_middle) || fail "Keine Wellenform gezeichnet"
cp "$home/shot.png" "$build/audio-workshop-open.png"
lane_y=$((Y + middle))

# A drag over it from a third to two thirds of its width: 1 … 2 s.
xdotool mousemove $((lane_left + lane_width / 3)) "$lane_y" mousedown 1
for step in 1 2 3 4 5; do
  xdotool mousemove $((lane_left + lane_width / 3 + lane_width * step / 15)) "$lane_y"
done
xdotool mouseup 1
xdotool key BackSpace
stored=$(wait_for "Sichern" muted_region) || {
  find "$package" -name project.json -exec cat {} \;
  fail "Der stumme Bereich wurde nicht gesichert"
}
import -window root "$build/audio-workshop-muted.png"
echo "Bildschirmfotos: $build/audio-workshop-open.png $build/audio-workshop-muted.png"
