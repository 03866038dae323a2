#!/usr/bin/env bash
# Tests are chosen by label: every test of a binary must carry its folder's
# label and its binary's extra labels, so that `ctest -L` with all of them
# lists exactly the binary's suites (one ctest test per GoogleTest suite).
#   test_labels.sh <build folder> <label,label...> <test binary> [<labels> <binary> ...]
set -euo pipefail
build=$1
shift
failed=0
while [ $# -ge 2 ]; do
  labels=$1 binary=$2
  shift 2
  selection=()
  for label in ${labels//,/ }; do selection+=(-L "^$label\$"); done
  want=$("$binary" --gtest_list_tests | grep -c '^[^ ]')
  got=$(cd "$build" && ctest -N "${selection[@]}" | grep -c 'Test *#' || true)
  if [ "$got" != "$want" ]; then
    echo "ctest ${selection[*]}: $got Tests, $(basename "$binary") hat $want"
    failed=1
  fi
done
exit $failed
