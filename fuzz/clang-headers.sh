#!/usr/bin/env bash
# The fuzz build compiles with clang, everything else with GCC. Clang 14
# once rejected the member tables that GCC accepts (deduction from an
# aggregate's initialiser), and nothing but the fuzz build noticed. So the
# headers that declare member tables, and every header that builds on them,
# go through clang's front end here in one translation unit: seconds, not a
# sanitizer build.
# Usage: clang-headers.sh <source root> <include folder>...
set -euo pipefail
root=$1
shift
clang=$(command -v clang++) || {
  echo "clang++ is missing (scripts/packages.txt installs it)"
  exit 1
}
cd "$root/src"
tables='model/types/FieldTable.h camera/types/CameraLookFields.h'
users=$(grep -rlE "#include \"($(echo "$tables" | sed 's/ /|/g; s/\./\\./g'))\"" --include='*.h' . | sed 's|^\./||')
includes=()
for folder in "$@"; do
  # The compiler's own folder again would hide libstdc++'s #include_next targets.
  [ "$folder" = /usr/include ] || includes+=(-isystem "$folder")
done
printf '#include "%s"\n' $tables $users | sort -u |
  "$clang" -std=c++20 -fsyntax-only -fPIC -Wall -Wextra -Werror -I "$root/src" "${includes[@]}" -x c++ -
echo "$(wc -w <<<"$tables $users") headers compile with $("$clang" --version | head -1)"
