#!/usr/bin/env bash
# A close() that fails after the data went (tests/cli/failing_close.cpp):
# for the file --write made, the write is told as failed, the target keeps
# its bytes and no temporary file is left; for standard output, the run
# tells the write error and fails.
#
#   tests/cli/failing_close.sh PRELOAD_LIBRARY COMMAND...
set -u

if [ $# -lt 2 ]; then
  echo "usage: $0 PRELOAD_LIBRARY COMMAND..." >&2
  exit 2
fi
library=$1
shift
. "$(dirname "$0")/../lib.sh"
cd "$root" || exit 2
# A sanitizer's runtime would ask to come first.
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0

check
mkdir "$work/folder"
printf 'old' >"$work/folder/target.dat"
LD_PRELOAD=$library QMVIEW_TEST_FAILING_CLOSE=written \
  "$@" --force --write="$work/folder/target.dat" examples/sylphid.dat >"$work/out" 2>"$work/err"
status=$?
if [ $status -ne 1 ] || ! grep -q 'Input/output error' "$work/err" ||
  [ "$(cat "$work/folder/target.dat")" != old ] ||
  [ "$(ls -A "$work/folder")" != target.dat ]; then
  fail "--write whose close fails (status $status): $(cat "$work/err"); left: $(ls -A "$work/folder")"
fi

check
LD_PRELOAD=$library QMVIEW_TEST_FAILING_CLOSE=stdout \
  "$@" examples/sylphid.dat >"$work/out" 2>"$work/err"
status=$?
if [ $status -ne 1 ] || [ "$(tail -n 1 "$work/err")" != "qmview: write error: Input/output error" ]; then
  fail "standard output whose close fails (status $status): $(tail -n 1 "$work/err")"
fi

finish
