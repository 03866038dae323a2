# Sourced by the benchmarks that run on a private display: starts Xvfb with
# a screen of $screen (1920x1200 unless set) and a scratch folder in $work,
# both gone on exit; `on_display` runs a command there.
work=$(mktemp -d "${TMPDIR:-/tmp}/brisktallow-bench.XXXXXX")
n=$((200 + RANDOM % 700))
while [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
Xvfb ":$n" -screen 0 "${screen:-1920x1200}x24" -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 1 50); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done
mkdir -m 700 "$work/runtime"

on_display() {
  DISPLAY=":$n" QT_QPA_PLATFORM=xcb XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime" "$@"
}
