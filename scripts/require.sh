# Sourced by the scripts: stops with one line that names every Debian
# package missing for the tools given.
#
#   require cmake ninja g++ clang++ gtest benchmark nlohmann-json
#
# nlohmann-json, the header-only JSON parser that every build compiles in
# (nlohmann-json3-dev), is installed with apt-get when it is missing and
# the script runs as root or may use sudo without a password; otherwise it
# is named like the others.

require() {
  local missing=() tool package
  for tool in "$@"; do
    case $tool in
      cmake) package=cmake ;;
      ninja) package=ninja-build ;;
      g++) package=g++ ;;
      clang++) package=clang ;;
      gtest) package=libgtest-dev ;;
      benchmark) package=libbenchmark-dev ;;
      nlohmann-json) package=nlohmann-json3-dev ;;
      *) package=$tool ;;
    esac
    if [ "$tool" = nlohmann-json ]; then
      has_nlohmann_json || install_quietly "$package" || missing+=("$package")
    elif [ "$tool" = gtest ] || [ "$tool" = benchmark ]; then
      [ -f "/usr/include/$tool/$tool.h" ] || [ -f "/usr/local/include/$tool/$tool.h" ] ||
        missing+=("$package")
    elif ! command -v "$tool" >/dev/null 2>&1; then
      missing+=("$package")
    fi
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "missing packages: ${missing[*]} (sudo apt-get install ${missing[*]})" >&2
    exit 1
  fi
}

has_nlohmann_json() {
  [ -f /usr/include/nlohmann/json.hpp ] || [ -f /usr/local/include/nlohmann/json.hpp ]
}

# apt-get install PACKAGE, as root or through sudo without a password;
# false, with nothing said, where neither is possible or it fails.
install_quietly() {
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null && sudo -n true 2>/dev/null || return 1
    sudo=(sudo -n)
  fi
  echo "installing $1" >&2
  { "${sudo[@]}" apt-get update -qq &&
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$1"; } \
    >/dev/null 2>&1
}
