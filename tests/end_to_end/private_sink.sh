# Sourced by the end-to-end scripts: a null sink of their own on the test
# sound server, made the application's output through PULSE_SINK, so its
# sounds reach neither the suites that listen on the shared sink nor another
# script running at the same time. Sets $sink_module for the caller's cleanup.
sink_module=
if [ -n "${PULSE_SERVER:-}" ]; then
  export PULSE_SINK="vido_e2e_$$"
  sink_module=$(pactl load-module module-null-sink sink_name="$PULSE_SINK" rate=48000) || fail "Keine eigene Senke"
fi
