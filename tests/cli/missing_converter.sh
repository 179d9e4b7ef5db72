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
. "$(dirname "$0")/../lib.sh"
cd "$root" || exit 2
# A sanitizer's runtime would ask to come first.
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0

for entry in "utf8|UTF-8" "json|JSON"; do
  option=--${entry%%|*}
  check
  LD_PRELOAD=$library "$@" "$option" examples/sylphid.dat >"$work/out" 2>"$work/err"
  status=$?
  expected="qmview: cannot write ${entry#*|}: this system has no converter for code page 932
Try 'qmview --help' for more information."
  if [ $status -ne 2 ] || [ -s "$work/out" ] || [ "$(cat "$work/err")" != "$expected" ]; then
    fail "$option without a converter (status $status):"
    cat -v "$work/err" | sed 's/^/    /'
  fi
done
check
LD_PRELOAD=$library "$@" examples/sylphid.dat >"$work/preloaded" 2>/dev/null
status=$?
"$@" examples/sylphid.dat >"$work/plain" 2>/dev/null
if [ $status -ne 0 ] || ! cmp -s "$work/plain" "$work/preloaded"; then
  fail "the Shift-JIS report needs no converter (status $status)"
fi

finish
