#!/usr/bin/env bash
# The shell's questions on a fresh profile, without the test harness: the
# update consent answered "Ja", the welcome window, the about window from the
# menu, then a crash (SIGSEGV), a launch that takes its report in and a
# launch that offers it, answered "Lokal behalten". Leaves a screenshot of
# each window and alert in the build folder.
source "$(dirname "$0")/fresh_profile.sh"
unset BRISKTALLOW_TEST_HARNESS
settings="$XDG_CONFIG_HOME/BRISKTALLOW Vido/settings.json"
diagnostics="$XDG_DATA_HOME/BRISKTALLOW Vido/Diagnostics"

fail() { echo "$1"; [ -f "$home/err.log" ] && cat "$home/err.log"; exit 1; }

# First launch: the consent question comes first, over the library and welcome windows.
launch
alert=$(other_window '^BRISKTALLOW Vido$' 700) || fail "Keine Frage nach Updates"
sleep 0.5
import -window root "$build/shell-update-consent.png"
press_default "$alert"
for _ in $(seq 1 100); do
  grep -qE '"brisktallowAutomaticUpdateConsent": *true' "$settings" 2>/dev/null && break
  sleep 0.1
done
grep -qE '"brisktallowAutomaticUpdateConsent": *true' "$settings" || fail "Zustimmung nicht gespeichert"

welcome=$(other_window '^Willkommen$') || fail "Kein Willkommensfenster"
grep -qE '"hasShownWelcome": *true' "$settings" || fail "hasShownWelcome nicht gesetzt"
xdotool windowraise "$welcome" 2>/dev/null || true
sleep 0.5
import -window root "$build/shell-welcome.png"

# About from the application menu of the library window: its first menu, first item.
xdotool windowraise "$library" 2>/dev/null || true
eval "$(xdotool getwindowgeometry --shell "$library")"
xdotool mousemove $((X + 40)) $((Y + 10)) click 1
sleep 0.8
xdotool mousemove $((X + 60)) $((Y + 38)) click 1
about=$(other_window '^Über BRISKTALLOW VIDO$') || { import -window root "$build/shell-menu.png"; fail "Kein Über-Fenster aus dem Menü"; }
sleep 0.5
import -window root "$build/shell-about.png"

# The address sanitizer handles fatal signals itself: its build ends here.
if [ -n "${ASAN_OPTIONS:-}" ]; then
  quit_app
  echo "Bildschirmfotos: $build/shell-*.png"
  exit 0
fi

# A crash leaves a pending report behind.
kill -SEGV "$pid"
status=0
wait "$pid" || status=$?
pid=
[ "$status" -eq $((128 + 11)) ] || fail "Erwartet Ende durch SIGSEGV, Status $status"
ls "$diagnostics/pending/"*.crash >/dev/null 2>&1 || fail "Kein Absturzbericht"

# Second launch: no question; the report is taken in and kept.
launch
report=$(kept_reports | head -n 1)
[ -n "$report" ] || fail "Bericht nicht übernommen"
[ -z "$(other_window '^BRISKTALLOW Vido$' 700 10 || true)" ] || fail "Unerwartete Frage beim zweiten Start"
grep -q '"crashDiagnostics"' "$diagnostics/$report" || fail "Bericht ohne Absturz"
quit_app

# Third launch: the report is offered once; "Lokal behalten" is the default.
launch
keep_offered_report "$build/shell-report-offer.png"
grep -qE "\"brisktallowLastOfferedDiagnostic\": *\"$report\"" "$settings" || fail "Angebot nicht vermerkt"
sleep 0.5
sleep 0.5
[ -z "$(other_window '^BRISKTALLOW Vido$' 700 1 || true)" ] || fail "Die Frage blieb offen"
[ -f "$diagnostics/$report" ] || fail "Lokal behaltener Bericht fehlt"
quit_app
echo "Bildschirmfotos: $build/shell-*.png"
