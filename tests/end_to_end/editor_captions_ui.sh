#!/usr/bin/env bash
# Opens an English take with a transcript: the timeline's "Untertitel" row
# shows its cues. Dragging the first cue's end handle to the right stores a
# "trailing" caption change; "Text" opens the "Untertitel" tab, where
# "Übersetzen oder aktualisieren" stores a Spanish translation (Apertium);
# "Untertitel exportieren …" SRT writes Rot_en.srt beside the package, read
# back with python3-srt. Each is checked in the autosaved project or on disk.
# Leaves a screenshot build/editor-captions-ui.png.
source "$(dirname "$0")/fresh_profile.sh"
export BRISKTALLOW_TEST_HARNESS=1

red_take_library
ffmpeg -nostdin -loglevel error -y -f lavfi -i color=red:s=320x180:r=10:d=10 -c:v libx264 -preset ultrafast \
  -pix_fmt yuv420p "$videos/Rot.btlive/recording.mp4"
metadata="$videos/Rot.btlive/.metadata"
mkdir -p "$metadata"
word_id() { printf '0A1B2C3D-0000-4000-8000-%012d' "$1"; }
# Two sentences, one word every 0.4 s from 1 s and from 6 s.
text=(Hello and welcome to this short demo. Today we open the editor.)
starts=(1 1.4 1.8 2.2 2.6 3 3.4 6 6.4 6.8 7.2 7.6)
words=$(for i in "${!text[@]}"; do
  printf '{"id":"%s","originalText":"%s","sourceTime":%s,"duration":0.3}\n' "$(word_id "$i")" "${text[$i]}" "${starts[$i]}"
done | jq -s -c .)
jq -n -c --argjson words "$words" \
  '{schemaVersion: 28, inPoint: 0, zoomEnabled: true, clicks: [], zooms: [], transcript: $words, transcriptLanguage: "en-US"}' \
  >"$metadata/project.json"
shot="$build/editor-captions-ui.png"
open_red_take_in_editor "$shot"
xdotool windowfocus --sync "$editor"

# A cue block is the lane's accent at 0.48 over the timeline's dark rows:
# the first such run of pixels in the lower half of the window.
block_box() {
  import -window root "$shot"
  local found
  found=$(convert "$shot" -crop "$((WIDTH - 340))x$((HEIGHT / 2))+${X}+$((Y + HEIGHT / 2))" +repage -fuzz 6% \
    -fill black +opaque '#423A8A' -fill white -opaque '#423A8A' -format '%@' info: 2>/dev/null)
  [[ "$found" =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]] && [ "${BASH_REMATCH[1]}" -gt 0 ] || return 0
  local left=$((X + BASH_REMATCH[3])) top=$((Y + HEIGHT / 2 + BASH_REMATCH[4]))
  echo "$left" $((left + BASH_REMATCH[1] - 1)) "$top" $((top + BASH_REMATCH[2] - 1))
}
box=
for _ in $(seq 1 50); do
  box=$(block_box)
  [ -n "$box" ] && break
  sleep 0.2
done
import -window root "$shot"
[ -n "$box" ] || { echo "Kein Untertitelblock auf der Zeitleiste"; exit 1; }
read -r left right top bottom <<<"$box"
middle=$(((top + bottom) / 2))
# The first block ends where a row above its handles and text leaves the block's colour.
row=$(convert "$shot" -crop "$((right - left + 1))x1+${left}+$((top + 3))" +repage -fuzz 6% \
  -fill black +opaque '#423A8A' -fill white -opaque '#423A8A' txt:-)
first_end=$(awk -F'[,:]' 'NR > 1 { if (!/#FFFFFF/) exit; last = $1 } END { print last }' <<<"$row")
handle=$((left + first_end - 2))

saved() { jq -c "$1" "$metadata/project.json" 2>/dev/null || echo null; }
# Waits until the saved project answers the jq filter $1 with true; false after 20 seconds.
wait_for_saved() {
  for _ in $(seq 1 100); do
    [ "$(saved "$1")" = true ] && return 0
    sleep 0.2
  done
  return 1
}

xdotool mousemove "$handle" "$middle" mousedown 1
sleep 0.2
for step in 1 2 3 4; do
  xdotool mousemove $((handle + 10 * step)) "$middle"
  sleep 0.1
done
xdotool mouseup 1
wait_for_saved '[.captionOverrides[]? | select(.kind == "trailing")] | length == 1' ||
  { echo "Keine Endkante gespeichert: $(saved .captionOverrides)"; cat "$home/err.log"; exit 1; }

# "Text" in the row above the timeline opens the "Untertitel" tab, whose
# "Übersetzen nach" offers "Spanisch" first; Apertium translates.
xdotool mousemove $((X + 468)) $((Y + 577)) click 1
sleep 1
xdotool mousemove $((X + 1189)) $((Y + 256)) click 1
wait_for_saved '[.captionTranslations[]?.language] | index("es") != null' ||
  { echo "Keine spanische Übersetzung gespeichert"; cat "$home/err.log"; exit 1; }

# The tab grew: its end, with "Untertitel exportieren …", is scrolled into view.
xdotool mousemove $((X + 1180)) $((Y + 400)) click --repeat 15 --delay 30 5
sleep 0.5
# Its menu's first entry is "SRT"; the save panel proposes "Rot_en.srt" beside the package.
xdotool mousemove $((X + 1115)) $((Y + 505)) click 1
sleep 0.5
xdotool key Down Return
panel=$(wait_for_window 'sichern')
[ -n "$panel" ] ||
  { echo "Kein Sichern-Dialog erschienen"; import -window root "$shot"; cat "$home/err.log"; exit 1; }
# The panel takes keys once it has drawn; its name field holds the focus.
sleep 1
xdotool windowactivate --sync "$panel" 2>/dev/null || true
xdotool key --clearmodifiers Return
srt_file="$videos/Rot_en.srt"
for _ in $(seq 1 100); do
  [ -s "$srt_file" ] && break
  sleep 0.2
done
import -window root "$shot"
[ -s "$srt_file" ] || { echo "Keine Datei $srt_file"; ls "$videos"; cat "$home/err.log"; exit 1; }
# Debian's Python holds python3-srt.
cues=$(/usr/bin/python3 -c 'import srt, sys; print(" | ".join(c.content.replace("\n", " ") for c in srt.parse(open(sys.argv[1]).read())))' "$srt_file")
[ "$cues" = "Hello and welcome to this short demo. | Today we open the editor." ] ||
  { echo "Unerwartete Untertitel: $cues"; exit 1; }

kill -TERM "$pid"
timeout 20 tail --pid="$pid" -f /dev/null || { echo "Die Anwendung endete nicht nach SIGTERM"; exit 1; }
pid=
echo "Endkante, spanische Übersetzung und $srt_file ($cues); Bildschirmfoto: $shot"
