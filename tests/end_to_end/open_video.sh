#!/usr/bin/env bash
# "Video öffnen …" through the real open panel, on a display of its own with
# openbox: opened from the library's button and with Ctrl+O, cancelled with
# Escape, a package chosen, a loose movie chosen, and the library window's
# close button pressed while the modal panel keeps it open. The application
# keeps running every time; a chosen file opens the editor window and lands
# among the recent projects.
# Leaves build/editor-open.png.
failure_shot=editor-open-failure.png
source "$(dirname "$0")/display_profile.sh"

# A red take as a package, a blue and a green loose movie.
movie() {
  ffmpeg -nostdin -loglevel error -y -f lavfi -i "color=$1:s=320x180:r=10:d=2" -c:v libx264 -preset ultrafast \
    -pix_fmt yuv420p "$2"
}
videos="$home/Aufnahmen"
mkdir -p "$videos/Rot.btlive" "$home/Filme"
movie red "$videos/Rot.btlive/recording.mp4"
movie blue "$home/Filme/Blau.mp4"
movie yellow "$home/Filme/Gelb.mp4"
printf '{"recordingFolder": "%s"}\n' "$videos" >"$settings"

"$app" >"$home/out.log" 2>"$home/err.log" &
pid=$!
library=$(timeout 60 xdotool search --sync --onlyvisible --pid "$pid" --name '^BRISKTALLOW Vido$' | head -n 1) \
  || fail "Kein Bibliotheksfenster erschienen"

# Alive and not a zombie that waits to be reaped.
running() {
  local state
  state=$(ps -o stat= -p "$pid" 2>/dev/null || true)
  if [ -z "$state" ] || [ "${state:0:1}" = Z ]; then
    local status=0
    wait "$pid" || status=$?
    pid=
    fail "Die Anwendung endete ($1, Status $status)"
  fi
}
# A visible window of the process titled exactly $1; the name is checked
# again, since a search while windows change may answer another one.
window_named() {
  for w in $(xdotool search --onlyvisible --pid "$pid" --name "$1" 2>/dev/null); do
    [ "$(xdotool getwindowname "$w" 2>/dev/null)" = "$1" ] && { echo "$w"; return 0; }
  done
  return 0
}

# Opens the panel with the library's button ($1 = button) or Ctrl+O.
open_panel() {
  xdotool windowactivate --sync "$library" 2>/dev/null || true
  sleep 0.3
  if [ "$1" = button ]; then
    local X Y WIDTH HEIGHT SCREEN WINDOW
    eval "$(xdotool getwindowgeometry --shell "$library")"
    # The sidebar's "Video öffnen …", above "Aufnahmeordner" at its foot.
    xdotool mousemove --window "$library" 60 $((HEIGHT - 73)) click 1
  else
    xdotool key ctrl+o
  fi
  for _ in $(seq 1 100); do
    running "$1"
    panel=$(window_named 'Video oder Projekt öffnen')
    [ -n "$panel" ] && return 0
    sleep 0.1
  done
  fail "Kein Öffnen-Fenster ($1)"
}
panel_closes() {
  for _ in $(seq 1 100); do
    running "$1"
    [ -z "$(window_named 'Video oder Projekt öffnen')" ] && return 0
    sleep 0.1
  done
  fail "Das Öffnen-Fenster blieb offen ($1)"
}
# Types the path into the panel's name field and confirms it.
choose() {
  xdotool windowactivate --sync "$panel" 2>/dev/null || true
  sleep 0.3
  xdotool type --delay 10 "$1"
  xdotool key Return
  panel_closes "$1"
}
cancel() {
  xdotool windowactivate --sync "$panel" 2>/dev/null || true
  sleep 0.3
  xdotool key Escape
  panel_closes "Escape"
}
# The editor window shows and the session remembers the document ($1: a
# package or a loose movie) as recent.
editor_holds() {
  for _ in $(seq 1 150); do
    running "nach $1"
    if [ -n "$(window_named 'BRISKTALLOW Vido – Editor')" ] && grep -qF "$1" "$settings"; then return 0; fi
    sleep 0.1
  done
  fail "Der Editor hält $1 nicht"
}
# Closes the window titled $1 as its title bar's close button does.
close_window() {
  xdotool windowactivate --sync "$(window_named "$1")" 2>/dev/null || true
  xdotool key --clearmodifiers alt+F4
  for _ in $(seq 1 50); do
    [ -z "$(window_named "$1")" ] && return 0
    sleep 0.1
  done
  fail "$1 schloss nicht"
}
no_editor() {
  sleep 1
  running "$1"
  [ -z "$(window_named 'BRISKTALLOW Vido – Editor')" ] || fail "Editor geöffnet trotz $1"
}

open_panel button
cancel
no_editor "Abbruch über die Schaltfläche"

open_panel shortcut
cancel
no_editor "Abbruch über Ctrl+O"

open_panel button
choose "$videos/Rot.btlive"
editor_holds "$videos/Rot.btlive"
sleep 0.5
import -window root "$build/editor-open.png"

open_panel shortcut
choose "$home/Filme/Blau.mp4"
editor_holds "$home/Filme/Blau.mp4"

# Closing the library window while the panel is open, with no other window
# left: the modal panel keeps it open, and the choice opens the editor.
close_window 'BRISKTALLOW Vido – Editor'
open_panel shortcut
# The close button at the right end of openbox's title bar.
left=$(xwininfo -id "$library" | sed -n 's/.*Absolute upper-left X: *//p')
top=$(xwininfo -id "$library" | sed -n 's/.*Absolute upper-left Y: *//p')
width=$(xwininfo -id "$library" | sed -n 's/.*Width: *//p')
xdotool mousemove $((left + width - 10)) $((top - 11)) click 1
sleep 1
running "Bibliothek geschlossen"
[ -n "$(window_named 'BRISKTALLOW Vido')" ] || fail "Die Bibliothek schloss hinter dem modalen Öffnen-Fenster"
choose "$home/Filme/Gelb.mp4"
editor_holds "$home/Filme/Gelb.mp4"

sleep 1
running "am Ende"
echo "Bildschirmfoto: $build/editor-open.png"
