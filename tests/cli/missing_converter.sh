#!/usr/bin/env bash
# A system without a code page 932 converter: --utf8 and --json say so and
# exit 2 with nothing on standard output, and the Shift-JIS report is
# written as ever.
#
#   tests/cli/missing_converter.sh PRELOAD_LIBRARY COMMAND...
#
# PRELOAD_LIBRARY makes every iconv_open fail (tests/cli/
# no_cp932_converter.cpp).
set -u

if [ $# -lt 2 ]; then
  echo "usage: $0 PRELOAD_LIBRARY COMMAND..." >&2
  exit 2
fi
library=$1
shift
cd "$(dirname "$0")/../.." || exit 2
work=$(mktemp -d) || exit 2
trap 'rm -rf "$work"' EXIT
# A sanitizer's runtime would ask to come first.
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0

checks=0
failures=0
fail() {
  echo "FAIL $*"
  failures=$((failures + 1))
}

for entry in "utf8|UTF-8" "json|JSON"; do
  option=--${entry%%|*}
  checks=$((checks + 1))
  LD_PRELOAD=$library "$@" "$option" examples/sylphid.dat >"$work/out" 2>"$work/err"
  status=$?
  expected="qmview: cannot write ${entry#*|}: this system has no converter for code page 932
Try 'qmview --help' for more information."
  if [ $status -ne 2 ] || [ -s "$work/out" ] || [ "$(cat "$work/err")" != "$expected" ]; then
    fail "$option without a converter (status $status):"
    cat -v "$work/err" | sed 's/^/    /'
  fi
done
checks=$((checks + 1))
LD_PRELOAD=$library "$@" examples/sylphid.dat >"$work/preloaded" 2>/dev/null
status=$?
"$@" examples/sylphid.dat >"$work/plain" 2>/dev/null
if [ $status -ne 0 ] || ! cmp -s "$work/plain" "$work/preloaded"; then
  fail "the Shift-JIS report needs no converter (status $status)"
fi

echo "$((checks - failures)) of $checks checks without a converter passed"
[ $failures -eq 0 ]
