#!/usr/bin/env bash
# Checks what --version says against the source tree it was built from.
#
#   tests/cli/version.sh VERSION COMMAND...
#
# VERSION is the project's version. --version, also after other options
# and before file names, must write one line and nothing else, read no
# file and exit 0. The line is "qmview VERSION" for a tree without .git,
# and "qmview VERSION (commit C)" or "... (commit C, modified)" for a git
# checkout, C being twelve hex digits that name a commit of this
# repository.
set -u

if [ $# -lt 2 ]; then
  echo "usage: $0 VERSION COMMAND..." >&2
  exit 2
fi
version=$1
shift
. "$(dirname "$0")/../lib.sh"
cd "$root" || exit 2

for args in "--version" "/W2 --version examples/blue_falcon.dat missing.dat" "--vers"; do
  check
  # shellcheck disable=SC2086 # the words of args are the arguments
  "$@" $args >"$work/out" 2>"$work/err" </dev/null
  status=$?
  tr -d '\r' <"$work/out" >"$work/line"
  line=$(cat "$work/line")
  echo "qmview $args: $line"
  [ $status -eq 0 ] || fail "$args: exit status $status"
  [ -s "$work/err" ] && fail "$args: wrote to standard error: $(cat -v "$work/err")"
  [ "$(wc -l <"$work/line")" -eq 1 ] || fail "$args: not one line: $(cat -v "$work/out")"

  if [ -e .git ] && command -v git >/dev/null && git rev-parse HEAD >/dev/null 2>&1; then
    pattern="^qmview ${version//./\\.} \(commit ([0-9a-f]{12})(, modified)?\)$"
    if [[ $line =~ $pattern ]]; then
      commit=${BASH_REMATCH[1]}
      git rev-parse --quiet --verify "$commit^{commit}" >/dev/null ||
        fail "$args: $commit is no commit of this repository"
    else
      fail "$args: expected 'qmview $version (commit C[, modified])', got '$line'"
    fi
  elif [ "$line" != "qmview $version" ]; then
    fail "$args: expected 'qmview $version' for a tree without git, got '$line'"
  fi
done
finish
