#!/usr/bin/env bash
# Every source whose header declares a Qt meta-object includes the header's
# moc output, and every part includes its state table's. Compiled in the
# source's unity batch, the meta-object code costs next to nothing; left to
# the build's own moc unit, it parses the headers of the whole folder again
# (three minutes of a cold 2-core build).
# Usage: meta_objects.sh <source root>
set -uo pipefail
cd "$1" || exit 2
faults=0
needs() {
  if ! grep -qxF "#include \"$2.cpp\"" "$1"; then
    echo "$1 lacks #include \"$2.cpp\""
    faults=$((faults + 1))
  fi
}
while IFS= read -r header; do
  source="${header%.h}.cpp"
  [ -f "$source" ] && needs "$source" "moc_$(basename "${header%.h}")"
done < <(grep -rlE '^\s*(Q_OBJECT|Q_GADGET|Q_NAMESPACE)\b' --include='*.h' src tests tools fuzz bench 2>/dev/null)
while IFS= read -r table; do
  state=$(basename "${table%.table}")
  # The generated header is found by its folder under src.
  folder=$(dirname "$table")
  needs "$folder/${state%State}.cpp" "${folder#src/}/moc_$state"
done < <(find src -name '*State.table')
if [ "$faults" -gt 0 ]; then
  echo "$faults sources without their moc output"
  exit 1
fi
echo "moc output compiled with its sources"
