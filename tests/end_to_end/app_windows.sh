# Sourced after display_profile.sh: starts the application ($app) with its
# output in the private home, waits for the library window ($library), and
# gives the waits on the application's windows.
"$app" >"$home/out.log" 2>"$home/err.log" &
pid=$!
library=$(timeout 60 xdotool search --sync --onlyvisible --pid "$pid" --name '^BRISKTALLOW Vido$' | head -n 1) \
  || fail "Kein Bibliotheksfenster erschienen"

running() {
  local state
  state=$(ps -o stat= -p "$pid" 2>/dev/null || true)
  [ -n "$state" ] && [ "${state:0:1}" != Z ] || { pid=; fail "Die Anwendung endete ($1)"; }
}
window_named() {
  for w in $(xdotool search --onlyvisible --pid "$pid" --name "$1" 2>/dev/null); do
    [ "$(xdotool getwindowname "$w" 2>/dev/null)" = "$1" ] && { echo "$w"; return 0; }
  done
  return 0
}
# The first answer of the command after $2 within 15 seconds, while the
# application runs ($1 says for what).
wait_for() {
  local what=$1 found=
  shift
  for _ in $(seq 1 150); do
    running "$what"
    found=$("$@")
    [ -n "$found" ] && { echo "$found"; return 0; }
    sleep 0.1
  done
  return 1
}
