#!/usr/bin/env bash
# A take recorded with step data while xdotool clicks the button "Senden" of
# the input tests' program (on the accessibility bus), then
# its guide written in all six formats; the readers people use show the steps:
# pdftotext the PDF, python-docx the word-processing file, cmark the Markdown.
# No work folder stays behind.
# Recorded in real time from the test command's display and sound.
shared_session=1
source "$(dirname "$0")/fresh_profile.sh"
driver=$app
program=$(realpath "$3")
counter=
fail() { echo "$*" >&2; [ -f "$home/driver.log" ] && cat "$home/driver.log" "$home/driver.err" >&2; exit 1; }
stop_counter() { exec 7>&- 2>/dev/null || true; if [ -n "$counter" ]; then kill "$counter" 2>/dev/null; wait "$counter" 2>/dev/null || true; counter=; fi; }
trap 'stop_counter; cleanup' EXIT
videos="$home/Aufnahmen" guides="$home/Anleitungen"
mkdir -p "$videos" "$guides"
printf '{"recordSteps": true}\n' >"$home/settings.json"

# Prints its windows and fields, then reads commands ("focus <name>").
mkfifo "$home/program.in"
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program" <"$home/program.in" >"$home/program.log" 2>&1 &
counter=$!
exec 7>"$home/program.in"
for _ in $(seq 1 100); do grep -q '^ready' "$home/program.log" && break; sleep 0.1; done
grep -q '^ready' "$home/program.log" || fail "Das Testprogramm startete nicht"
read -r send_x send_y send_w send_h <<<"$(grep -m1 '^send ' "$home/program.log" | cut -d' ' -f2-)"
click_x=$((send_x + send_w / 2)) click_y=$((send_y + send_h / 2))

source "$(dirname "$0")/driver_lines.sh"

"$driver" record "$videos" "$home/settings.json" >"$home/driver.log" 2>"$home/driver.err" &
pid=$!
read -r stop_x stop_y <<<"$(line stop)"
package=$(line package)
# The program in front: clicks are sampled in the front application.
echo "focus send" >&7
for _ in 1 2 3; do
  sleep 0.7
  xdotool mousemove "$click_x" "$click_y" click 1
done
sleep 1
xdotool mousemove "$stop_x" "$stop_y" click 1
wait "$pid" || fail "Die Aufnahme wurde nicht gespeichert"
pid=
[ -f "$package/.metadata/steps.json" ] || fail "Keine Schrittdaten: $(ls -A "$package" "$package/.metadata" 2>&1)"

"$driver" guide "$package" "$guides" >"$home/guide.log" 2>&1 || fail "Export: $(cat "$home/guide.log")"
sentence=$(grep '^part ' "$home/guide.log" | tail -n 1 | cut -d' ' -f2- || true)
[ -n "$sentence" ] || fail "Die Anleitung hat keine Schritte: $(cat "$home/guide.log"; jq -c '[.events[]? | select(.kind == "buttonDown")]' "$package/.metadata/input.json")"
[ "$(grep -c '^written ' "$home/guide.log")" -eq 6 ] || fail "Nicht alle Formate: $(cat "$home/guide.log")"

pdftotext "$guides/Anleitung-pdf.pdf" - | tr '\n' ' ' | tr -s ' ' | grep -qF "$sentence" \
  || fail "PDF ohne »$sentence«: $(pdftotext "$guides/Anleitung-pdf.pdf" -)"
/usr/bin/python3 -c 'import sys, docx; print("\n".join(p.text for p in docx.Document(sys.argv[1]).paragraphs))' \
  "$guides/Anleitung-docx.docx" | grep -qF "$sentence" || fail "DOCX ohne »$sentence«"
cmark "$guides/Anleitung-md.md" | grep -q '<img src="Anleitung-md-bilder-' || fail "Markdown ohne Bilder"
grep -q 'data:image/png;base64,' "$guides/Anleitung-html.html" || fail "HTML ohne Bilder"
grep -q 'data:image/jpeg;base64,' "$guides/Anleitung-demo.html" || fail "Demo ohne Bilder"
[ -f "$guides/Anleitung-embed/demo.html" ] && [ -f "$guides/Anleitung-embed/Einbettung.txt" ] || fail "Demo-Ordner unvollständig"
leftovers=$(find "$guides" -name '.bt-guide-*')
[ -z "$leftovers" ] || fail "Arbeitsordner übrig: $leftovers"
echo "Anleitung aus der Aufnahme: $sentence"
