#!/usr/bin/env bash
# Opens a take whose project holds one click zoom from 2 to 5 s, clicks the
# zoom's block on the timeline and drags its end handle one second to the
# right; after the autosave the package's project holds the longer zoom.
# Leaves a screenshot of the editor.
source "$(dirname "$0")/fresh_profile.sh"
export BRISKTALLOW_TEST_HARNESS=1

red_take_library
ffmpeg -nostdin -loglevel error -y -f lavfi -i color=red:s=320x180:r=10:d=10 -c:v libx264 -preset ultrafast \
  -pix_fmt yuv420p "$videos/Rot.btlive/recording.mp4"
metadata="$videos/Rot.btlive/.metadata"
mkdir -p "$metadata"
cat >"$metadata/project.json" <<'JSON'
{"schemaVersion":28,"inPoint":0,"zoomEnabled":true,"clicks":[],"zooms":[{"id":"0A1B2C3D-0000-4000-8000-000000000001","start":2,"duration":3,"x":0.5,"y":0.5,"magnification":1.65,"enabled":true,"source":"click"}]}
JSON
shot="$build/editor-lanes.png"
open_red_take_in_editor "$shot"

# The zoom's block is the only thing in the accent colour (6D5BFF) below the
# stage: its bounding box, found by ImageMagick itself (listing every pixel
# as text took half a minute on a busy machine).
accent_box() {
  import -window root "$shot"
  local found
  found=$(convert "$shot" -crop "${WIDTH}x$((HEIGHT / 2))+${X}+$((Y + HEIGHT / 2))" +repage \
    -fill black +opaque '#6D5BFF' -fill white -opaque '#6D5BFF' -format '%@' info: 2>/dev/null)
  [[ "$found" =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]] && [ "${BASH_REMATCH[1]}" -gt 0 ] || return 0
  local left=$((X + BASH_REMATCH[3])) top=$((Y + HEIGHT / 2 + BASH_REMATCH[4]))
  echo "$left" $((left + BASH_REMATCH[1] - 1)) "$top" $((top + BASH_REMATCH[2] - 1))
}
box=
for _ in $(seq 1 50); do
  box=$(accent_box)
  [ -n "$box" ] && break
  sleep 0.2
done
[ -n "$box" ] || { echo "Kein Zoom-Block auf der Zeitleiste"; exit 1; }
read -r left right top bottom <<<"$box"
middle=$(((top + bottom) / 2))
xdotool mousemove $(((left + right) / 2)) "$middle" click 1
sleep 0.5

# Three seconds of zoom span the block: one more second is a third of it.
second=$(((right - left + 1) / 3))
handle=$((right - 3))
xdotool mousemove "$handle" "$middle" mousedown 1
sleep 0.2
for step in 1 2 3 4; do
  xdotool mousemove $((handle + second * step / 4)) "$middle"
  sleep 0.1
done
xdotool mouseup 1

duration=
for _ in $(seq 1 100); do
  duration=$(python3 -c 'import json, sys; print(json.load(open(sys.argv[1]))["zooms"][0]["duration"])' \
    "$metadata/project.json" 2>/dev/null || true)
  python3 -c 'import sys; sys.exit(0 if abs(float(sys.argv[1]) - 4) < 0.25 else 1)' "${duration:-0}" 2>/dev/null && break
  sleep 0.2
done
import -window root "$shot"
python3 -c 'import sys; sys.exit(0 if abs(float(sys.argv[1]) - 4) < 0.25 else 1)' "${duration:-0}" ||
  { echo "Die Zoomdauer ist $duration statt etwa 4 s"; cat "$home/err.log"; exit 1; }

kill -TERM "$pid"
timeout 20 tail --pid="$pid" -f /dev/null || { echo "Die Anwendung endete nicht nach SIGTERM"; exit 1; }
pid=
echo "Zoomdauer nach dem Ziehen: $duration s; Bildschirmfoto: $shot"
