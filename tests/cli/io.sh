#!/usr/bin/env bash
# Checks what a qmview command does when the system's input and output
# calls themselves fail, and with its standard streams:
#  - both streams sent into one file land in the order they were written;
#  - a write that fails (a full disk, a closed stream, a pipe whose reader
#    has gone while SIGPIPE is ignored) is told once on standard error in
#    the system's words and fails the run, in every mode; after it the run
#    reads no more files;
#  - a file that opens but cannot be read is no unit, in every mode;
#  - no descriptor stays open from one file to the next, and a FIFO is
#    read in its turn.
#
#   tests/cli/io.sh COMMAND...
set -u

if [ $# -eq 0 ]; then
  echo "usage: $0 COMMAND..." >&2
  exit 2
fi
. "$(dirname "$0")/../lib.sh"
cd "$root" || exit 2

# The order of the two streams: run each file alone for its own stdout and
# stderr, and expect the run over all of them with 2>&1 to hold them in
# turn (the banner only once, first).
check
files=(examples/sylphid.dat missing.dat examples/iron_boar.dat)
"$@" "${files[@]}" >"$work/both" 2>&1
: >"$work/expected"
first=1
for f in "${files[@]}"; do
  "$@" "$f" >"$work/out" 2>"$work/err"
  if [ $first -eq 0 ]; then tail -n +2 "$work/err" >"$work/err2"; mv "$work/err2" "$work/err"; fi
  first=0
  cat "$work/err" "$work/out" >>"$work/expected"
done
if ! cmp -s "$work/expected" "$work/both"; then
  fail "2>&1: the streams are not in the order written"
  diff <(cat -v "$work/expected") <(cat -v "$work/both") | head -10 | sed 's/^/    /'
fi

# --summary writes its table at the end, with no status line between:
# the banner still comes first.
check
"$@" --summary examples/sylphid.dat >"$work/both" 2>&1
"$@" --summary examples/sylphid.dat 2>"$work/err" >/dev/null
if [ "$(head -n 1 "$work/both")" != "$(head -n 1 "$work/err")" ]; then
  fail "--summary 2>&1: the banner is not the first line"
fi

# The modes, each with arguments that write something on standard output.
modes=(
  "report|examples/sylphid.dat"
  "utf8|--utf8 examples/sylphid.dat"
  "json|--json examples/sylphid.dat"
  "check|--check tests/cli/fixtures/damaged.dat"
  "help|--help"
  "version|--version"
)

# expect_write_error WHAT REASON: the run in $work/status and $work/err
# failed, and told why exactly once, as the last line of standard error.
expect_write_error() {
  local what=$1 reason=$2 status
  status=$(cat "$work/status")
  if [ "$status" -eq 0 ]; then
    fail "$what: exit status 0 with the output lost"
  fi
  local told
  told=$(grep -c "^qmview: write error: $reason\$" "$work/err")
  if [ "$told" -ne 1 ] || [ "$(tail -n 1 "$work/err")" != "qmview: write error: $reason" ]; then
    fail "$what: 'qmview: write error: $reason' told $told times, not once at the end"
    sed 's/^/    /' "$work/err" | cat -v | tail -5
  fi
}

for entry in "${modes[@]}"; do
  name=${entry%%|*}
  read -r -a args <<<"${entry#*|}"
  if [ -w /dev/full ]; then
    check
    "$@" "${args[@]}" >/dev/full 2>"$work/err"
    echo $? >"$work/status"
    expect_write_error "$name >/dev/full" "No space left on device"
  fi
  check
  "$@" "${args[@]}" 2>"$work/err" >&-
  echo $? >"$work/status"
  expect_write_error "$name >&-" "Bad file descriptor"
  # The reader goes after one line; with SIGPIPE ignored, the write after
  # that fails with EPIPE. Enough copies of the file that what is written
  # cannot all fit in the pipe before head has gone.
  check
  copies=()
  [ "$name" = help ] || [ "$name" = version ] || for i in $(seq 400); do copies+=("${args[-1]}"); done
  (
    trap '' PIPE
    "$@" "${args[@]}" "${copies[@]}" 2>"$work/err" | head -n 1 >/dev/null
    echo "${PIPESTATUS[0]}" >"$work/status"
  )
  if [ "$name" = help ] || [ "$name" = version ]; then
    # Short enough to fit the pipe whole: no error, however soon head goes.
    if [ "$(cat "$work/status")" -ne 0 ] || [ -s "$work/err" ]; then
      fail "$name | head -1: a write that fit the pipe was told as failed"
    fi
  else
    expect_write_error "$name | head -1" "Broken pipe"
  fi
  if [ "$name" = report ]; then
    # One status line for each file read: the run stops soon after the
    # pipe broke, long before the last of the 401 files.
    read_files=$(grep -c -a ' -> "' "$work/err")
    if [ "$read_files" -ge 200 ]; then
      fail "report | head -1: the run read $read_files files after the pipe broke"
    fi
  fi
done

# Standard error that cannot be written fails the run too, even though
# nothing can tell of it.
if [ -w /dev/full ]; then
  check
  "$@" examples/sylphid.dat >/dev/null 2>/dev/full
  [ $? -ne 0 ] || fail "2>/dev/full: exit status 0 with the status lines lost"
fi

# A file that opens but whose first read fails (the memory of a process
# at address 0, never mapped).
if head -c 1 /proc/self/mem >/dev/null 2>&1; then
  echo "/proc/self/mem reads here: the read-error checks are skipped"
elif [ -e /proc/self/mem ]; then
  check
  "$@" /proc/self/mem >"$work/out" 2>"$work/err"
  status=$?
  if [ $status -ne 1 ] || [ -s "$work/out" ] ||
    ! tail -n 1 "$work/err" | iconv -f CP932 -t UTF-8 | grep -q '^読み込みエラー -> "/proc/self/mem"$'; then
    fail "a file that cannot be read is shown (status $status)"
  fi
  check
  "$@" --check /proc/self/mem >"$work/out" 2>"$work/err"
  status=$?
  expected='/proc/self/mem:0:0: error: cannot be read (Input/output error): the viewer shows nothing for it'
  if [ $status -ne 1 ] || [ "$(cat "$work/out")" != "$expected" ] || [ -s "$work/err" ]; then
    fail "--check of a file that cannot be read (status $status): $(cat "$work/out")"
  fi
  check
  "$@" --json /proc/self/mem >"$work/out" 2>"$work/err"
  status=$?
  expected='{"file":"/proc/self/mem","error":"cannot be read (Input/output error)"}'
  if [ $status -ne 1 ] || [ "$(cat "$work/out")" != "$expected" ]; then
    fail "--json of a file that cannot be read (status $status): $(cat "$work/out")"
  fi
  check
  "$@" --from-json --write="$work/out.dat" /proc/self/mem >"$work/out" 2>"$work/err"
  status=$?
  expected='qmview: /proc/self/mem: cannot be read (Input/output error); nothing written'
  if [ $status -ne 1 ] || [ "$(cat "$work/err")" != "$expected" ] || [ -e "$work/out.dat" ]; then
    fail "--from-json of a file that cannot be read (status $status): $(cat "$work/err")"
  fi
  check
  "$@" --diff examples/sylphid.dat /proc/self/mem >"$work/out" 2>"$work/err"
  status=$?
  expected="qmview: '/proc/self/mem' cannot be loaded (Input/output error)"
  if [ $status -ne 2 ] || [ -s "$work/out" ] || [ "$(cat "$work/err")" != "$expected" ]; then
    fail "--diff of a file that cannot be read (status $status): $(cat "$work/err")"
  fi
fi

# No descriptor stays open from one file to the next: 40 files where 20
# descriptors may be open at once, in each mode that reads many.
forty=()
for i in $(seq 40); do forty+=(examples/sylphid.dat); done
for mode in --encoding=sjis --check --json --summary; do
  check
  (
    ulimit -n 20
    "$@" "$mode" "${forty[@]}" >"$work/out" 2>"$work/err"
  )
  status=$?
  [ $status -eq 0 ] || fail "$mode over 40 files with 20 descriptors: status $status"
done

# A FIFO after a file, with --quiet and both streams in one: the two
# reports in turn and nothing else.
check
mkfifo "$work/fifo"
cat examples/iron_boar.dat >"$work/fifo" &
"$@" --quiet examples/sylphid.dat "$work/fifo" >"$work/both" 2>&1
status=$?
wait
{
  "$@" examples/sylphid.dat 2>/dev/null
  "$@" examples/iron_boar.dat 2>/dev/null
} >"$work/expected"
if [ $status -ne 0 ] || ! cmp -s "$work/expected" "$work/both"; then
  fail "--quiet with a FIFO (status $status): not the two reports in turn"
fi

finish
