#!/usr/bin/env bash
# Traces one save of an existing package and checks the order of its flock,
# fsync and rename calls: lock; every staged file and folder synced; the
# package folder synced; the staging folder published (exchanged, or moved in
# after the old folder was moved aside and the package synced); the package
# synced again; unlock.
set -euo pipefail
save_once=$1
if ! strace -f -o /dev/null true 2>/dev/null; then
  echo "strace cannot trace here; skipped"
  exit 77
fi

check() {
  mode=$1
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  package="$work/Demo.btlive"
  mkdir -p "$package"
  "$save_once" "$package" 3 $mode
  strace -f -y -e trace=flock,fsync,rename,renameat,renameat2 -o "$work/trace" "$save_once" "$package" 4 $mode

  fail() { echo "FAIL: $*"; echo "--- trace"; cat "$work/trace"; exit 1; }

  # The calls on the package, numbered in order.
  grep -F "$package" "$work/trace" | grep -v -- '--- SIG' | cat -n > "$work/calls"
  line_of() { grep -E "$1" "$work/calls" | head -n1 | awk '{print $1}'; }
  last_line_of() { grep -E "$1" "$work/calls" | tail -n1 | awk '{print $1}'; }
  esc() { printf '%s' "$1" | sed 's/[.[\*^$()+?{|]/\\&/g'; }
  pkg=$(esc "$package")

  if [ "$mode" = fat ]; then
    ! grep -q flock "$work/calls" || fail "a FAT package is locked with flock"
    unlock=$(( $(wc -l < "$work/calls") + 1 ))
  else
    lock=$(line_of "flock\([0-9]+<$pkg>, LOCK_EX\) = 0")
    unlock=$(last_line_of "flock\([0-9]+<$pkg>, LOCK_UN\) = 0")
    [ -n "$lock" ] || fail "no exclusive flock on the package"
    [ -n "$unlock" ] || fail "no unlock of the package"
    [ "$lock" -eq 1 ] || fail "calls on the package before the lock"
    [ "$unlock" -eq "$(wc -l < "$work/calls")" ] || fail "calls on the package after the unlock"
  fi

  publish=$(last_line_of "rename(at2?)?\(.*\"$pkg/\.metadata-staging\", .*\"$pkg/\.metadata\"(, (0|RENAME_EXCHANGE))?\) = 0")
  [ -n "$publish" ] || fail "the staging folder was never published"

  # Every published file and folder was synced under its staging path before publishing.
  while IFS= read -r item; do
    staged="$package/.metadata-staging${item#"$package/.metadata"}"
    synced=$(line_of "fsync\([0-9]+<$(esc "$staged")>\) = 0")
    [ -n "$synced" ] && [ "$synced" -lt "$publish" ] || fail "$staged not synced before publishing"
  done < <(find "$package/.metadata" -mindepth 0)

  # The package folder is synced right before publishing and again after it.
  before=$(awk -v p="$publish" '$1 < p && /fsync\(/' "$work/calls" | tail -n1)
  [[ "$before" == *"<$package>) = 0"* ]] || fail "the last sync before publishing is not the package folder's"
  after=$(awk -v p="$publish" -v u="$unlock" '$1 > p && $1 < u && /fsync\(/' "$work/calls" | head -n1)
  [[ "$after" == *"<$package>) = 0"* ]] || fail "the package folder is not synced after publishing"

  # Without an exchange the old folder is moved aside first, and the package synced in between.
  if ! sed -n "${publish}p" "$work/calls" | grep -q RENAME_EXCHANGE; then
    aside=$(line_of "rename(at2?)?\(.*\"$pkg/\.metadata\", .*\"$pkg/\.metadata-old\".*\) = 0")
    [ -n "$aside" ] && [ "$aside" -lt "$publish" ] || fail "the old folder was not moved aside before publishing"
    between=$(awk -v a="$aside" -v p="$publish" '$1 > a && $1 < p && /fsync\(/' "$work/calls" | tail -n1)
    [[ "$between" == *"<$package>) = 0"* ]] || fail "the package folder is not synced between the two renames"
  fi
  echo "ok${mode:+ ($mode)}: $(wc -l < "$work/calls") calls on the package in order"
  rm -rf "$work"
}

check ""
check fat
