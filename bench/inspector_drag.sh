#!/usr/bin/env bash
# The pointer tab's slider drags on the real session, player and stage
# (offscreen), with a private PulseAudio server so that the player opens its
# sound for every new item, as in the application (see inspector_drag.cpp).
# The 10 and 60 min takes are made once in ~/.cache/brisktallow-bench.
#   bench/inspector_drag.sh [build folder]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="${1:-$root/build}"
tool="$build/bench/bench_inspector_drag"
BUILD_DIR="$build" "$root/scripts/build" --target bench_inspector_drag
work=$(mktemp -d "${TMPDIR:-/tmp}/brisktallow-bench.XXXXXX")
mkdir -p "$work/pulse" "$work/pulse-state"
cat >"$work/pulse.pa" <<PA
load-module module-native-protocol-unix auth-anonymous=1 socket=$work/pulse/native
load-module module-null-sink sink_name=bench_null rate=48000
set-default-sink bench_null
PA
PULSE_RUNTIME_PATH="$work/pulse" PULSE_STATE_PATH="$work/pulse-state" \
  pulseaudio -n --daemonize=no --exit-idle-time=-1 --disallow-exit --use-pid-file=no --system=false \
  -F "$work/pulse.pa" >"$work/pulse.log" 2>&1 &
pulse=$!
trap 'kill "$pulse" 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 1 50); do [ -S "$work/pulse/native" ] && break; sleep 0.1; done
[ -S "$work/pulse/native" ] || { echo "PulseAudio startete nicht:"; cat "$work/pulse.log"; exit 1; }
PULSE_SERVER="unix:$work/pulse/native" QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$work" "$tool" "${@:2}"
