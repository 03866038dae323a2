#!/usr/bin/env bash
# The workshop's "Effekte" panel on a display of its own: a take with a tone
# on two sound tracks is opened in the editor and Ctrl+Alt+A opens
# "Ton-Werkstatt". The panel's add menu appends a "Kompressor" to the first
# track, a drag moves its "Schwellenwert", the preset menu saves the chain as
# "Meine Stimme" (settings.json holds it) and "Kette kopieren" puts it on the
# master (the autosaved project holds both chains). Leaves
# build/audio-effects-{open,compressor,master}.png.
failure_shot=audio-effects-failure.png
source "$(dirname "$0")/display_profile.sh"

videos="$home/Aufnahmen"
package="$videos/Effekte.btlive"
mkdir -p "$package"
ffmpeg -nostdin -loglevel error -y -f lavfi -i "color=gray:s=320x180:r=10:d=4" \
  -f lavfi -i "sine=frequency=300:sample_rate=48000:duration=4,volume=4" \
  -f lavfi -i "sine=frequency=700:sample_rate=48000:duration=4" \
  -map 0:v -map 1:a -map 2:a -c:v libx264 -preset ultrafast -pix_fmt yuv420p -c:a aac -shortest \
  "$package/recording.mp4"
printf '{"recordingFolder": "%s"}\n' "$videos" >"$settings"

source "$(dirname "$0")/app_windows.sh"
source "$(dirname "$0")/workshop_window.sh"
open_package_in_editor
open_workshop
source "$(dirname "$0")/effects_panel.sh"
cp "$home/shot.png" "$build/audio-effects-open.png"

# The second kind is "Kompressor".
add_effect 2
wait_for "Kompressor" project_holds 'len(chain) == 1 and chain[0]["kind"] == "compressor"' >/dev/null \
  || fail "Kein Kompressor in der Kette"

# "Schwellenwert": the row's first slider, 266 points below the panel's top
# and below the collapsed "Raumton und Sync" line (33 points with its gap);
# its knob at −18 dB sits three quarters along the track (24 … 254 points).
knob=$((panel_left + 24 + 230 * 54 / 72))
slider_y=$((top + 266 + 33))
xdotool mousemove "$knob" "$slider_y" mousedown 1
for step in 1 2 3 4 5 6; do
  xdotool mousemove $((knob - step * 15)) "$slider_y"
done
xdotool mouseup 1
wait_for "Schwellenwert" project_holds 'len(chain) == 1 and chain[0]["params"]["threshold"] < -25' >/dev/null \
  || fail "Der Schwellenwert wurde nicht gezogen"
import -window root "$build/audio-effects-compressor.png"

# "Effektvorgaben": its last entry saves the chain; the sheet takes the name.
xdotool mousemove $((panel_left + 89)) $((top + 98)) click 1
sleep 0.5
xdotool key Up Return
sheet=$(wait_for "Effektvorgabe" window_named 'Effektvorgabe') || fail "Kein Namensfenster"
xdotool windowactivate --sync "$sheet" 2>/dev/null || true
xdotool type --delay 20 "Meine Stimme"
xdotool key Return
preset_saved() {
  python3 - "$settings" <<'PY' && echo yes
import json, sys
presets = json.load(open(sys.argv[1])).get("audio-effect-presets") or []
sys.exit(0 if any(p["name"] == "Meine Stimme" and p["effects"][0]["kind"] == "compressor" for p in presets) else 1)
PY
  return 0
}
wait_for "Vorgabe" preset_saved >/dev/null || { cat "$settings"; fail "Die Vorgabe steht nicht in settings.json"; }

# "Kette kopieren": its last entry is "Master".
xdotool windowactivate --sync "$workshop" 2>/dev/null || true
xdotool mousemove $((panel_left + 205)) $((top + 98)) click 1
sleep 0.5
xdotool key Up Return
stored=$(wait_for "Master" project_holds 'len(master) == 1 and master[0]["kind"] == "compressor" and master[0]["id"] != chain[0]["id"] and len(chain) == 1') \
  || { find "$package" -name project.json -exec cat {} \; ; fail "Die Kette steht nicht auf dem Master"; }
echo "Beide Ketten in $stored"
import -window root "$build/audio-effects-master.png"
echo "Bildschirmfotos: $build/audio-effects-{open,compressor,master}.png"
