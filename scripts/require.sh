# Sourced by the scripts: stops with one line that names every Debian
# package missing for the tools given.
#
#   require cmake ninja g++ clang++ gtest benchmark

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
      *) package=$tool ;;
    esac
    if [ "$tool" = gtest ] || [ "$tool" = benchmark ]; then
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
