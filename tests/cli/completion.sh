#!/usr/bin/env bash
# Checks the bash completion of qmview.
#
#   tests/cli/completion.sh COMPLETION_FILE QMVIEW
#
# Sources COMPLETION_FILE, which must register itself for qmview, and
# completes command lines for the program QMVIEW in a folder of unit
# files, as bash would: the words split as bash splits them ("=" is a
# word of its own), the last one being completed. The long options it
# offers after "--" must be exactly those that QMVIEW --help lists.
set -u

if [ $# -ne 2 ]; then
  echo "usage: $0 COMPLETION_FILE QMVIEW" >&2
  exit 2
fi
completion=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
qmview=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
. "$(dirname "$0")/../lib.sh"
cd "$work" || exit 2
mkdir units
touch a.dat B.DAT notes.txt "two words.dat" -- -x.dat

# shellcheck source=/dev/null
. "$completion"

check
registered=$(complete -p qmview 2>&1)
[[ $registered == "complete -F "*" qmview" ]] || fail "complete -p qmview: $registered"
function=${registered#complete -F }
function=${function% qmview}

# offered WORD...: what the completion offers for the command line of
# these words (the first being qmview, the last the one completed), one a
# line, sorted.
offered() {
  COMP_WORDS=("$qmview" "${@:2}")
  COMP_CWORD=$(($# - 1))
  COMP_LINE="${COMP_WORDS[*]}"
  COMP_POINT=${#COMP_LINE}
  COMPREPLY=()
  "$function" qmview "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
  if [ ${#COMPREPLY[@]} -gt 0 ]; then printf '%s\n' "${COMPREPLY[@]}" | LC_ALL=C sort; fi
}

# expect "WORDS" "OFFERED": WORDS split at "|", OFFERED at " " ("_" for a
# blank in a name).
expect() {
  check
  local words=() want got
  IFS='|' read -r -a words <<<"$1"
  [[ $1 == *"|" ]] && words+=("")
  want=$(tr ' ' '\n' <<<"$2" | tr '_' ' ' | sed '/^$/d' | LC_ALL=C sort)
  got=$(offered "${words[@]}")
  [ "$got" = "$want" ] || fail "qmview ${words[*]:1}<TAB>: offered [${got//$'\n'/, }], expected [${want//$'\n'/, }]"
}

files="-x.dat B.DAT a.dat two_words.dat units"
encodings="auto cp932 sjis utf-8 utf8"
expect "qmview|--enc" "--encoding="
expect "qmview|--utf8|--j" "--json"
expect "qmview|--encoding|=|" "$encodings"
expect "qmview|--encoding|=" "$encodings"
expect "qmview|--enc|=|u" "utf-8 utf8"
expect "qmview|--encoding|" "$encodings"
expect "qmview|--encoding|S" ""
expect "qmview|--encoding|sjis|" "$files"
expect "qmview|--amb|=|" "auto narrow wide"
expect "qmview|--summary|=|" "csv table"
expect "qmview|--headings|=|" "ja keys"
# The sort keys are those the program itself names for a wrong one.
check
keys=$("$qmview" --summary --sort=? 2>&1 | sed -n 's/.*(use \(.*\), or - and one of them.*/\1/p' | tr -d ',')
[ -n "$keys" ] || fail "qmview --sort=? names no keys"
want=$(printf '%s\n' $keys $(printf -- '-%s ' $keys) | LC_ALL=C sort)
got=$(offered qmview --sort = "")
[ "$got" = "$want" ] || fail "qmview --sort=<TAB>: offered [${got//$'\n'/, }], expected [${want//$'\n'/, }]"
# The keys that begin with $1, each after $2.
keys_from() {
  local key
  for key in $keys; do [[ $key == "$1"* ]] && printf "%s " "${2-}$key"; done
}
expect "qmview|--sort|=|-w" "$(keys_from w -)"
expect "qmview|--sort|=|-weight,p" "$(keys_from p -weight,)"
expect "qmview|--columns|=|a" "all $(keys_from a)"
expect "qmview|--columns|=|mech,a" "$(keys_from a mech,)"
expect "qmview|--where|=|we" "$(keys_from we)"
expect "qmview|--ambiguous|w" "wide"
expect "qmview|--encoding|=|utf-8|/W2|" "$files"
expect "qmview|" "$files"
expect "qmview|/W2|-D2|" "$files"
expect "qmview|u" "units"
expect "qmview|two" "two_words.dat"
# Once the options have ended, a word that begins with "-" is a file name.
expect "qmview|a.dat|-" "-x.dat"
expect "qmview|--|-" "-x.dat"
expect "qmview|$work/a.dat|-" "-x.dat"
expect "qmview|--bogus|" "$files"

# The long options after "--" against those --help lists, read here in
# the plainest way: every "--name" the help text holds.
check
help=$("$qmview" --help | grep -oE -- '--[A-Za-z0-9][A-Za-z0-9-]*' | LC_ALL=C sort -u)
listed=$(offered qmview -- | sed 's/=$//' | LC_ALL=C sort -u)
[ -n "$help" ] || fail "$qmview --help lists no long option"
[ "$listed" = "$help" ] ||
  fail "completion of '--' differs from the long options of --help:
$(diff <(echo "$help") <(echo "$listed") | sed 's/^/    /')"
check
[ "$(offered qmview -)" = "$(offered qmview --)" ] || fail "'-' does not offer the long options"

finish
