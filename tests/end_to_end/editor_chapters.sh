#!/usr/bin/env bash
# Opens a take with a transcript of twenty words, half a second apart, picks
# the inspector's "Ausgabe" group (its first tab is "Kapitel"), adds a
# chapter at the playhead, then drags the chapter's flag on the timeline to
# the right; after the autosave the package's project holds one marker on a
# later word. Leaves a screenshot build/editor-chapters.png.
source "$(dirname "$0")/fresh_profile.sh"
export BRISKTALLOW_TEST_HARNESS=1

red_take_library
ffmpeg -nostdin -loglevel error -y -f lavfi -i color=red:s=320x180:r=10:d=10 -c:v libx264 -preset ultrafast \
  -pix_fmt yuv420p "$videos/Rot.btlive/recording.mp4"
metadata="$videos/Rot.btlive/.metadata"
mkdir -p "$metadata"
word_id() { printf '0A1B2C3D-0000-4000-8000-%012d' "$1"; }
words=$(for i in $(seq 0 19); do
  printf '{"id":"%s","originalText":"Wort%d","sourceTime":%s,"duration":0.3}\n' "$(word_id "$i")" "$i" "$(awk -v i="$i" 'BEGIN { print i / 2 }')"
done | jq -s -c .)
jq -n -c --argjson words "$words" \
  '{schemaVersion: 28, inPoint: 0, zoomEnabled: true, clicks: [], zooms: [], transcript: $words, transcriptLanguage: "de"}' \
  >"$metadata/project.json"
shot="$build/editor-chapters.png"
open_red_take_in_editor "$shot"
[ "$X" -eq 0 ] && [ "$Y" -eq 0 ] || { echo "Editorfenster nicht oben links: $X,$Y"; exit 1; }
xdotool windowfocus --sync "$editor"

markers() { jq -c '[.chapters.markers[]?.wordID]' "$metadata/project.json" 2>/dev/null || echo '[]'; }
# Waits until the saved project's marker words are $1; false after 20 seconds.
wait_for_markers() {
  for _ in $(seq 1 100); do
    [ "$(markers)" = "$1" ] && return 0
    sleep 0.2
  done
  echo "Kapitelmarken $(markers) statt $1"
  return 1
}

xdotool mousemove $((X + 1293)) $((Y + 105)) click 1   # "Ausgabe": the tab "Kapitel"
sleep 0.8
# "Kapitel am Abspielkopf hinzufügen" stands below the generate button and
# the text that no language model is available.
xdotool mousemove $((X + 1100)) $((Y + 293)) click 1
wait_for_markers "[\"$(word_id 0)\"]" || { cat "$home/err.log"; exit 1; }

# The flag is the only thing in the accent colour (6D5BFF) below the stage.
accent_box() {
  import -window root "$shot"
  local found
  found=$(convert "$shot" -crop "$((WIDTH - 340))x$((HEIGHT / 2))+${X}+$((Y + HEIGHT / 2))" +repage \
    -fill black +opaque '#6D5BFF' -fill white -opaque '#6D5BFF' -format '%@' info: 2>/dev/null)
  [[ "$found" =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]] && [ "${BASH_REMATCH[1]}" -gt 0 ] || return 0
  echo $((X + BASH_REMATCH[3] + BASH_REMATCH[1] / 2)) $((Y + HEIGHT / 2 + BASH_REMATCH[4] + BASH_REMATCH[2] / 2))
}
flag=
for _ in $(seq 1 50); do
  flag=$(accent_box)
  [ -n "$flag" ] && break
  sleep 0.2
done
[ -n "$flag" ] || { echo "Keine Kapitelmarke auf der Zeitleiste"; exit 1; }
read -r fx fy <<<"$flag"
xdotool mousemove "$fx" "$fy" mousedown 1
sleep 0.2
for step in 1 2 3 4 5 6; do
  xdotool mousemove $((fx + 40 * step)) "$fy"
  sleep 0.1
done
xdotool mouseup 1

moved=
for _ in $(seq 1 100); do
  moved=$(markers)
  [ "$(jq 'length' <<<"$moved")" = 1 ] && [ "$moved" != "[\"$(word_id 0)\"]" ] && break
  sleep 0.2
done
import -window root "$shot"
[ "$(jq 'length' <<<"$moved")" = 1 ] && [ "$moved" != "[\"$(word_id 0)\"]" ] ||
  { echo "Die Kapitelmarke wurde nicht verschoben: $moved"; cat "$home/err.log"; exit 1; }

kill -TERM "$pid"
timeout 20 tail --pid="$pid" -f /dev/null || { echo "Die Anwendung endete nicht nach SIGTERM"; exit 1; }
pid=
echo "Kapitelmarke nach dem Ziehen: $moved; Bildschirmfoto: $shot"
