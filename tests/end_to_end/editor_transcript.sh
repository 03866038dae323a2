#!/usr/bin/env bash
# A red take whose sound is an English sentence spoken by espeak-ng is opened
# from its library tile; Ctrl+F ("Transkript öffnen") shows the panel, where
# "Englisch (Vereinigte Staaten)" and "Transkribieren" recognise the words:
# chips appear and the autosaved transcript.json holds them. A click on the
# first chip and Backspace store a cut in project.json, which Ctrl+Z takes
# back; "Füllwörter prüfen" opens the review. Leaves build/editor-transcript.png,
# -fillers.png and, at two further window sizes, -small.png and -large.png.
source "$(dirname "$0")/fresh_profile.sh"
export BRISKTALLOW_TEST_HARNESS=1

red_take_library
espeak-ng -v en-us -s 140 -w "$home/speech.wav" "Hello and welcome to this short demo. Today we open the editor."
ffmpeg -nostdin -loglevel error -y -f lavfi -i color=red:s=320x180:r=10:d=8 -i "$home/speech.wav" \
  -filter_complex "[1:a]adelay=500|500,apad[a]" -map 0:v -map "[a]" -t 8 -c:v libx264 -preset ultrafast \
  -pix_fmt yuv420p -c:a aac "$videos/Rot.btlive/recording.mp4"
package="$videos/Rot.btlive"
shot="$build/editor-transcript.png"
open_red_take_in_editor "$shot"
xdotool windowfocus --sync "$editor"

# The autosaved file $1 of the package's metadata, read with jq; true once
# $2 answers true for it (a missing file answers nothing).
saved() { jq -e "$2" "$package/.metadata/$1" >/dev/null 2>&1; }
wait_saved() {
  for _ in $(seq 1 600); do
    saved "$1" "$2" && return 0
    sleep 0.2
  done
  echo "Nicht gesichert: $1 $2"; cat "$package/.metadata/$1" 2>/dev/null; return 1
}
# Whether the colour $2 (ImageMagick notation) shows in the box $1 (WxH+X+Y) of a fresh screenshot.
shows() {
  import -window root "$shot"
  [ "$(convert "$shot" -crop "$1" +repage -fuzz "${3:-4%}" -fill black +opaque "$2" -fill white -opaque "$2" \
    -format '%[fx:int(mean*w*h)]' info:)" -gt 0 ]
}
wait_shows() {
  for _ in $(seq 1 300); do
    shows "$@" && return 0
    sleep 0.2
  done
  return 1
}
wait_gone() {
  for _ in $(seq 1 300); do
    shows "$@" || return 0
    sleep 0.2
  done
  return 1
}

# The panel: 280 points at the window's left edge, below the toolbar; its
# rows lie where this display's fonts put them.
xdotool key ctrl+f
top=$Y
left=$((X + 12))
accent='#6D5BFF'
button="240x24+$((left + 8))+$((top + 320))"
picker="250x110+$left+$((top + 140))"
# Closed until opened: the section's toggle under the title; opened, it shows
# the accent button "Transkribieren".
xdotool mousemove $((left + 40)) $((top + 144)) click 1
wait_shows "$button" "$accent" || { echo "Die Spracherkennung öffnet sich nicht"; exit 1; }
# The language picker, below its label: its open list marks the chosen language in the accent
# and takes typed letters.
xdotool mousemove $((left + 120)) $((top + 200)) click 1
wait_shows "$picker" "$accent" || { echo "Die Sprachliste öffnet sich nicht"; exit 1; }
xdotool type --delay 40 "Englisch"
xdotool key Return
wait_gone "$picker" "$accent" || { echo "Die Sprachliste schließt sich nicht"; exit 1; }
xdotool mousemove $((left + 60)) $((top + 332)) click 1
wait_saved transcript.json '(.words // []) | length > 3' || exit 1
# The section closed again, the words start under the search field.
xdotool mousemove $((left + 40)) $((top + 144)) click 1
wait_gone "$button" "$accent" || { echo "Die Spracherkennung schließt sich nicht"; exit 1; }
cp "$shot" "$build/editor-transcript-words.png"

# The first chip, then Backspace: a cut over its time.
first_chip=300
words="260x40+$left+$((top + first_chip - 20))"
xdotool mousemove $((left + 8)) $((top + first_chip)) click 1
wait_shows "$words" "$accent" || { echo "Das Wort wurde nicht gewählt"; exit 1; }
xdotool key BackSpace
wait_saved project.json '(.cuts // []) | length > 0' || exit 1
import -window root "$shot"
# Undone in one step.
xdotool key ctrl+z
wait_saved project.json '(.cuts // []) | length == 0' || exit 1

# "Füllwörter prüfen", the first button of the panel's two-row bottom bar,
# 71 pixels above where the panel's surface ends.
import -window root "$shot"
surface=$(convert "$shot" -format "#%[hex:p{$((X + 6)),$((top + 200))}]" info:)
bottom=$(convert "$shot" -crop "1x$((HEIGHT - 200))+$((X + 6))+$((top + 200))" +repage txt:- |
  awk -v c="$surface" 'NR > 1 && !found && index($0, c) == 0 { print NR - 2; found = 1 }')
fillers_y=$((top + 200 + bottom - 71))
# The review takes the word list's place: the chips' accent-free row changes.
before=$(convert "$shot" -crop "$words" +repage -format '%#' info:)
xdotool mousemove $((left + 40)) "$fillers_y" click 1
for _ in $(seq 1 150); do
  import -window root "$shot"
  [ "$(convert "$shot" -crop "$words" +repage -format '%#' info:)" != "$before" ] && break
  sleep 0.2
done
[ "$(convert "$shot" -crop "$words" +repage -format '%#' info:)" != "$before" ] ||
  { echo "Die Füllwörter erscheinen nicht"; exit 1; }
cp "$shot" "$build/editor-transcript-fillers.png"

for size in "1100 700 small" "1600 1000 large"; do
  read -r w h name <<<"$size"
  xdotool windowsize --sync "$editor" "$w" "$h" 2>/dev/null || xdotool windowsize "$editor" "$w" "$h"
  for _ in $(seq 1 100); do
    eval "$(xdotool getwindowgeometry --shell "$editor")"
    [ "$WIDTH" = "$w" ] && [ "$HEIGHT" = "$h" ] && break
    sleep 0.1
  done
  import -window root "$build/editor-transcript-$name.png"
done
echo "Bildschirmfotos: $shot $build/editor-transcript-fillers.png $build/editor-transcript-small.png $build/editor-transcript-large.png"
