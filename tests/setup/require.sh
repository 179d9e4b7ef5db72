#!/usr/bin/env bash
# scripts/require.sh against a stub apt-get, on a PATH that holds only the
# tools each case gives: a missing tool gets its own package and no other,
# a present one none, and the set-up check passes or fails as apt says.
#
#   tests/setup/require.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0 cases=0 with_apt=yes

# The stub apt-get logs its arguments. "install PACKAGE..." puts in place
# the commands that $work/provides gives for each package ("PACKAGE
# COMMAND..." lines), so a real install is seen to have worked; "install
# -s" prints $work/simulation and exits with $work/simulation-status.
# Settings (-o NAME=VALUE) say how apt works, not what is asked of it, and
# are left out of the log.
{
  echo '#!/bin/bash'
  echo "work='$work' PATH=\$PATH:/usr/bin:/bin"
  cat <<'STUB'
asked=()
while [ $# -gt 0 ]; do
  if [ "$1" = -o ]; then shift 2; else asked+=("$1"); shift; fi
done
set -- "${asked[@]}"
echo "apt-get $*" >>"$work/apt.log"
[ "$1" = install ] || exit 0
if [ "$2" = -s ]; then
  cat "$work/simulation"
  exit "$(cat "$work/simulation-status")"
fi
for package in "$@"; do
  while read -r name commands; do
    [ "$name" = "$package" ] || continue
    for command in $commands; do
      printf '#!/bin/sh\n' >"$work/bin/$command" && chmod +x "$work/bin/$command"
    done
  done <"$work/provides"
done
STUB
} >"$work/apt-get"
chmod +x "$work/apt-get"

# run_case NAME PRESENT PROVIDES SCRIPT EXPECTED_STATUS EXPECTED_APT_LOG
# PRESENT: the table's commands on the PATH; SCRIPT: bash run after
# sourcing require.sh; the apt log holds "install" lines only, the
# simulated installs left out unless the script checks the set-up.
run_case() {
  local name=$1 present=$2 provides=$3 script=$4 status=$5 expected=$6 got=0 tool
  cases=$((cases + 1))
  rm -rf "$work/bin" "$work/apt.log"
  mkdir "$work/bin"
  for tool in bash grep awk tr sort mktemp tail rm env id sed cat dirname; do
    ln -s "$(command -v "$tool")" "$work/bin/$tool"
  done
  [ "$with_apt" = no ] || ln -s "$work/apt-get" "$work/bin/apt-get"
  for tool in $present; do printf '#!/bin/sh\n' >"$work/bin/$tool" && chmod +x "$work/bin/$tool"; done
  printf '%s\n' "$provides" | tr ';' '\n' >"$work/provides"
  PATH=$work/bin bash -c ". '$root/scripts/require.sh' && $script" >"$work/out" 2>&1 || got=$?
  local log
  log=$(grep -v '^apt-get update' "$work/apt.log" 2>/dev/null || true)
  if [ "$got" != "$status" ] || [ "$log" != "$expected" ]; then
    echo "FAIL $name: status $got (want $status), apt asked for:"
    echo "  got:  ${log:-nothing}"
    echo "  want: ${expected:-nothing}"
    sed 's/^/  | /' "$work/out"
    failures=$((failures + 1))
  fi
}

# name | commands present | what a package installs | script | status | apt
run_case "one missing command asks for its package alone" \
  "node npm chromium firefox-esr" "emscripten emcmake" \
  "require emscripten node npm chromium firefox" 0 \
  "apt-get install -y -qq emscripten"
run_case "nothing missing asks for nothing" \
  "node npm emcmake" "" "require node npm emscripten" 0 ""
run_case "two tools of one package ask for it once" \
  "cmake" "llvm llvm-cov llvm-profdata" "require cmake llvm-cov llvm-profdata" 0 \
  "apt-get install -y -qq llvm"
run_case "node from elsewhere: npm's absence asks for nodejs, never npm" \
  "node" "" "require node npm" 1 "apt-get install -y -qq nodejs"
run_case "either alternative will do" \
  "firefox x86_64-w64-mingw32-g++" "" "require firefox mingw" 0 ""
run_case "a tool the table lacks stops the script" "" "" "require no-such-tool" 2 ""
run_case "no root and no sudo: names the package, installs nothing" \
  "" "" "id() { echo 1000; }; require unzip" 1 ""

# The set-up check asks apt about every package of the table at once.
all=$(bash -c ". '$root/scripts/require.sh' && all_packages" | tr '\n' ' ')
printf 'Inst cmake\nConf cmake\n' >"$work/simulation"
echo 0 >"$work/simulation-status"
run_case "the set-up check passes when apt can install the list" "" "" \
  "check_setup" 0 \
  "apt-get install -s ${all% }"
printf ' nodejs : Conflicts: npm\nE: Unable to correct problems, you have held broken packages.\n' \
  >"$work/simulation"
echo 100 >"$work/simulation-status"
run_case "the set-up check fails when apt cannot" "" "" \
  "check_setup" 1 \
  "apt-get install -s ${all% }"
grep -q 'nodejs : Conflicts: npm' "$work/out" || {
  echo "FAIL the set-up check does not show apt's words"
  failures=$((failures + 1))
}
with_apt=no
run_case "the set-up check passes where there is no apt-get" "" "" "check_setup" 0 ""

echo "$((cases - failures)) passed, $failures failed"
[ $failures -eq 0 ]
