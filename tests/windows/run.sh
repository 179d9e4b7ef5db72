#!/usr/bin/env bash
# The Windows build, tested under Wine. Cross-compiles qmview.exe with
# MinGW-w64 and runs it, in a fresh Wine prefix, on
#  - the command-line cases of tests/cli, expecting CR LF line ends;
#  - the sample units of examples/ at several detail levels, against the
#    reports of the POSIX build with each LF as CR LF;
#  - the wildcard expansion of the DOS-class start-up;
#  - a terminal, where qmview.exe sets the console's output code page for
#    the run and puts it back.
#
#   tests/windows/run.sh [POSIX_QMVIEW]
#
# POSIX_QMVIEW is qmview built for this machine (default build/qmview);
# its own tests vouch for its output. The Windows build goes to
# build-windows-tests (preset windows-cross-tests). The cross compiler and
# Wine are installed where they are missing (scripts/require.sh).
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
posix=${1:-build/qmview}
if [ ! -x "$posix" ]; then
  echo "tests/windows: no POSIX build at $posix (cmake -S . -B build && cmake --build build)" >&2
  exit 1
fi
posix=$(cd "$(dirname "$posix")" && pwd)/$(basename "$posix")
# What the POSIX build writes in the C locale (Shift-JIS, as qmview.exe
# does), whatever locale Wine is given below; neither build takes the
# caller's QMVIEW_ defaults (an empty one counts as not set).
export QMVIEW_ENCODING= QMVIEW_AMBIGUOUS=
posix_qmview() { LC_ALL=C "$posix" "$@"; }

. "$root/scripts/require.sh"
require cmake ninja gettext mingw wine iconv script perl

. tests/lib.sh
. "$root/tests/windows/wine_prefix.sh"
start_wine

started=$SECONDS
quiet cmake --preset windows-cross-tests
quiet cmake --build --preset windows-cross-tests
exe=$root/build-windows-tests/qmview.exe
launch=$root/build-windows-tests/launch.exe
echo "cross build: $((SECONDS - started)) s"


# --- One qmview.exe to ship: it imports system DLLs only, no runtime.
check
check_system_dlls "$exe"

# LF to CR LF, as a text-mode stream writes it.
crlf() { perl -pe 's/\n/\r\n/'; }

# Compares the files of one case: $work/{posix,win}.{out,err,status}.
compare() {
  local name=$1
  check
  for part in out err status; do
    if ! cmp -s "$work/posix.$part" "$work/win.$part"; then
      fail "$name: std$part differs (expected, then qmview.exe; cat -v)"
      diff <(cat -v "$work/posix.$part") <(cat -v "$work/win.$part") |
        head -n 20 | sed 's/^/    /' >&2
      return
    fi
  done
}

# posix_run DIR ARGS...: the POSIX build's output, CR LF line ends; the
# command that runs it is posix_qmview unless posix_command names another.
posix_run() {
  local dir=$1 status=0
  shift
  (cd "$dir" && "${posix_command:-posix_qmview}" "$@" >"$work/lf.out" 2>"$work/lf.err" </dev/null) ||
    status=$?
  crlf <"$work/lf.out" >"$work/posix.out"
  crlf <"$work/lf.err" >"$work/posix.err"
  echo $status >"$work/posix.status"
}

# win_run DIR LINE: qmview.exe started with exactly this command line, as
# typed at a prompt (UTF-8 here; Windows hands it over as UTF-16), with
# the variables win_variables lists ("A=1 B=2") set for it alone.
win_run() {
  local status=0
  # shellcheck disable=SC2086 # a list of variables, split at blanks
  (cd "$1" && QMVIEW_COMMAND_LINE=$2 env ${win_variables:-} wine "$launch" \
    >"$work/win.out" 2>"$work/win.err" </dev/null) || status=$?
  echo $status >"$work/win.status"
}

# In Shift-JIS, as qmview.exe holds names.
sjis() { printf '%s' "$1" | iconv -f UTF-8 -t CP932; }

started=$SECONDS

# --- The unit tests and the command-line cases, under Wine (the cases
# with CR LF line ends and their arguments in Shift-JIS, as typed at a
# Windows prompt).
# A Wine process now and then dies at start with no output, whatever it
# runs (seen once in many runs); a test that fails is run once more, so
# only a failure that repeats counts.
check
if ! ctest --preset windows-cross-tests --repeat until-pass:2 >"$work/ctest.log" 2>&1; then
  fail "unit tests and command-line cases under Wine:"
  grep -v '^ *Start\|Passed' "$work/ctest.log" | tail -n 60 | sed 's/^/    /' >&2
fi
grep 'tests passed' "$work/ctest.log" || true

