#!/usr/bin/env bash
# The audio tab on a display of its own: a take with speech is opened in the
# editor, "Bearbeiten" and "Ton" are chosen in the inspector column,
# "Musik importieren …" is pressed and a sound file typed into the open panel. The music's title shows, the package holds a
# copy of the file, and the autosaved project has the new music bed at 22 %
# with ducking on. Leaves build/inspector-audio-tab.png and
# build/inspector-audio-music.png.
failure_shot=inspector-audio-failure.png
source "$(dirname "$0")/display_profile.sh"

# A take that speaks in two bursts, and a music file.
videos="$home/Aufnahmen"
package="$videos/Ton.btlive"
mkdir -p "$package" "$home/Musik"
ffmpeg -nostdin -loglevel error -y -f lavfi -i "color=red:s=320x180:r=10:d=3" -f lavfi \
  -i "aevalsrc='0.5*sin(2*PI*300*t)*(between(t,0.5,1.2)+between(t,1.8,2.5))':s=48000:d=3" \
  -c:v libx264 -preset ultrafast -pix_fmt yuv420p -c:a aac -shortest "$package/recording.mp4"
song="$home/Musik/Sommerwind.wav"
ffmpeg -nostdin -loglevel error -y -f lavfi -i "sine=frequency=660:sample_rate=48000:duration=4" "$song"
printf '{"recordingFolder": "%s"}\n' "$videos" >"$settings"

source "$(dirname "$0")/app_windows.sh"
# A visible window of the process besides the library and the editor.
other_window() {
  for w in $(xdotool search --onlyvisible --pid "$pid" --name '' 2>/dev/null); do
    [ "$w" = "$library" ] || [ "$w" = "${editor:-}" ] || [[ " $before " == *" $w "* ]] && continue
    echo "$w"
    return 0
  done
  return 0
}
# Types $1 into the open panel $2 and confirms it.
choose() {
  xdotool windowactivate --sync "$2" 2>/dev/null || true
  sleep 0.3
  xdotool type --delay 10 "$1"
  xdotool key Return
}

# The package through "Video öffnen …" (Ctrl+O in the library).
xdotool windowactivate --sync "$library" 2>/dev/null || true
sleep 0.3
xdotool key ctrl+o
panel=$(wait_for "Öffnen" window_named 'Video oder Projekt öffnen') || fail "Kein Öffnen-Fenster"
choose "$package" "$panel"
editor=$(wait_for "Editor" window_named 'BRISKTALLOW Vido – Editor') || fail "Kein Editorfenster erschienen"
xdotool windowactivate --sync "$editor" 2>/dev/null || true
sleep 2

# The group "Bearbeiten", then its tab "Ton", at the top of the inspector
# column by the window's right edge.
eval "$(xdotool getwindowgeometry --shell "$editor")"
xdotool mousemove $((X + WIDTH - 171)) $((Y + 85)) click 1
sleep 0.5
xdotool mousemove $((X + WIDTH - 162)) $((Y + 127)) click 1
sleep 1
import -window root "$build/inspector-audio-tab.png"

# "Musik importieren …" in the music section, below the three entry buttons.
before=$(xdotool search --onlyvisible --pid "$pid" --name '' 2>/dev/null | tr '\n' ' ')
xdotool mousemove $((X + WIDTH - 252)) $((Y + 365)) click 1
panel=$(wait_for "Musik importieren" other_window) || fail "Kein Fenster für die Musikdatei"
choose "$song" "$panel"

# The copy in the package, byte for byte.
copy=
for _ in $(seq 1 100); do
  running "Import"
  copy=$(find "$package" -maxdepth 1 -name 'music-*.wav' | head -n 1)
  [ -n "$copy" ] && break
  sleep 0.1
done
[ -n "$copy" ] || fail "Keine Musikkopie im Paket"
cmp -s "$song" "$copy" || fail "Die Kopie weicht von der Musikdatei ab"
[[ "$(basename "$copy")" =~ ^music-[0-9A-F]{8}-([0-9A-F]{4}-){3}[0-9A-F]{12}\.wav$ ]] || fail "Falscher Name: $copy"

# The autosave stores the music bed.
stored=
for _ in $(seq 1 200); do
  running "Sichern"
  for file in $(find "$package" -name project.json); do
    if python3 - "$file" "$(basename "$copy")" 2>/dev/null <<'EOF'
import json, sys
music = json.load(open(sys.argv[1])).get("music") or {}
project = json.load(open(sys.argv[1]))
ok = (project.get("inspectorTool") == "Ton" and music.get("filename") == sys.argv[2] and music.get("title") == "Sommerwind"
      and abs(music.get("volume", 0) - 0.22) < 1e-6 and music.get("ducking") is True
      and music.get("speechTrack") == 0 and len(music.get("speech", [])) > 0)
sys.exit(0 if ok else 1)
EOF
    then stored=$file; break; fi
  done
  [ -n "$stored" ] && break
  sleep 0.1
done
[ -n "$stored" ] || { find "$package" -name project.json -exec cat {} \; ; fail "Die Musik wurde nicht gesichert"; }
sleep 0.5
import -window root "$build/inspector-audio-music.png"
echo "Bildschirmfotos: $build/inspector-audio-tab.png $build/inspector-audio-music.png"
