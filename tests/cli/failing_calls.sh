#!/usr/bin/env bash
# System calls that fail (tests/cli/failing_calls.cpp) on the way of
# --write and of standard output:
#  - a close() that fails after the data went: for the file --write made,
#    the write is told as failed, the target keeps its bytes and no
#    temporary file is left; for standard output, the run tells the write
#    error and fails;
#  - a rename that fails: the target is told as not replaced and keeps
#    its bytes;
#  - a read of the file written that fails, as it is read back before it
#    takes the target's name: the same; one that gives other bytes than
#    were written: the same, the member that would read back otherwise
#    named;
#  - an fsync that fails: the write is told as failed in its words, kept
#    where the close fails too; a temporary file that cannot be made: the
#    folder is named, with the system's words;
#  - calls interrupted by signals (EINTR): retried, so that every mode
#    writes what it writes without them; a close of standard output
#    interrupted has closed it all the same, and is no write error;
#  - a link that fails, as where the file system has none: the new file is
#    made all the same, by a rename; one that finds the name taken, or
#    whose rename fails too, or whose read-back fails: nothing is made;
#  - an open for reading that fails with EPERM: --write tells the system's
#    words for the unit file and for the JSON input alike.
# Also a --write to a name without a folder part, in the current folder.
#
#   tests/cli/failing_calls.sh PRELOAD_LIBRARY COMMAND...
set -u

