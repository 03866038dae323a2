# Sourced by the end-to-end scripts: takes the application and the build
# folder, makes a private home for one run (settings, data and runtime
# folders) that is removed at exit together with a still running $pid.
set -euo pipefail
app=$(realpath "$1")
build=$2
[ -n "${DISPLAY:-}" ] || { echo "DISPLAY fehlt"; exit 1; }

home=$(mktemp -d /tmp/brisktallow-e2e.XXXXXX)
chmod 700 "$home"
pid=
cleanup() {
  [ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null || true
  rm -rf "$home"
}
trap cleanup EXIT

export QT_QPA_PLATFORM=xcb
export XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" XDG_RUNTIME_DIR="$home/runtime"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
