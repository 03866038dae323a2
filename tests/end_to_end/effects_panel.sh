# Sourced after open_workshop (workshop_window.sh): finds the workshop's
# "Effekte" panel, 292 points wide, 16 from the window's right edge, its top
# where its raised fill begins in its middle column. Sets panel_left,
# panel_right and top in screen pixels and leaves the screenshot in
# $home/shot.png.

# Whether the autosaved project answers the Python expression $1 over
# `edits` (its audio edits), `chain` (the first sound track's effects) and
# `master`; prints the file.
project_holds() {
  for file in $(find "$package" -name project.json); do
    python3 - "$file" "$1" 2>/dev/null <<'PY' && { echo "$file"; return 0; }
import json, sys
edits = json.load(open(sys.argv[1])).get("audioEdits") or {}
track = (edits.get("tracks") or {}).get("recording-0") or {}
chain = track.get("effects") or []
master = edits.get("master") or []
sys.exit(0 if eval(sys.argv[2]) else 1)
PY
  done
  return 0
}

panel_right=$((X + WIDTH - 16))
panel_left=$((panel_right - 292))
panel_top() {
  import -window root "$home/shot.png"
  convert "$home/shot.png" -crop "1x$HEIGHT+$((panel_left + 146))+$Y" txt:- \
    | grep -i '#15151B' | head -1 | sed -E 's/^0,([0-9]+):.*/\1/'
  return 0
}
top=$(wait_for "Effekte" panel_top) || fail "Kein Effekte-Panel"
top=$((Y + top))

# "Effekt hinzufügen" at the header's right end: its menu lists the kinds,
# the equaliser first; adds the kind $1 places down the list.
add_effect() {
  xdotool mousemove $((panel_right - 40)) $((top + 22)) click 1
  sleep 0.5
  for _ in $(seq 1 "$1"); do xdotool key Down; done
  xdotool key Return
}
