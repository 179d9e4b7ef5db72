#!/usr/bin/env bash
# Runs the command-line cases against a qmview command and compares its
# standard output, standard error and exit status with the expected ones,
# byte for byte.
#
#   tests/cli/run_cases.sh [--crlf] [--update] [COMMAND...] [CASE...]
#
# COMMAND starts qmview: build/qmview (the default), or for instance wine
# build/qmview.exe. The CASEs, the names of case folders at the end of the
# arguments, are run alone; without any, every case is run.
# Each case is a directory of tests/cli/cases holding
#   args    the arguments, one a line (an empty line is an empty argument)
#   stdout  the expected standard output, as bytes
#   stderr  the expected standard error, as bytes
#   status  the expected exit status
# The command runs in the root of the source tree, so names in args are
# relative to it.
#   --crlf    expect CR LF line ends on both streams (a text-mode console);
#             a line that already ends in CR LF (CSV) is expected as it is;
#             where the system's own words differ on Windows, a part's file
#             NAME.windows (stderr.windows) is expected in place of NAME
#   --update  write what the command gives as the expected files instead of
#             comparing; review the change with git diff before committing
crlf=0
update=0
while [ $# -gt 0 ]; do
  case $1 in
    --crlf) crlf=1; shift ;;
    --update) update=1; shift ;;
    *) break ;;
  esac
done
. "$(dirname "$0")/../lib.sh"
cases_dir=$root/tests/cli/cases

# The trailing arguments that name a case folder are the cases.
selected=()
while [ $# -gt 0 ] && [ -n "${!#}" ] && [ -d "$cases_dir/${!#}" ]; do
  selected=("${!#}" "${selected[@]}")
  set -- "${@:1:$(($# - 1))}"
done
if [ $# -eq 0 ]; then
  set -- "$root/build/qmview"
fi
# A command given relative to where the script was started.
if [[ $1 != /* ]] && [[ $1 == */* ]] && [ -e "$1" ]; then
  set -- "$PWD/$1" "${@:2}"
fi
if ! command -v "$1" >/dev/null; then
  echo "run_cases.sh: no program $1 (usage: $0 [--crlf] [--update] [COMMAND...] [CASE...])" >&2
  exit 2
fi
cd "$root" || exit 2
# The cases hold what the C locale gets, whatever the caller's locale or
# QMVIEW_ defaults are (an empty one counts as not set).
export LC_ALL=C QMVIEW_ENCODING= QMVIEW_AMBIGUOUS=
if [ ${#selected[@]} -eq 0 ]; then
  for dir in "$cases_dir"/*/; do
    dir=${dir%/}
    selected+=("${dir##*/}")
  done
fi

for name in "${selected[@]}"; do
  dir=$cases_dir/$name
  args=()
  mapfile -t args <"$dir/args"
  "$@" "${args[@]}" >"$work/stdout" 2>"$work/stderr" </dev/null
  echo $? >"$work/status"
  check
  if [ $update -eq 1 ]; then
    cp "$work/stdout" "$work/stderr" "$work/status" "$dir/"
    continue
  fi
  for part in stdout stderr status; do
    expected=$dir/$part
    if [ $crlf -eq 1 ] && [ -f "$dir/$part.windows" ]; then
      expected=$dir/$part.windows
    fi
    if [ $crlf -eq 1 ] && [ $part != status ]; then
      sed '/\r$/!s/$/\r/' "$expected" >"$work/expected"
      expected=$work/expected
    fi
    if ! cmp -s "$expected" "$work/$part"; then
      fail "$name: $part differs (expected, then actual; bytes as cat -v shows them)"
      diff <(cat -v "$expected") <(cat -v "$work/$part") | sed 's/^/    /'
    fi
  done
done

if [ $update -eq 1 ]; then
  echo "updated $checks cases"
  exit 0
fi
finish
