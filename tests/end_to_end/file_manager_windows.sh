# Sourced by the end-to-end scripts that reveal files: starts the stand-in
# file manager ($file_manager, recording into $home/shown.txt; its id in
# $manager) and defines the lookups of the application's windows by title
# ($pid) and a key press that reaches the server whole.
"$file_manager" "$home/shown.txt" >"$home/manager.log" 2>&1 &
manager=$!
for _ in $(seq 1 50); do grep -q ready "$home/manager.log" 2>/dev/null && break; sleep 0.1; done
grep -q ready "$home/manager.log" || fail "Der Ersatz-Dateimanager startete nicht: $(cat "$home/manager.log")"

# A visible window of the process titled exactly $1, or nothing.
window_named() {
  for w in $(xdotool search --onlyvisible --pid "$pid" --name "$1" 2>/dev/null); do
    [ "$(xdotool getwindowname "$w" 2>/dev/null)" = "$1" ] && { echo "$w"; return 0; }
  done
  return 0
}
# Waits up to $2 seconds for the window titled $1.
wait_window() {
  local found=
  for _ in $(seq 1 $(($2 * 5))); do
    found=$(window_named "$1")
    [ -n "$found" ] && { echo "$found"; return 0; }
    sleep 0.2
  done
  return 1
}

# Presses $2 in window $1 through XTEST, so the release reaches the server too:
# with --window, xdotool sends the release to a window that the press may have
# closed, fails, and leaves the key held down to auto-repeat into later windows.
press_in() {
  xdotool windowactivate --sync "$1" 2>/dev/null || true
  xdotool key --clearmodifiers "$2"
}
