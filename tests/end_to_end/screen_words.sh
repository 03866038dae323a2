# Sourced by the end-to-end scripts that find buttons by their words:
# needs $home, $build and the window's X, Y, WIDTH and HEIGHT.

# The word $2 in the screenshot $1, inside the window at X, Y of WIDTH ×
# HEIGHT (the editor's after open_red_take_in_editor), read by the tesseract
# command line from the picture inverted and doubled (light text on dark
# reads badly): "x y left top" of the middle and the corner of its lowest
# sighting (its highest with $3 = first) on the screen, nothing when it is
# not there.
find_word() {
  convert "$1" -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage -negate -resize 200% "$home/find.png"
  OMP_THREAD_LIMIT=1 tesseract "$home/find.png" - --psm 11 tsv 2>/dev/null |
    awk -F'\t' -v w="$2" -v first="${3:-}" -v x="$X" -v y="$Y" '$12 == w && (first == "" || at == "") {
        at = int(x + ($7 + $9 / 2) / 2) " " int(y + ($8 + $10 / 2) / 2) " " int(x + $7 / 2) " " int(y + $8 / 2) }
      END { if (at != "") print at }'
}

# Looks for the word $1 on the screen for up to ten seconds (its highest
# sighting with $2 = first) and leaves find_word's answer in `word`; a miss
# leaves $build/missing-word.png and ends the run.
wait_for_word() {
  word=
  for _ in $(seq 1 20); do
    import -window root "$home/screen.png"
    word=$(find_word "$home/screen.png" "$1" "${2:-}")
    [ -n "$word" ] && return 0
    sleep 0.5
  done
  cp "$home/screen.png" "$build/missing-word.png"; echo "„$1“ nicht gefunden"; cat "$home/err.log"; exit 1
}

# Clicks the word $1 on the screen (see wait_for_word), then waits $2
# seconds (0.8 without).
click_word() {
  wait_for_word "$1" "${3:-}"
  local at=($word)
  xdotool mousemove "${at[0]}" "${at[1]}" click 1
  sleep "${2:-0.8}"
}
