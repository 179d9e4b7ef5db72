# The harness of the shell tests, sourced first by each:
#
#   . "$(dirname "$0")/../lib.sh"
#
# It gives
#   $root         the top of the source tree
#   $work         an empty folder, removed when the script exits
#   at_exit CMD   runs CMD (a command line) at exit, before $work goes
#   check         begins one check: what fails until the next belongs to it
#   fail MESSAGE  tells a failure, "FAIL MESSAGE", and fails the check
#   finish        writes "N passed, N failed" and exits, 1 on any failure
#   quiet CMD...  runs a step quietly; shows what it wrote, and exits 1,
#                 only when it fails
# A failure outside any check counts as a check of its own. A script exits
# with 2 when it is used wrongly and 77 when it cannot run here (skipped).
set -u

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd) || exit 2
work=$(mktemp -d) || exit 2
lib_at_exit=()
at_exit() { lib_at_exit+=("$1"); }
lib_exit() {
  local command
  for command in "${lib_at_exit[@]}"; do eval "$command"; done
  rm -rf "$work"
}
trap lib_exit EXIT

checks=0
failures=0
lib_check=none # none, open (no failure yet) or failed
check() {
  checks=$((checks + 1))
  lib_check=open
}
fail() {
  echo "FAIL $*"
  case $lib_check in
    open) failures=$((failures + 1)) lib_check=failed ;;
    none) checks=$((checks + 1)) failures=$((failures + 1)) ;;
  esac
}
finish() {
  echo "$((checks - failures)) passed, $failures failed"
  [ $failures -eq 0 ]
  exit
}
quiet() {
  if ! "$@" >"$work/step.log" 2>&1; then
    echo "${0#"$root"/}: failed: $*" >&2
    tail -n 40 "$work/step.log" >&2
    exit 1
  fi
}