if [ $# -lt 2 ]; then
  echo "usage: $0 PRELOAD_LIBRARY COMMAND..." >&2
  exit 2
fi
library=$1
shift
. "$(dirname "$0")/../lib.sh"
cd "$root" || exit 2
# A sanitizer's runtime would ask to come first.
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0
sample=$root/examples/sylphid.dat
folder=$work/folder
mkdir "$folder"

# Runs the command with the call given failing: failing CALL ARGUMENTS...
failing() {
  local call=$1
  shift
  LD_PRELOAD=$library QMVIEW_TEST_FAILING=$call "$@" >"$work/out" 2>"$work/err"
}

# The target holds "old" and nothing else is left in its folder.
left_alone() {
  [ "$(cat "$folder/target.dat")" = old ] && [ "$(ls -A "$folder")" = target.dat ]
}

for entry in "close-written|cannot be written: Input/output error; the file is as it was" \
  "fsync|cannot be written: No space left on device; the file is as it was" \
  "fsync,close-written|cannot be written: No space left on device; the file is as it was" \
  "rename|cannot be replaced: Permission denied; the file is as it was" \
  "pread|cannot be read back once written (Input/output error); the file is as it was" \
  "pread-changed|sylphid.dat: would read back otherwise in mech_price" \
  "create|cannot make a new file in the folder '$folder': Permission denied; nothing written"; do
  call=${entry%%|*}
  check
  printf 'old' >"$folder/target.dat"
  failing "$call" "$@" --force --write="$folder/target.dat" "$sample"
  status=$?
  if [ $status -ne 1 ] || ! grep -qF "${entry#*|}" "$work/err" || ! left_alone; then
    fail "--write whose $call fails (status $status): $(cat "$work/err"); left: $(ls -A "$folder")"
  fi
done

check
rm -f "$folder"/*
failing link "$@" --write="$folder/new.dat" "$sample"
status=$?
if [ $status -ne 0 ] || ! cmp -s "$sample" "$folder/new.dat" || [ "$(ls -A "$folder")" != new.dat ]; then
  fail "--write of a new file where link fails (status $status): $(cat "$work/err")"
fi

# A new file whose link finds the name taken, whose rename then fails
# as well, or whose read-back fails: nothing is left.
for entry in "link-exists|exists; give --force to replace it. Nothing written" \
  "link,rename|cannot be replaced: Permission denied; nothing written" \
  "pread|cannot be read back once written (Input/output error); nothing written"; do
  check
  rm -f "$folder"/*
  failing "${entry%%|*}" "$@" --write="$folder/new.dat" "$sample"
  status=$?
  if [ $status -ne 1 ] || ! grep -qF "${entry#*|}" "$work/err" || [ -n "$(ls -A "$folder")" ]; then
    fail "--write of a new file where ${entry%%|*} fails (status $status): $(cat "$work/err")"
  fi
done

"$@" --json "$sample" >"$work/unit.jsonl"
for input in "$sample|cannot be loaded" "--from-json $work/unit.jsonl|cannot be opened"; do
  check
  # shellcheck disable=SC2086 # the option and its file are two words
  failing open-read "$@" --write="$folder/eperm.dat" ${input%%|*}
  status=$?
  expected="${input#*|} (Operation not permitted); nothing written"
  if [ $status -ne 1 ] || ! grep -qF "$expected" "$work/err" || [ -e "$folder/eperm.dat" ]; then
    fail "--write from ${input%%|*} whose open fails with EPERM (status $status): $(cat "$work/err")"
  fi
done

check
failing close-stdout "$@" "$sample"
status=$?
if [ $status -ne 1 ] || [ "$(tail -n 1 "$work/err")" != "qmview: write error: Input/output error" ]; then
  fail "standard output whose close fails (status $status): $(tail -n 1 "$work/err")"
fi

# Every other call interrupted: each mode writes the same bytes and ends
# with the same status as it does without.
for args in "$sample" "--utf8 /W2 $sample" "--json $sample" "--summary=csv $sample" \
  "--check tests/cli/fixtures/damaged.dat"; do
  check
  # shellcheck disable=SC2086 # the arguments are words
  "$@" $args >"$work/expected" 2>"$work/expected_err"
  expected_status=$?
  # shellcheck disable=SC2086
  failing interrupted "$@" $args
  status=$?
  if [ $status -ne $expected_status ] || ! cmp -s "$work/expected" "$work/out" ||
    ! cmp -s "$work/expected_err" "$work/err"; then
    fail "$args with calls interrupted (status $status, not $expected_status): $(head -c 300 "$work/err")"
  fi
done
# The same for the file --write makes, from a unit file and from JSON
# Lines in a file and on standard input.
for input in "$sample" "--from-json $work/unit.jsonl" "--from-json -"; do
  check
  rm -f "$folder"/*
  # shellcheck disable=SC2086 # the option and its file are two words
  "$@" --write="$folder/expected.dat" $input <"$work/unit.jsonl" >/dev/null 2>&1
  # shellcheck disable=SC2086
  failing interrupted "$@" --write="$folder/new.dat" $input <"$work/unit.jsonl"
  status=$?
  if [ $status -ne 0 ] || [ ! -s "$folder/expected.dat" ] ||
    ! cmp -s "$folder/expected.dat" "$folder/new.dat" ||
    [ "$(ls -A "$folder")" != "$(printf 'expected.dat\nnew.dat')" ]; then
    fail "--write from $input with calls interrupted (status $status): $(cat "$work/err")"
  fi
done
# A close of standard output that a signal interrupts has closed it.
check
"$@" "$sample" >"$work/expected" 2>/dev/null
failing close-stdout-interrupted "$@" "$sample"
status=$?
if [ $status -ne 0 ] || grep -q "write error" "$work/err" || ! cmp -s "$work/expected" "$work/out"; then
  fail "standard output whose close is interrupted (status $status): $(tail -n 1 "$work/err")"
fi

check
command=("$@")
[[ ${command[0]} == */* && ${command[0]} != /* ]] && command[0]=$root/${command[0]}
(cd "$folder" && "${command[@]}" --write=here.dat "$sample" >"$work/out" 2>"$work/err")
status=$?
if [ $status -ne 0 ] || ! cmp -s "$sample" "$folder/here.dat"; then
  fail "--write to a name without a folder (status $status): $(cat "$work/err")"
fi

finish
