#!/usr/bin/env bash
# Installs the desktop entry into a private data folder, starts the
# application on a display of its own with private
# settings and runtime folders, checks that only the library window
# shows, saves a screenshot, hands a file to it through a second launch, and
# ends it with SIGTERM.
source "$(dirname "$0")/fresh_profile.sh"
export BRISKTALLOW_TEST_HARNESS=1

red_take_library

# The desktop entry and the project and look MIME types install idempotently.
root=$(cd "$(dirname "$0")/../.." && pwd)
"$root/scripts/install-desktop" "$app"
"$root/scripts/install-desktop" "$app"
grep -qxF "Exec=\"$app\" %U" "$XDG_DATA_HOME/applications/brisktallow-vido.desktop" || { echo "Desktop-Datei falsch"; exit 1; }
[ "$(grep -c 'btlive' "$XDG_DATA_HOME/mime/globs2")" -eq 1 ] || { echo "MIME-Eintrag fehlt oder doppelt"; exit 1; }
[ "$(grep -c ':application/x-brisktallow-preset:\*\.btpreset$' "$XDG_DATA_HOME/mime/globs2")" -eq 1 ] \
  || { echo "MIME-Eintrag der Design-Vorlagen fehlt oder doppelt"; exit 1; }
grep -qxF 'application/x-brisktallow-preset application/json' "$XDG_DATA_HOME/mime/subclasses" \
  || { echo "Design-Vorlagen sind keine JSON-Unterart"; exit 1; }

"$app" >"$home/out.log" 2>"$home/err.log" &
pid=$!

# The library window appears; it is the only visible window of the process.
if ! window=$(timeout 60 xdotool search --sync --onlyvisible --pid "$pid" --name 'BRISKTALLOW Vido'); then
  echo "Kein Bibliotheksfenster erschienen"; cat "$home/err.log"; exit 1
fi
visible=$(xdotool search --onlyvisible --pid "$pid" --name '.' | sort -u | wc -l)
[ "$visible" -eq 1 ] || { echo "Erwartet ein sichtbares Fenster, gefunden: $visible"; exit 1; }
title=$(xdotool getwindowname "$window")
[ "$title" = "BRISKTALLOW Vido" ] || { echo "Falscher Fenstertitel: $title"; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$window")"
[ "$WIDTH" -eq 1050 ] && [ "$HEIGHT" -eq 690 ] || { echo "Falsche Fenstergröße: ${WIDTH}x${HEIGHT}"; exit 1; }

# The take's tile shows its red thumbnail: the grid starts below the header
# (24 + 44 + 22), right of the sidebar (244 + 1 + 24); the poster is 1.6 : 1.
wait_for_red $((X + 269 + 60)) $((Y + 90 + 40)) "$build/app-launch-screenshot.png" \
  || { echo "Keine Kachel mit Vorschaubild sichtbar"; exit 1; }

# A second launch with a file hands it to the first and ends at once.
mkdir -p "$home/Projekte/Demo Projekt.btlive"
(cd "$home/Projekte" && timeout 20 "$app" "Demo Projekt.btlive")
expected="openBrisktallowProject file://$home/Projekte/Demo%20Projekt.btlive"
for _ in $(seq 1 100); do
  grep -qxF "$expected" "$home/out.log" && break
  sleep 0.1
done
grep -qxF "$expected" "$home/out.log" || { echo "Nicht weitergereicht:"; cat "$home/out.log"; exit 1; }

# SIGTERM goes through the quit decision; with nothing running it ends at once.
kill -TERM "$pid"
status=0
timeout 20 tail --pid="$pid" -f /dev/null || { echo "Die Anwendung endete nicht nach SIGTERM"; exit 1; }
wait "$pid" || status=$?
pid=
[ "$status" -eq 0 ] || { echo "Exit-Status nach SIGTERM: $status"; cat "$home/err.log"; exit 1; }
echo "Bildschirmfoto: $build/app-launch-screenshot.png"
