# Sourced by the end-to-end scripts: takes the application and the build
# folder, makes a private home for one run (settings, data and runtime
# folders) that is removed at exit together with a still running $pid.
# Each script gets a display, session bus and sound sink of its own, so that
# scripts run side by side; those that record the test command's display
# and sound in real time set $shared_session first and use them.
set -euo pipefail
app=$(realpath "$1")
build=$2
[ -n "${DISPLAY:-}" ] || { echo "DISPLAY fehlt"; exit 1; }

home=$(mktemp -d /tmp/brisktallow-e2e.XXXXXX)
chmod 700 "$home"
source "$(dirname "${BASH_SOURCE[0]}")/pinned_app.sh"
pid= xvfb= bus= sink_module=
cleanup() {
  [ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null || true
  for p in $bus $xvfb; do kill -TERM "$p" 2>/dev/null || true; done
  [ -n "$sink_module" ] && pactl unload-module "$sink_module" 2>/dev/null || true
  rm -rf "$home"
}
trap cleanup EXIT
# Until the script defines its own.
declare -F fail >/dev/null || fail() { echo "$1"; exit 1; }
if [ -z "${shared_session:-}" ]; then
  bare_display=1
  source "$(dirname "${BASH_SOURCE[0]}")/private_display.sh"
  source "$(dirname "${BASH_SOURCE[0]}")/private_sink.sh"
fi

export QT_QPA_PLATFORM=xcb
export XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" XDG_RUNTIME_DIR="$home/runtime"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

# Runs the command $2… until it succeeds, for at most $1 seconds by the clock:
# on a busy machine each screenshot or window search takes its time, so a
# count of tries says little. False when it never succeeded.
wait_until() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.1
  done
}

# The private settings' recording folder, holding one red take "Rot".
red_take_library() {
  videos="$home/Aufnahmen"
  mkdir -p "$videos/Rot.btlive" "$XDG_CONFIG_HOME/BRISKTALLOW Vido"
  ffmpeg -nostdin -loglevel error -y -f lavfi -i color=red:s=320x180:r=10:d=2 -c:v libx264 -preset ultrafast \
    -pix_fmt yuv420p "$videos/Rot.btlive/recording.mp4"
  printf '{"recordingFolder": "%s"}\n' "$videos" >"$XDG_CONFIG_HOME/BRISKTALLOW Vido/settings.json"
}

# Waits until the pixel ($1, $2) of the screen turns red, saving the
# screenshots to $3; false after 20 seconds.
wait_for_red() {
  local pixel=
  for _ in $(seq 1 100); do
    import -window root "$3"
    pixel=$(convert "$3" -format "%[fx:int(255*p{$1,$2}.r)] %[fx:int(255*p{$1,$2}.g)]" info:)
    if [ "${pixel%% *}" -gt 200 ] && [ "${pixel##* }" -lt 60 ]; then return 0; fi
    sleep 0.2
  done
  echo "Pixel ($1, $2): $pixel"
  return 1
}

# The stage's red picture in the screenshot $1: the bounding box of the red
# in the editor's upper part (above the timeline's red video row), as
# "width height left top" in screen pixels; "0 0 0 0" without one.
red_picture_box() {
  local box
  box=$(convert "$1" -crop "${WIDTH}x$((HEIGHT * 13 / 20))+${X}+${Y}" +repage -fuzz 12% \
    -fill black +opaque red -fill white -opaque red -format '%@' info: 2>/dev/null)
  [[ "$box" =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]] || { echo "0 0 0 0"; return; }
  echo "${BASH_REMATCH[1]} ${BASH_REMATCH[2]} $((X + BASH_REMATCH[3])) $((Y + BASH_REMATCH[4]))"
}

# Starts the application on the red take's library, double-clicks the take's
# tile and waits until the editor window shows it, screenshots going to $1.
# Leaves pid, library and editor set and the editor's geometry in X, Y,
# WIDTH and HEIGHT.
open_red_take_in_editor() {
  "$app" >"$home/out.log" 2>"$home/err.log" &
  pid=$!
  if ! library=$(timeout 60 xdotool search --sync --onlyvisible --pid "$pid" --name '^BRISKTALLOW Vido$'); then
    echo "Kein Bibliotheksfenster erschienen"; cat "$home/err.log"; exit 1
  fi
  eval "$(xdotool getwindowgeometry --shell "$library")"

  # The tile's poster turns red once its thumbnail is drawn: then it is there to be clicked.
  tileX=$((X + 269 + 60)) tileY=$((Y + 90 + 40))
  wait_for_red "$tileX" "$tileY" "$1" || { echo "Keine Kachel sichtbar"; exit 1; }

  xdotool mousemove "$tileX" "$tileY" click --repeat 2 --delay 80 1
  # xdotool's name search also matches the library here: pick by the full title.
  editor=
  for _ in $(seq 1 100); do
    for window in $(xdotool search --onlyvisible --pid "$pid" --name 'Editor' 2>/dev/null); do
      [ "$(xdotool getwindowname "$window")" = "BRISKTALLOW Vido – Editor" ] && editor=$window
    done
    [ -n "$editor" ] && break
    sleep 0.2
  done
  [ -n "$editor" ] || { echo "Kein Editorfenster erschienen"; cat "$home/err.log"; exit 1; }
  eval "$(xdotool getwindowgeometry --shell "$editor")"
  [ "$WIDTH" -ge 1100 ] && [ "$HEIGHT" -ge 700 ] || { echo "Editorfenster zu klein: ${WIDTH}x${HEIGHT}"; exit 1; }

  # Once the take is open the stage (canvas, 10 10 13, or the take's red
  # where the video lies) stands where the empty state's card (surface,
  # 16 16 20) was: sampled in the window's centre.
  cx=$((X + WIDTH / 2)) cy=$((Y + HEIGHT / 3))
  opened=0
  for _ in $(seq 1 100); do
    import -window root "$1"
    pixel=$(convert "$1" -format "%[fx:int(255*p{$cx,$cy}.r)] %[fx:int(255*p{$cx,$cy}.b)]" info:)
    if [ "$pixel" = "10 13" ] || { [ "${pixel%% *}" -gt 200 ] && [ "${pixel##* }" -lt 60 ]; }; then opened=1; break; fi
    sleep 0.2
  done
  [ "$opened" -eq 1 ] || { echo "Die Aufnahme ist nicht geöffnet (Pixel: $pixel)"; cat "$home/err.log"; exit 1; }
}

