# Sourced after app_windows.sh by the scripts that drive "Ton-Werkstatt".

# Opens the package $package in the editor through Ctrl+O; sets $editor.
open_package_in_editor() {
  xdotool windowactivate --sync "$library" 2>/dev/null || true
  xdotool key ctrl+o
  local panel
  panel=$(wait_for "Öffnen" window_named 'Video oder Projekt öffnen') || fail "Kein Öffnen-Fenster"
  xdotool windowactivate --sync "$panel" 2>/dev/null || true
  xdotool type --delay 10 "$package"
  xdotool key Return
  editor=$(wait_for "Editor" window_named 'BRISKTALLOW Vido – Editor') || fail "Kein Editorfenster erschienen"
  xdotool windowactivate --sync "$editor" 2>/dev/null || true
}

# Ctrl+Alt+A in the editor, the menu command "Ton-Werkstatt öffnen"; sets
# $workshop and its geometry in X, Y, WIDTH and HEIGHT.
open_workshop() {
  workshop=
  for _ in $(seq 1 10); do
    xdotool key ctrl+alt+a
    workshop=$(wait_for "Ton-Werkstatt" window_named 'Ton-Werkstatt') && break
  done
  [ -n "$workshop" ] || fail "Keine Ton-Werkstatt erschienen"
  xdotool windowactivate --sync "$workshop" 2>/dev/null || true
  eval "$(xdotool getwindowgeometry --shell "$workshop")"
}
