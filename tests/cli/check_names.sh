#!/usr/bin/env bash
# Hostile names under --check, in both encodings: a file name in a finding
# and an option in a usage error are written with C-style escapes, so no
# control byte reaches the output and a newline in a name cannot forge a
# finding line. Names without anything to escape keep their bytes.
#
#   tests/cli/check_names.sh COMMAND...
set -u

if [ $# -eq 0 ]; then
  echo "usage: $0 COMMAND..." >&2
  exit 2
fi
. "$(dirname "$0")/../lib.sh"
cd "$root" || exit 2

missing=': error: cannot be opened (missing, a directory, or not readable): the viewer shows nothing for it'
# The name, then how a finding writes it, each as printf reads it (so \\
# stands for one backslash of the output).
names=(
  'plain.dat|plain.dat'
  'a.dat:1:1: x\nfake.dat:1:1: injected|a.dat:1:1: x\\nfake.dat:1:1: injected'
  '\033]0;owned\007.dat|\\x1b]0;owned\\a.dat'
  '\033[2J\033[H.dat|\\x1b[2J\\x1b[H.dat'
  'csi\302\2332J.dat|csi\\xc2\\x9b2J.dat'
  'cr\rtab\t.dat|cr\\rtab\\t.dat'
  'back\\slash\033.dat|back\\\\slash\\x1b.dat'
  'back\\slash.dat|back\\slash.dat'
)
for entry in "${names[@]}"; do
  name=$(printf "${entry%%|*}")
  expected=$(printf "${entry#*|}")
  for encoding in "" "--utf8"; do
    shown=$expected
    [ -z "$encoding" ] || shown=$(printf '%s' "$expected" | iconv -f CP932 -t UTF-8)
    check
    # shellcheck disable=SC2086
    "$@" --check $encoding "$work/none/$name" >"$work/out" 2>"$work/err"
    status=$?
    printf '%s%s\n' "$work/none/$shown" ":0:0$missing" >"$work/expected"
    if [ $status -ne 1 ] || ! cmp -s "$work/expected" "$work/out" || [ -s "$work/err" ]; then
      fail "--check $encoding on '${entry%%|*}' (status $status):"
      diff <(cat -v "$work/expected") <(cat -v "$work/out") | sed 's/^/    /'
    fi
  done
done

# A damaged file with a newline in its name: one line per finding, each
# starting with the escaped name.
check
name=$(printf 'u.dat:1:1: forged\nv')
cp tests/cli/fixtures/damaged.dat "$work/$name"
"$@" --check "$work/$name" >"$work/out"
if [ "$(wc -l <"$work/out")" -ne 2 ] || grep -v -q -F "$work/u.dat:1:1: forged\\nv:" "$work/out"; then
  fail "a newline in the name of a damaged file forged a line:"
  cat -v "$work/out" | sed 's/^/    /'
fi

# Usage errors write the option the user typed with the same escapes.
for encoding in "" "--utf8"; do
  check
  # shellcheck disable=SC2086
  "$@" $encoding --check "--$(printf '\033[2J\nx')" >"$work/out" 2>"$work/err"
  status=$?
  expected="qmview: unrecognized option '--\\x1b[2J\\nx'
Try 'qmview --help' for more information."
  if [ $status -ne 2 ] || [ "$(cat "$work/err")" != "$expected" ] || [ -s "$work/out" ]; then
    fail "usage error $encoding (status $status):"
    cat -v "$work/err" | sed 's/^/    /'
  fi
  check
  # shellcheck disable=SC2086
  "$@" --check $encoding "--encoding=$(printf 'x\033]0;t\007')" >"$work/out" 2>"$work/err"
  expected="qmview: invalid argument 'x\\x1b]0;t\\a' for '--encoding' (use auto, sjis or utf-8)"
  if [ "$(head -n 1 "$work/err")" != "$expected" ]; then
    fail "invalid argument $encoding:"
    cat -v "$work/err" | sed 's/^/    /'
  fi
done

finish
