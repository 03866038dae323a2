#!/usr/bin/env bash
# Opens a take, asks for a voiceover with the command "Sprachkommentar
# erstellen …", types two lines and generates them: after the
# autosave the project holds two clips whose CAF files ffprobe reads, and the
# timeline's voiceover row shows two blocks. Leaves screenshots of the sheet
# and of the lane.
# Recorded in real time from the test command's display and sound.
shared_session=1
source "$(dirname "$0")/fresh_profile.sh"
export BRISKTALLOW_TEST_HARNESS=1

red_take_library
ffmpeg -nostdin -loglevel error -y -f lavfi -i color=red:s=320x180:r=10:d=20 -c:v libx264 -preset ultrafast \
  -pix_fmt yuv420p "$videos/Rot.btlive/recording.mp4"
metadata="$videos/Rot.btlive/.metadata"
mkdir -p "$metadata"
echo '{"schemaVersion":28,"inPoint":0,"zoomEnabled":true,"clicks":[],"zooms":[]}' >"$metadata/project.json"
shot="$build/voiceover-sheet.png"
open_red_take_in_editor "$shot"

# The command "Sprachkommentar erstellen …" of "Bearbeiten → Ton", reached
# through the command palette (the same command the menu item runs).
xdotool windowactivate --sync "$editor" 2>/dev/null || xdotool windowfocus --sync "$editor"
xdotool key ctrl+k
sleep 1
xdotool type --delay 60 "Sprachkommentar erstellen"
sleep 0.5
xdotool key Return
sheet=
for _ in $(seq 1 100); do
  sheet=$(xdotool search --onlyvisible --pid "$pid" --name '^Voiceover erstellen$' 2>/dev/null | head -1)
  [ -n "$sheet" ] && break
  sleep 0.2
done
[ -n "$sheet" ] || { import -window root "$shot"; echo "Das Voiceover-Blatt erschien nicht"; cat "$home/err.log"; exit 1; }

# The script editor has the focus: two lines, then Tab to the language
# picker, which leaves Return to the default button "Erzeugen".
xdotool type --delay 20 'Hallo zusammen.'
xdotool key Return
xdotool type --delay 20 'Das ist ein Test.'
sleep 0.5
import -window root "$shot"
xdotool key Tab Return

clips=0
for _ in $(seq 1 150); do
  clips=$(python3 -c 'import json, sys; print(len(json.load(open(sys.argv[1])).get("voiceovers", [])))' \
    "$metadata/project.json" 2>/dev/null || echo 0)
  [ "$clips" = 2 ] && break
  sleep 0.2
done
[ "$clips" = 2 ] || { import -window root "$shot"; echo "Das Projekt hält $clips statt 2 Voiceover"; cat "$home/err.log"; exit 1; }

for audio in $(python3 -c 'import json, sys; [print(c["audioID"]) for c in json.load(open(sys.argv[1]))["voiceovers"]]' \
  "$metadata/project.json"); do
  file="$videos/Rot.btlive/voiceover/$audio.caf"
  codec=$(ffprobe -v error -select_streams a:0 -show_entries stream=codec_name,sample_rate -of csv=p=0 "$file")
  [ "$codec" = "pcm_s16le,22050" ] || { echo "$file: $codec"; exit 1; }
done

# The two blocks on the voiceover row, in the success colour (3FCF95 at 75 %
# over 18181E): two separate boxes of it below the stage.
lane="$build/voiceover-lane.png"
blocks=0
for _ in $(seq 1 50); do
  import -window root "$lane"
  blocks=$(convert "$lane" -crop "${WIDTH}x$((HEIGHT / 2))+${X}+$((Y + HEIGHT / 2))" +repage -fuzz 8% \
    -fill black +opaque '#35A177' -fill white -opaque '#35A177' -morphology Erode Square:1 \
    -define connected-components:area-threshold=40 -define connected-components:verbose=true \
    -connected-components 4 null: 2>/dev/null | grep -c 'srgb(255,255,255)' || true)
  [ "$blocks" -ge 2 ] && break
  sleep 0.2
done
[ "$blocks" -ge 2 ] || { echo "Auf der Zeitleiste stehen $blocks statt 2 Voiceover-Blöcke"; exit 1; }

kill -TERM "$pid"
timeout 20 tail --pid="$pid" -f /dev/null || { echo "Die Anwendung endete nicht nach SIGTERM"; exit 1; }
pid=
echo "Zwei Voiceover erzeugt; Bildschirmfotos: $shot, $lane"
