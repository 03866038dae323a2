# Sourced by the end-to-end scripts that need a display of their own: starts
# Xvfb (1920 × 1080, or $screen_size as "1366x768"), openbox (unless $bare_display is set: no window manager,
# as on the test command's display) and a session bus for one run, with their
# ids in $xvfb, $openbox and $bus for the caller's cleanup, and exports DISPLAY
# and DBUS_SESSION_BUS_ADDRESS. Needs $home, $build and fail().
Xvfb -displayfd 4 -screen 0 "${screen_size:-1920x1080}x24" +extension Composite -nolisten tcp 4>"$home/display" 2>"$home/xvfb.log" &
xvfb=$!
for _ in $(seq 1 100); do [ -s "$home/display" ] && break; sleep 0.1; done
[ -s "$home/display" ] || fail "Xvfb startete nicht"
export DISPLAY=":$(cat "$home/display")"
if [ -z "${bare_display:-}" ]; then
  openbox --sm-disable >/dev/null 2>&1 &
  openbox=$!
  # A window mapped before openbox handles requests stays without a frame.
  "$build/tests/support/wait_for_window_manager" || fail "openbox startete nicht"
fi
dbus-daemon --session --nofork --print-address=5 5>"$home/bus" >/dev/null 2>&1 &
bus=$!
for _ in $(seq 1 50); do [ -s "$home/bus" ] && break; sleep 0.1; done
[ -s "$home/bus" ] || fail "D-Bus startete nicht"
export DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$home/bus")