# Starts the application with its standard output going to $1 (default
# out.log of the home) and waits for its library window ($library).
launch() {
  "$app" >"${1:-$home/out.log}" 2>"$home/err.log" &
  pid=$!
  library=$(timeout 60 xdotool search --sync --onlyvisible --pid "$pid" --name '^BRISKTALLOW Vido$' | head -n 1) \
    || fail "Kein Bibliotheksfenster erschienen"
}
# Ends the application through the quit decision (SIGTERM).
quit_app() {
  kill -TERM "$pid"
  timeout 20 tail --pid="$pid" -f /dev/null || fail "Die Anwendung endete nicht nach SIGTERM"
  wait "$pid" || true
  pid=
}
# The visible window of the process named like $1 that is not the library
# window ($library); with $2, only one narrower than that (an alert); looks $3 times
# (default 100, 0.1 s apart).
other_window() {
  local X Y WIDTH HEIGHT SCREEN WINDOW
  for _ in $(seq 1 "${3:-100}"); do
    for w in $(xdotool search --onlyvisible --pid "$pid" --name "$1" 2>/dev/null); do
      [ "$w" != "$library" ] || continue
      eval "$(xdotool getwindowgeometry --shell "$w")"
      [ -z "${2:-}" ] || [ "$WIDTH" -lt "$2" ] || continue
      echo "$w"
      return 0
    done
    sleep 0.1
  done
  return 1
}
# Presses the default button of the alert window $1: a click into the alert
# makes it the active window (there is no window manager), then Return.
press_default() {
  local X Y WIDTH HEIGHT SCREEN WINDOW
  eval "$(xdotool getwindowgeometry --shell "$1")"
  xdotool mousemove $((X + 8)) $((Y + 8)) click 1
  sleep 0.5
  xdotool key Return
}
# The diagnostic reports kept in $diagnostics, once there is one (waited for
# up to 20 seconds); nothing when none came.
kept_reports() {
  local found=
  for _ in $(seq 1 200); do
    found=$(ls "$diagnostics" 2>/dev/null | grep -E '^[0-9]+-[0-9A-F-]{36}\.json$' || true)
    [ -n "$found" ] && break
    sleep 0.1
  done
  echo "$found"
}
# Waits for the report offer over the library window, saves a screenshot to
# $1 and answers it with the default, "Lokal behalten".
keep_offered_report() {
  local offer
  offer=$(other_window '^BRISKTALLOW Vido$' 700) || fail "Bericht nicht angeboten"
  sleep 0.5
  import -window root "$1"
  press_default "$offer"
}
source "$(dirname "${BASH_SOURCE[0]}")/screen_words.sh"

# The middle of the lowest primary button (white text on the accent colour,
# which tesseract cannot read) inside the window $1, as "x y" on the screen;
# nothing when the window shows none. Switches that are on share the colour
# but are smaller than a button.
accent_button() {
  local geometry
  geometry=$(xdotool getwindowgeometry --shell "$1")
  local WX WY WW WH
  WX=$(sed -n 's/^X=//p' <<<"$geometry") WY=$(sed -n 's/^Y=//p' <<<"$geometry")
  WW=$(sed -n 's/^WIDTH=//p' <<<"$geometry") WH=$(sed -n 's/^HEIGHT=//p' <<<"$geometry")
  import -window root "$home/accent.png"
  convert "$home/accent.png" -crop "${WW}x${WH}+${WX}+${WY}" +repage -fuzz 6% \
    -fill black +opaque '#6D5BFF' -fill white -opaque '#6D5BFF' -morphology Close Square:3 \
    -define connected-components:area-threshold=600 -define connected-components:verbose=true \
    -connected-components 4 null: 2>/dev/null |
    awk -v x="$WX" -v y="$WY" '/srgb\(255,255,255\)/ {
        split($2, g, /[x+]/); if (g[1] >= 60 && g[2] >= 20 && g[4] >= lowest) { lowest = g[4]; at = int(x + g[3] + g[1] / 2) " " int(y + g[4] + g[2] / 2) } }
      END { if (at != "") print at }'
}

# The id of the application's visible window whose title matches the pattern
# $1, waited for up to 20 seconds; nothing when it does not show. Searched
# again after a failed search: a window that goes during one (a menu closing)
# makes xdotool fail with BadWindow.
wait_for_window() {
  local window=
  for _ in $(seq 1 100); do
    window=$(xdotool search --onlyvisible --pid "$pid" --name "$1" 2>/dev/null | head -n 1 || true)
    [ -n "$window" ] && break
    sleep 0.2
  done
  echo "$window"
}
