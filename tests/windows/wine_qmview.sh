#!/usr/bin/env bash
# Runs qmview.exe under Wine with arguments as a user types them at a
# Windows prompt:
#
#   tests/windows/wine_qmview.sh build-windows/qmview.exe ARGS...
#
# The command-line cases hold their arguments as Shift-JIS bytes, the form
# qmview.exe sees them in. Windows hands a program its command line as
# UTF-16, and Wine makes that from UTF-8, so each argument that is valid
# code page 932 goes to Wine as the UTF-8 text it stands for; qmview.exe
# turns it back into the very same bytes.
set -u
# Wine takes its code pages from the locale, and the arguments go to it as
# UTF-8: whatever locale the caller runs in (the C locale of the cases),
# Wine's is a UTF-8 one.
export LC_ALL=C.UTF-8
# The words of the cases are English: the caller's LANGUAGE, which
# qmview.exe would follow, goes (and Wine's UI language is the locale's).
unset LANGUAGE
exe=$1
shift
args=()
for arg in "$@"; do
  if utf8=$(printf '%s' "$arg" | iconv -f CP932 -t UTF-8 2>/dev/null); then
    args+=("$utf8")
  else
    args+=("$arg")
  fi
done
exec wine "$exe" "${args[@]}"
