#!/usr/bin/env bash
# A take recorded with step data while xdotool clicks the counter client, then
# its guide written in all six formats; the readers people use show the steps:
# pdftotext the PDF, python-docx the word-processing file, cmark the Markdown.
# No work folder stays behind.
source "$(dirname "$0")/fresh_profile.sh"
driver=$app
counter=
fail() { echo "$*" >&2; [ -f "$home/driver.log" ] && cat "$home/driver.log" "$home/driver.err" >&2; exit 1; }
stop_counter() { if [ -n "$counter" ]; then kill "$counter" 2>/dev/null; wait "$counter" 2>/dev/null || true; counter=; fi; }
trap 'stop_counter; cleanup' EXIT
videos="$home/Aufnahmen" guides="$home/Anleitungen"
mkdir -p "$videos" "$guides"
printf '{"recordSteps": true}\n' >"$home/settings.json"

"$driver" counter >"$home/counter.log" 2>&1 &
counter=$!
timeout 10 xdotool search --sync --onlyvisible --pid "$counter" --name 'Zähler' >/dev/null || fail "Kein Zählerfenster"

line() {
  for _ in $(seq 1 200); do
    rest=$(grep -m1 "^$1 " "$home/driver.log" | cut -d' ' -f2-) && [ -n "$rest" ] && { echo "$rest"; return; }
    sleep 0.1
  done
  fail "Keine Zeile »$1« vom Treiber"
}

"$driver" record "$videos" "$home/settings.json" >"$home/driver.log" 2>"$home/driver.err" &
pid=$!
read -r stop_x stop_y <<<"$(line stop)"
package=$(line package)
for _ in 1 2 3; do sleep 0.7; xdotool mousemove 280 150 click 1; done
sleep 1
xdotool mousemove "$stop_x" "$stop_y" click 1
wait "$pid" || fail "Die Aufnahme wurde nicht gespeichert"
pid=
[ -f "$package/steps.json" ] || fail "Keine Schrittdaten: $(ls "$package")"

"$driver" guide "$package" "$guides" >"$home/guide.log" 2>&1 || fail "Export: $(cat "$home/guide.log")"
sentence=$(grep -m1 '^part ' "$home/guide.log" | cut -d' ' -f2-)
[ -n "$sentence" ] || fail "Die Anleitung hat keine Schritte: $(cat "$home/guide.log")"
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