# --- The sample units, at the levels that change the report.
samples=(examples/*.dat)
levels=("" "/W2" "/W0" "/D2 /M2 /G2 /A2 /E2 /W2" "/D0 /M0 /G0 /A0 /E0 /W0")
for sample in "${samples[@]}"; do
  for level in "${levels[@]}"; do
    posix_run examples $level "$(basename "$sample")"
    win_run examples "qmview $level $(basename "$sample")"
    compare "report of $sample ${level:-(default levels)}"
  done
done
posix_run examples "${samples[@]##*/}"
win_run examples "qmview ${samples[*]##*/}"
compare "all sample units in one run"

# --- Wildcards. The same tree twice: for qmview.exe under Wine, and for
# the POSIX build, which opens the expanded names byte for byte, a name
# like data\u3.dat being one file there.
unit=$root/${samples[0]}
wild=$work/wild
mirror=$work/mirror
mkdir -p "$wild"/{sub.dat,data,jp,表} "$mirror"/{sub.dat,data} "$mirror/$(sjis 表)"
cp "$unit" "$mirror/data/u3.dat"
for name in u1.dat u2.dat u10.dat B.dat a.dat x.txt data/u3.dat 表/t.dat \
  jp/z.dat jp/ア.dat jp/Ａ.dat; do
  cp "$unit" "$wild/$name"
  cp "$unit" "$mirror/$(sjis "${name//\//\\}")"
done

# wildcard LINE EXPANSION...: LINE as typed at the prompt, and the
# arguments it must stand for (UTF-8 here, Shift-JIS for the program).
wildcard() {
  local line=$1 args=() arg
  shift
  for arg in "$@"; do args+=("$(sjis "$arg")"); done
  posix_run "$mirror" "${args[@]}"
  win_run "$wild" "$line"
  compare "wildcards: $line"
}
wildcard 'qmview *.dat' B.dat a.dat sub.dat u1.dat u10.dat u2.dat
wildcard 'qmview u?.dat /W2' u1.dat u2.dat /W2
wildcard 'qmview "*.dat" u"?".dat *"".dat' '*.dat' 'u?.dat' '*.dat'
wildcard 'qmview *.none u1.dat' '*.none' u1.dat
wildcard 'qmview /W2 data\*.dat data/u?.dat' /W2 'data\u3.dat' 'data/u3.dat'
wildcard 'qmview jp\*' 'jp\z.dat' 'jp\Ａ.dat' 'jp\ア.dat'
wildcard 'qmview 表\*.dat 表* "表"' '表\t.dat' 表 表
wildcard 'qmview sub.dat\* u1.dat' 'sub.dat\*' u1.dat
# A character that code page 932 lacks becomes "?", never a look-alike
# (¥ would become a backslash), and that "?" is no wildcard: a.dat and
# B.dat are not what the user typed.
wildcard 'qmview ¥.dat' '?.dat'

# --- The console. Run on a terminal, qmview.exe writes to a console,
# which shows its bytes in the console's output code page; Wine's console
# draws them on the terminal as UTF-8. The code page it starts with (437)
# shows neither Shift-JIS nor UTF-8 right, so the report comes out right
# only if qmview.exe set the code page for the run.
# tty DIR LINE: what the terminal shows, without CRs, cursor toggles and
# blanks at the ends of lines (which the console draws as "erase to the
# end of the line"); the code pages before and after the run go to
# $work/code_pages.
tty_run() {
  local status=0
  (cd "$1" && QMVIEW_COMMAND_LINE=$2 script -qec \
    "wine '$launch' --code-pages '$work/code_pages.win'" /dev/null \
    >"$work/tty.raw" </dev/null) || status=$?
  perl -pe 's/\e\[\?25[lh]//g; s/\e\[K//g; s/\r//g; s/ +$//' \
    <"$work/tty.raw" >"$work/win.out"
  : >"$work/win.err"
  echo $status >"$work/win.status"
  tr -d '\r' <"$work/code_pages.win" >"$work/code_pages"
}
console_case() {
  local name=$1 line=$2 convert=$3 status=0
  shift 3
  (cd examples && posix_qmview "$@" </dev/null 2>&1 | $convert |
    perl -pe 's/ +$//' >"$work/posix.out") || true
  (cd examples && posix_qmview "$@" >/dev/null 2>&1 </dev/null) || status=$?
  : >"$work/posix.err"
  echo $status >"$work/posix.status"
  tty_run examples "$line"
  compare "console: $name"
  check
  read -r before after <"$work/code_pages"
  if [ "$before" = 932 ] || [ "$before" = 65001 ]; then
    fail "console: $name: the console started in code page $before, so the case shows nothing"
  elif [ "$before" != "$after" ]; then
    fail "console: $name: the code page was $before before the run and $after after it"
  fi
}
first=${samples[0]##*/}
console_case "Shift-JIS report" "qmview /W2 $first" "iconv -f CP932 -t UTF-8" \
  /W2 "$first"
# A console draws ambiguous characters as its font has it: the plain
# conversion, which --ambiguous=wide gives the POSIX build.
console_case "UTF-8 report" "qmview --utf8 /W2 $first" cat --utf8 --ambiguous=wide /W2 "$first"

# A console is a terminal: it gets the hints that a pipe never gets.
check
tty_run examples "qmview $first /W2"
if ! grep -qF "hint: '/W2' looks like an option; options go before file names" "$work/win.out"; then
  fail "console: no hint for an option after a file name"
  cat -v "$work/win.out" | tail -n 5 | sed 's/^/    /' >&2
fi

# --- A write that Ctrl-C interrupts, at a console: the old file stays
# as it was, and the temporary file goes with the program.
check
interrupted=$work/interrupted
mkdir -p "$interrupted"
printf old >"$interrupted/unit.dat"
status=0
(cd "$interrupted" && script -qec "wine '$root/build-windows-tests/interrupted_write.exe' unit.dat" \
  /dev/null >/dev/null </dev/null) || status=$?
left=$(cd "$interrupted" && ls -A)
# Status 3: the program went on after the Ctrl-C, which shows nothing.
if [ $status -eq 3 ] || [ "$(cat "$interrupted/unit.dat")" != old ] || [ "$left" != unit.dat ]; then
  fail "Ctrl-C mid-write (status $status): the folder holds $(echo $left) and unit.dat" \
    "holds $(head -c 20 "$interrupted/unit.dat")"
fi

# --- Writes that fail: WriteFile's error fails the run and is told once,
# at the end, in the system's words (Wine words them its own way).
write_error_case() {
  local name=$1 status=0
  shift
  check
  (cd examples && "$@") 2>"$work/win.err" || status=$?
  tr -d '\r' <"$work/win.err" >"$work/err"
  if [ $status -eq 0 ]; then
    fail "write error: $name: exit status 0 with the output lost"
  elif [ "$(grep -c '^qmview: write error: .' "$work/err")" -ne 1 ] ||
    ! tail -n 1 "$work/err" | grep -q '^qmview: write error: .'; then
    fail "write error: $name: not told once at the end"
    cat -v "$work/err" | tail -n 5 | sed 's/^/    /' >&2
  fi
}
if [ -w /dev/full ]; then
  write_error_case "report >/dev/full" sh -c 'wine "$1" "$2" >/dev/full' _ "$exe" "$first"
  write_error_case "--json >/dev/full" sh -c 'wine "$1" --json "$2" >/dev/full' _ "$exe" "$first"
fi
write_error_case "--help >&-" sh -c 'wine "$1" --help >&-' _ "$exe"

# --- The messages in the user's language. qmview.exe carries the
# catalogs of po/ and chooses by LANGUAGE where it is set, as on POSIX,
# else by the user's UI language, which Wine takes from the locale (a
# Japanese one made here with localedef, in a folder of the test's own).
# The words are the POSIX build's (in Japanese with the catalog beside
# it), in Shift-JIS as every stream of qmview.exe.
posix_japanese() { LC_ALL=C.UTF-8 LANGUAGE=ja QMVIEW_ENCODING=sjis "$posix" "$@"; }
check
if ! posix_japanese --help | iconv -f CP932 -t UTF-8 | grep -q '^使い方: qmview'; then
  fail "messages: the POSIX build's --help under LANGUAGE=ja is not Japanese, so nothing compares"
fi
locales=$work/locales
mkdir -p "$locales"
ja_ui=
if localedef -i ja_JP -f UTF-8 "$locales/ja_JP.UTF-8" >/dev/null 2>&1; then
  ja_ui="LOCPATH=$locales LC_ALL=ja_JP.UTF-8"
else
  echo "tests/windows: localedef cannot make ja_JP.UTF-8 here: no case of a Japanese UI language"
fi
# language_case WORDS VARIABLES ARGS...: qmview.exe run with VARIABLES
# ("A=1 B=2": LANGUAGE and the locale) writes what the POSIX build
# writes in Japanese (WORDS ja) or in the C locale (en).
language_case() {
  local words=$1 variables=$2
  shift 2
  if [ "$words" = ja ]; then
    posix_command=posix_japanese posix_run "$root" "$@"
  else
    posix_run "$root" "$@"
  fi
  win_variables=$variables win_run "$root" "qmview $*"
  compare "messages: qmview $* with ${variables:-no LANGUAGE and an English UI}: in $words"
}
language_case ja "LANGUAGE=ja" --help
language_case ja "LANGUAGE=fr:ja_JP" --help
language_case en "LANGUAGE=en" --help
language_case en "" --help
language_case ja "LANGUAGE=ja" --bogus
language_case ja "LANGUAGE=ja" --check tests/cli/fixtures/damaged.dat
if [ -n "$ja_ui" ]; then
  language_case ja "$ja_ui" --help
  language_case ja "$ja_ui" --check tests/cli/fixtures/damaged.dat
  language_case en "$ja_ui LANGUAGE=en" --help
  language_case en "$ja_ui LANGUAGE=C" --help
fi

echo "Windows cases: $((SECONDS - started)) s under Wine"
finish
