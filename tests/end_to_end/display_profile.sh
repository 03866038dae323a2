# Sourced by the end-to-end scripts that run on a display of their own:
# takes the application and the build folder, makes a private home for one
# run (settings, data and runtime folders) and the display, and removes
# both with a still running $pid at exit. fail() saves the screen to
# build/$failure_shot, which the caller names first.
set -euo pipefail
app=$(realpath "$1")
build=$2

home=$(mktemp -d /tmp/brisktallow-display.XXXXXX)
chmod 700 "$home"
source "$(dirname "${BASH_SOURCE[0]}")/pinned_app.sh"
xvfb= openbox= bus= pid= sink_module=
cleanup() {
  for p in $pid $openbox $bus $xvfb; do kill -TERM "$p" 2>/dev/null || true; done
  for p in $pid $openbox $bus $xvfb; do timeout 5 tail --pid="$p" -f /dev/null 2>/dev/null || kill -KILL "$p" 2>/dev/null || true; done
  [ -n "$sink_module" ] && pactl unload-module "$sink_module" 2>/dev/null || true
  rm -rf "$home"
}
trap cleanup EXIT
fail() { echo "$1"; import -window root "$build/$failure_shot" 2>/dev/null || true; tail -n 40 "$home/err.log" 2>/dev/null; exit 1; }

source "$(dirname "${BASH_SOURCE[0]}")/private_display.sh"
source "$(dirname "${BASH_SOURCE[0]}")/private_sink.sh"
export QT_QPA_PLATFORM=xcb BRISKTALLOW_TEST_HARNESS=1
export XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" XDG_RUNTIME_DIR="$home/runtime"
mkdir -p "$XDG_RUNTIME_DIR" "$XDG_CONFIG_HOME/BRISKTALLOW Vido" && chmod 700 "$XDG_RUNTIME_DIR"
settings="$XDG_CONFIG_HOME/BRISKTALLOW Vido/settings.json"
