#!/usr/bin/env bash
# Builds the Windows .zip (preset windows-cross, MinGW-w64, into
# build-windows/) and tests it, unpacked into a temporary folder:
#  - one folder holding qmview.exe, README.txt (the player's README),
#    qmview.txt (the manual page as text), CHANGELOG.txt and LICENSE.txt,
#    named for the version of the build; every option the README names is
#    one qmview.exe --help lists;
#  - the texts are what their sources say, with CR LF line ends and a
#    byte order mark; the manual is set as plain text;
#  - qmview.exe imports system DLLs only and, run under Wine in a fresh
#    prefix, passes the command-line cases and writes for each sample unit
#    what the POSIX build writes, each LF as CR LF; --version names the
#    commit that the file name does.
#
#   tests/package/zip.sh POSIX_QMVIEW
#
# POSIX_QMVIEW is qmview built for this machine, whose own tests vouch for
# its output. The cross compiler, Wine and the other tools are installed
# where they are missing (scripts/require.sh).
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
if [ $# -ne 1 ] || [ ! -x "$1" ]; then
  echo "usage: $0 POSIX_QMVIEW (a qmview built for this machine)" >&2
  exit 2
fi
posix=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
# What the POSIX build writes in the C locale (Shift-JIS, as qmview.exe
# does), whatever locale Wine is given below; neither build takes the
# caller's QMVIEW_ defaults (an empty one counts as not set).
export QMVIEW_ENCODING= QMVIEW_AMBIGUOUS=
posix_qmview() { LC_ALL=C "$posix" "$@"; }

. scripts/require.sh
require cmake ninja nlohmann-json gettext mingw wine groff unzip perl

. tests/lib.sh
. tests/windows/wine_prefix.sh

echo "== build-windows (the .zip)"
build=build-windows
quiet cmake --preset windows-cross
quiet cmake --build --preset windows-cross
rm -f "$build"/qmview-*.zip
(cd "$build" && quiet cpack -G ZIP)
zips=("$build"/qmview-*-win64.zip)
[ ${#zips[@]} -eq 1 ] && [ -f "${zips[0]}" ] || {
  echo "tests/package/zip: cpack made no single .zip: ${zips[*]}" >&2
  exit 1
}
zip=${zips[0]}
echo "built $zip"


check
# --- What the zip holds.
version=$(sed -n 's/^set(QMVIEW_PACKAGE_VERSION "\(.*\)")$/\1/p' \
  "$build/generated/build_version.cmake")
project_version=$(sed -n 's/^project(qmview VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
folder=qmview-$version-win64
[ "$(basename "$zip")" = "$folder.zip" ] || fail "the zip is $(basename "$zip"), not $folder.zip"
quiet unzip -q "$zip" -d "$work/unpacked"
listing=$(cd "$work/unpacked" && find . -type f | sort | tr '\n' ' ')
expected="./$folder/CHANGELOG.txt ./$folder/LICENSE.txt ./$folder/README.txt ./$folder/qmview.exe ./$folder/qmview.txt "
[ "$listing" = "$expected" ] || fail "the zip holds: $listing; expected: $expected"
dir=$work/unpacked/$folder

check
# Windows text: a byte order mark, then the source's lines, each with CR LF.
windows_text() { printf '\xef\xbb\xbf'; perl -pe 's/\r?\n/\r\n/' "$1"; }
for pair in README.txt:doc/README-windows.txt CHANGELOG.txt:CHANGELOG.md LICENSE.txt:LICENSE; do
  [ -f "$dir/${pair%%:*}" ] || continue
  cmp -s "$dir/${pair%%:*}" <(windows_text "${pair#*:}") ||
    fail "${pair%%:*} is not ${pair#*:} as Windows text"
done
if [ -f "$dir/qmview.txt" ]; then
  manual=$(tail -c +4 "$dir/qmview.txt")
  [ "$(head -c 3 "$dir/qmview.txt" | od -An -tx1 | tr -d ' ')" = efbbbf ] ||
    fail "qmview.txt has no byte order mark"
  [[ $manual == *$'NAME\r\n'* ]] || fail "qmview.txt is not the manual page with CR LF line ends"
  [[ $manual == *"qmview $project_version"* ]] || fail "qmview.txt does not name version $project_version"
  [[ $manual == *読み込みエラー* ]] || fail "qmview.txt lost its Japanese text"
  # Plain characters: no overstrike (backspace) and no terminal escape.
  LC_ALL=C grep -q $'[\b\033]' "$dir/qmview.txt" && fail "qmview.txt holds backspaces or escapes"
fi

exe=$dir/qmview.exe
if [ -f "$exe" ]; then
  size=$(stat -c %s "$exe")
  echo "qmview.exe: $size bytes"
  check_system_dlls "$exe"
  x86_64-w64-mingw32-objdump -h "$exe" | grep -q '\.debug' && fail "qmview.exe is not stripped"

  start_wine

  check
  # The command-line cases, as typed at a Windows prompt. A Wine process
  # now and then dies at its start (tests/windows/run.sh): a failing run is
  # tried once more.
  cases() { bash tests/cli/run_cases.sh --crlf tests/windows/wine_qmview.sh "$exe" >"$work/cases" 2>&1; }
  cases || cases || fail "command-line cases under Wine: $(grep -v '^ ' "$work/cases" | head -n 20)"
  tail -n 1 "$work/cases"

  check
  # Each sample unit, in the folder of the samples, against the POSIX build:
  # standard output and standard error alike.
  crlf() { perl -pe 's/\n/\r\n/'; }
  run_windows() {
    # shellcheck disable=SC2086 # the words of $1 are the arguments
    (cd examples && wine "$exe" $1 "$2" >"$work/win.out" 2>"$work/win.err" </dev/null) || true
    cmp -s "$work/posix.out" "$work/win.out" && cmp -s "$work/posix.err" "$work/win.err"
  }
  reports=0
  for unit in examples/*.dat; do
    name=$(basename "$unit")
    for args in "/W2" "--utf8 /D2 /G2 /A2 /W1"; do
      # shellcheck disable=SC2086
      (cd examples && posix_qmview $args "$name" >"$work/lf.out" 2>"$work/lf.err" </dev/null) || true
      crlf <"$work/lf.out" >"$work/posix.out"
      crlf <"$work/lf.err" >"$work/posix.err"
      run_windows "$args" "$name" || run_windows "$args" "$name" ||
        fail "qmview.exe $args $name differs from the POSIX build's output"
      reports=$((reports + 1))
    done
  done
  echo "$reports runs on the sample units compared with the POSIX build's"

  check
  # The player's README names only options that exist.
  help=$(wine "$exe" --help </dev/null | tr -d '\r') || help=$(wine "$exe" --help </dev/null | tr -d '\r')
  for option in $(grep -o -- '--[a-z][a-z0-9-]*' doc/README-windows.txt | sort -u); do
    [[ $help == *"$option"* ]] || fail "README.txt names $option, which qmview.exe --help does not list"
  done

  line=$(wine "$exe" --version </dev/null | tr -d '\r')
  echo "$line"
  if [[ $version =~ \+git([0-9]+\.)?([0-9a-f]{12}) ]]; then
    [[ $line == "qmview $project_version (commit ${BASH_REMATCH[2]}"* ]] ||
      fail "--version says '$line'; the zip is $version"
  else
    [ "$line" = "qmview $project_version" ] || fail "--version says '$line'"
  fi
fi

if [ $failures -eq 0 ]; then
  echo "the .zip passed: $zip"
fi
finish
