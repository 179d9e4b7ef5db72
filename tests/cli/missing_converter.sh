#!/usr/bin/env bash
# A system without a code page 932 converter. Output needs none, since
# UTF-8 is made with the table every build has: every mode that writes
# UTF-8 or JSON writes what it writes with one. Reading needs one (the
# texts of JSON, a UTF-8 unit to write back): those say so with the same
# message and exit 2 with nothing on standard output and nothing written.
# A UTF-8 unit is viewed as its bytes stand, which --check tells.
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

# Every mode that needs the converter, as "WHAT IT CANNOT DO|ARGUMENTS".
"$@" --json examples/sylphid.dat >"$work/unit.jsonl" 2>/dev/null
# A UTF-8 unit, which --write would otherwise write unconverted.
printf '0,0\r\n0\r\n0\r\n0\r\n"\xe7\xa5\x9e\xe5\xb4\x8e",20\r\n' >"$work/utf8.dat"
needs=(
  "read JSON|--from-json --write=$work/out.dat $work/unit.jsonl"
  "read UTF-8|--write=$work/out.dat $work/utf8.dat"
)
for entry in "${needs[@]}"; do
  read -r -a args <<<"${entry#*|}"
  check
  LD_PRELOAD=$library "$@" "${args[@]}" >"$work/out" 2>"$work/err"
  status=$?
  expected="qmview: cannot ${entry%%|*}: this system has no converter for code page 932
Try 'qmview --help' for more information."
  if [ $status -ne 2 ] || [ -s "$work/out" ] || [ "$(cat "$work/err")" != "$expected" ] ||
    [ -e "$work/out.dat" ]; then
    fail "${args[*]} without a converter (status $status):"
    cat -v "$work/err" | sed 's/^/    /'
  fi
done
# A UTF-8 unit viewed without a converter is read as its bytes stand,
# and --check says so first.
check
LD_PRELOAD=$library "$@" --check "$work/utf8.dat" >"$work/out" 2>"$work/err"
status=$?
expected="$work/utf8.dat:0:0: error: UTF-8 (so read as it is well-formed UTF-8 throughout), but this system has no converter for code page 932: the viewer reads the bytes as they stand"
if [ $status -ne 1 ] || [ "$(head -n 1 "$work/out")" != "$expected" ]; then
  fail "--check of a UTF-8 unit without a converter (status $status): $(head -n 1 "$work/out")"
fi
# Every mode that writes, the Shift-JIS report among them: the same bytes
# and status as with the converter.
writes=(
  "--utf8 examples/sylphid.dat"
  "--encoding=utf-8 examples/sylphid.dat"
  "--check --utf8 examples/sylphid.dat"
  "--json examples/sylphid.dat"
  "--summary=csv examples/sylphid.dat"
  "--summary --utf8 examples/sylphid.dat"
  "examples/sylphid.dat"
)
for entry in "${writes[@]}"; do
  read -r -a args <<<"$entry"
  check
  LD_PRELOAD=$library "$@" "${args[@]}" >"$work/preloaded" 2>"$work/preloaded.err"
  status=$?
  "$@" "${args[@]}" >"$work/plain" 2>"$work/plain.err"
  if [ $status -ne 0 ] || ! cmp -s "$work/plain" "$work/preloaded" ||
    ! cmp -s "$work/plain.err" "$work/preloaded.err"; then
    fail "${args[*]} without a converter (status $status):"
    cat -v "$work/preloaded.err" | sed 's/^/    /'
  fi
done

finish
