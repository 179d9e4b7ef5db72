# Sourced by the scripts: makes sure the tools given are there, installing
# the Debian package of each one that is missing, and only those.
#
#   require cmake ninja g++ gtest nlohmann-json
#
# scripts/packages.tsv tells for each tool's name how it is found and
# which package brings it; a tool already there, from whatever source, is
# left alone. The packages are installed with apt-get as root or through
# sudo without a password; where neither is possible the script stops
# with one line naming them.

require_table=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/packages.tsv

# The table's rows, comments and blank lines left out: NAME PACKAGES FOUND.
tool_rows() { grep -v '^[[:space:]]*\(#\|$\)' "$require_table"; }

# Every package the table names, once each, comma lists split.
all_packages() { tool_rows | awk '{ print $2 }' | tr ',' '\n' | sort -u; }

# True when one of the alternatives of FOUND (a|b, each a command or a
# /file) is there.
tool_present() {
  local way IFS='|'
  for way in $1; do
    case $way in
      /*) [ -e "$way" ] && return 0 ;;
      *) command -v "$way" >/dev/null 2>&1 && return 0 ;;
    esac
  done
  return 1
}

# Prints the names among those given whose tool is missing; stops the
# script at a name the table does not have.
missing_tools() {
  local name found
  for name in "$@"; do
    found=$(tool_rows | awk -v name="$name" '$1 == name { print $3; exit }')
    if [ -z "$found" ]; then
      echo "require: no tool '$name' in $require_table" >&2
      exit 2
    fi
    tool_present "$found" || echo "$name"
  done
}

# The packages of the tools named, once each.
packages_of() {
  local name
  for name in "$@"; do
    tool_rows | awk -v name="$name" '$1 == name { print $2 }' | tr ',' '\n'
  done | awk '!seen[$0]++'
}

require() {
  local missing packages
  missing=$(missing_tools "$@") || exit 2
  [ -n "$missing" ] || return 0
  # shellcheck disable=SC2086 # one name a word
  packages=$(packages_of $missing | tr '\n' ' ')
  packages=${packages% }
  # shellcheck disable=SC2086
  install_packages $packages || exit 1
  missing=$(missing_tools "$@")
  if [ -n "$missing" ]; then
    echo "still missing after installing $packages: $(echo $missing)" >&2
    exit 1
  fi
}

# The command prefix that runs apt-get as root: nothing for root, sudo -n
# where sudo needs no password; false where neither is possible.
root_prefix() {
  if [ "$(id -u)" -eq 0 ]; then
    root=()
  elif command -v sudo >/dev/null && sudo -n true 2>/dev/null; then
    root=(sudo -n)
  else
    return 1
  fi
}

# apt-get install PACKAGE..., as root or through sudo without a password,
# its output kept back unless it fails. The package lists are brought up
# to date once per run. Another install on the same machine holds apt's
# lock for a while; this one waits for it rather than failing.
install_packages() {
  local root log started=$SECONDS
  if ! command -v apt-get >/dev/null; then
    echo "missing packages: $* (Debian's names; no apt-get here)" >&2
    return 1
  fi
  if ! root_prefix; then
    echo "missing packages: $* (sudo apt-get install $*)" >&2
    return 1
  fi
  echo "installing $*" >&2
  log=$(mktemp)
  local wait=(-o DPkg::Lock::Timeout=900)
  if ! { { [ -n "${require_updated:-}" ] || "${root[@]}" apt-get "${wait[@]}" update -qq; } &&
    "${root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get "${wait[@]}" install -y -qq "$@"; } \
    >"$log" 2>&1; then
    echo "could not install $*:" >&2
    tail -n 20 "$log" >&2
    rm -f "$log"
    return 1
  fi
  rm -f "$log"
  require_updated=1
  echo "installed $* in $((SECONDS - started)) s" >&2
}

# The set-up check: apt resolves every package of the table together,
# installing nothing (apt-get install -s), so that a package that cannot
# go with the others shows at once, on a machine that has them all as on
# one that has none. Fails with apt's own words. Where apt has no package
# lists yet they are fetched first, as install_packages would.
check_setup() {
  local root output packages status=0
  if ! command -v apt-get >/dev/null; then
    echo "no apt-get on this system: its packages are not checked"
    return 0
  fi
  mapfile -t packages < <(all_packages)
  output=$(apt-get install -s "${packages[@]}" 2>&1) || status=$?
  if [ $status -ne 0 ] && grep -q '^E: Unable to locate package' <<<"$output" &&
    root_prefix && "${root[@]}" apt-get update -qq >/dev/null 2>&1; then
    require_updated=1 status=0
    output=$(apt-get install -s "${packages[@]}" 2>&1) || status=$?
  fi
  if [ $status -ne 0 ]; then
    grep -v -e '^\(Inst\|Conf\|Remv\) ' -e 'is already the newest' \
      -e 'set to manually installed' <<<"$output" | tail -n 20 >&2
    echo "apt cannot install the ${#packages[@]} packages of ${require_table#"$PWD"/} together" >&2
    return 1
  fi
  echo "apt can install the ${#packages[@]} packages of ${require_table#"$PWD"/} together"
}
