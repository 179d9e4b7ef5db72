#!/usr/bin/env bash
# Runs the command-line cases against a qmview command and compares its
# standard output, standard error and exit status with the expected ones,
# byte for byte.
#
#   tests/cli/run_cases.sh [--crlf] [--update] COMMAND...
#
# COMMAND starts qmview: build/qmview, or for instance wine build/qmview.exe.
# Each case is a directory of tests/cli/cases holding
#   args    the arguments, one a line (an empty line is an empty argument)
#   stdout  the expected standard output, as bytes
#   stderr  the expected standard error, as bytes
#   status  the expected exit status
# The command runs in the root of the source tree, so names in args are
# relative to it.
#   --crlf    expect CR LF line ends on both streams (a text-mode console);
#             a line that already ends in CR LF (CSV) is expected as it is
#   --update  write what the command gives as the expected files instead of
#             comparing; review the change with git diff before committing
set -u

crlf=0
update=0
while [ $# -gt 0 ]; do
  case $1 in
    --crlf) crlf=1; shift ;;
    --update) update=1; shift ;;
    *) break ;;
  esac
done
if [ $# -eq 0 ]; then
  echo "usage: $0 [--crlf] [--update] COMMAND..." >&2
  exit 2
fi

# The cases hold what the C locale gets, whatever the caller's locale or
# QMVIEW_ defaults are (an empty one counts as not set).
export LC_ALL=C QMVIEW_ENCODING= QMVIEW_AMBIGUOUS=

cd "$(dirname "$0")/../.." || exit 2
work=$(mktemp -d) || exit 2
trap 'rm -rf "$work"' EXIT

cases=0
failures=0
for dir in tests/cli/cases/*/; do
  dir=${dir%/}
  name=${dir##*/}
  args=()
  mapfile -t args <"$dir/args"
  "$@" "${args[@]}" >"$work/stdout" 2>"$work/stderr" </dev/null
  echo $? >"$work/status"
  cases=$((cases + 1))
  if [ $update -eq 1 ]; then
    cp "$work/stdout" "$work/stderr" "$work/status" "$dir/"
    continue
  fi
  failed=0
  for part in stdout stderr status; do
    expected=$dir/$part
    if [ $crlf -eq 1 ] && [ $part != status ]; then
      sed '/\r$/!s/$/\r/' "$dir/$part" >"$work/expected"
      expected=$work/expected
    fi
    if ! cmp -s "$expected" "$work/$part"; then
      echo "FAIL $name: $part differs (expected, then actual; bytes as cat -v shows them)"
      diff <(cat -v "$expected") <(cat -v "$work/$part") | sed 's/^/    /'
      failed=1
    fi
  done
  failures=$((failures + failed))
done

if [ $update -eq 1 ]; then
  echo "updated $cases cases"
  exit 0
fi
echo "$((cases - failures)) of $cases command-line cases passed"
[ $failures -eq 0 ]
