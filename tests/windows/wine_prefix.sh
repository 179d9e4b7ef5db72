# Sourced by tests/windows/run.sh and tests/package/zip.sh after
# tests/lib.sh, whose $work and quiet() it uses: the one Wine set-up both
# run qmview.exe in. A fresh prefix inside $work, removed with $work
# when the script ends; start_wine brings it up.

export WINEPREFIX=$work/prefix WINEDEBUG=-all
# Wine takes its code pages from the locale: with the C locale the console
# starts in code page 437, which shows neither Shift-JIS nor UTF-8 right.
export LC_ALL=C.UTF-8
# qmview.exe chooses its messages' language by LANGUAGE, which Windows has
# no C locale to set aside: the caller's must not change the cases' words.
unset LANGUAGE
# No installer dialogs for Mono and Gecko, which nothing here needs.
export WINEDLLOVERRIDES="mscoree,mshtml="
at_exit 'wineserver -k >/dev/null 2>&1 || true'

# A qmview.exe to ship imports system DLLs only, no runtime beside it:
# check_system_dlls EXE fails for each other DLL it needs.
check_system_dlls() {
  local dlls dll
  if ! dlls=$(x86_64-w64-mingw32-objdump -p "$1" | sed -n 's/^\s*DLL Name: //p'); then
    fail "objdump cannot read $1"
    return
  fi
  for dll in $dlls; do
    case ${dll,,} in
      kernel32.dll | msvcrt.dll | ucrtbase.dll | api-ms-win-*) ;;
      *) fail "$(basename "$1") needs $dll, which Windows does not have" ;;
    esac
  done
}

# One wineserver for the whole run: otherwise each program started after
# a pause of a few seconds waits for a new one to come up.
start_wine() {
  local started=$SECONDS
  mkdir -p "$WINEPREFIX"
  quiet wineserver -p
  quiet wineboot --init
  echo "first wine start (fresh prefix): $((SECONDS - started)) s"
}
