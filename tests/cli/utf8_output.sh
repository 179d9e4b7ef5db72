#!/usr/bin/env bash
# Checks the --utf8 mode of a qmview command.
#
#   tests/cli/utf8_output.sh COMMAND...
#
# For every sample unit of examples/ and every /W level 0, 1 and 2, what
# --utf8 --ambiguous=wide (the plain conversion) writes on each stream must
# be what the C locale's default writes, converted by iconv -f CP932
# -t UTF-8, and valid UTF-8. Then a unit named
# and stored under names that hold ESC [ 2 J, a carriage return and a bell:
# in --utf8 mode none of those bytes may reach standard output or standard
# error. Exits 77 (skipped) where iconv cannot convert CP932.
set -u

if [ $# -eq 0 ]; then
  echo "usage: $0 COMMAND..." >&2
  exit 2
fi
if ! printf 'a' | iconv -f CP932 -t UTF-8 >/dev/null 2>&1; then
  echo "iconv with CP932 is not on this machine: skipped"
  exit 77
fi

. "$(dirname "$0")/../lib.sh"
cd "$root" || exit 2
# The default is Shift-JIS in the C locale, whatever the caller's locale or
# QMVIEW_ defaults are (an empty one counts as not set).
export LC_ALL=C QMVIEW_ENCODING= QMVIEW_AMBIGUOUS=

# The bytes that must never reach a terminal from a file: ESC, CR, BEL.
# A CR LF pair is a line end (on Windows, every line's).
count_controls() {
  perl -pe 's/\r\n/\n/g' <"$1" | tr -d -c '\033\015\007' | wc -c
}

for unit in examples/*.dat; do
  for level in 0 1 2; do
    check
    what="$unit /W$level"
    "$@" "/W$level" "$unit" >"$work/sjis.out" 2>"$work/sjis.err"
    "$@" --utf8 --ambiguous=wide "/W$level" "$unit" >"$work/utf8.out" 2>"$work/utf8.err"
    for stream in out err; do
      if ! iconv -f CP932 -t UTF-8 "$work/sjis.$stream" >"$work/iconv.$stream"; then
        fail "$what: iconv cannot convert the default std$stream"
      elif ! cmp -s "$work/iconv.$stream" "$work/utf8.$stream"; then
        fail "$what: --utf8 --ambiguous=wide std$stream differs from the converted default"
        diff "$work/iconv.$stream" "$work/utf8.$stream" | head -10 | sed 's/^/    /'
      fi
      if ! iconv -f UTF-8 -t UTF-8 "$work/utf8.$stream" >/dev/null 2>&1; then
        fail "$what: --utf8 std$stream is not valid UTF-8"
      fi
    done
  done
done

# A pilot's name and a file name that try to clear the screen, return the
# cursor and ring the bell. The unit is also under a plain name, for
# systems whose file names cannot hold control characters (Windows): there
# the hostile name shows in its 読み込みエラー line.
check
hostile=$'\033[2J\r\a'
unit="$work/evil${hostile}.dat"
printf '12000,-500\r\n""\r\n""\r\n200\r\n"%sEvil",25,"x",0,0,0,5,10,3\r\n' \
  "$hostile" >"$unit"
cp "$unit" "$work/evil.dat"
"$@" /D2 "$unit" "$work/evil.dat" >"$work/sjis.out" 2>"$work/sjis.err"
"$@" --utf8 /D2 "$unit" "$work/evil.dat" >"$work/utf8.out" 2>"$work/utf8.err"
if [ "$(count_controls "$work/sjis.err")" -eq 0 ]; then
  fail "hostile names: the default mode no longer shows the file name as given"
fi
for stream in out err; do
  if [ "$(count_controls "$work/utf8.$stream")" -ne 0 ]; then
    fail "hostile names: ESC, CR or BEL reached std$stream in --utf8 mode"
    cat -v "$work/utf8.$stream" | sed 's/^/    /'
  fi
done
if ! LC_ALL=C grep -qF "${hostile}Evil" "$work/sjis.out"; then
  fail "hostile names: the default report no longer shows the pilot's name as stored"
elif ! LC_ALL=C grep -qF $'\xef\xbf\xbd[2J\xef\xbf\xbd\xef\xbf\xbdEvil' "$work/utf8.out"; then
  fail "hostile names: the controls of the pilot's name did not become U+FFFD"
fi

finish
