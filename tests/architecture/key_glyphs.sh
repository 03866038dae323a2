#!/usr/bin/env bash
# The application writes its own keys as its menus do ("Strg+Umschalt+P",
# through shortcutText): no Apple key glyph stands in a text of the code.
# Only the wording of recorded keys keeps them (KeyboardPolicy::chordLabel).
# Usage: key_glyphs.sh <source root>
set -uo pipefail
cd "$1/src" || exit 2
# Comments may name the glyphs; strings may not.
found=$(grep -rnE --include='*.cpp' --include='*.h' '"[^"]*[⌘⌥⇧⌃][^"]*"' . | grep -vE '^[^:]+:[0-9]+:\s*//' |
  grep -v '^./input/KeyboardPolicy.cpp:')
if [ -n "$found" ]; then
  echo "$found"
  echo "Key glyphs in the application's texts: write keys with shortcutText"
  exit 1
fi
