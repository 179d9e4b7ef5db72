#!/usr/bin/env bash
# Builds the .deb as a player's build is made (no build type: Release) and
# tests it:
#  - lintian finds no error in it;
#  - its control fields: the name, the version of the build (with the
#    commit of a git checkout), dependencies worked out from the binary;
#  - installed with dpkg into a throw-away root: the files land where
#    Debian wants them, the binary is stripped, under 3 MB and needs no
#    shared C++ runtime; it passes the command-line cases and the --utf8
#    checks (iconv still converts through the shared C library), --version
#    names the package's commit, the manual page reads, the completion
#    registers and completes; removed again, nothing of it is left.
#
#   tests/package/deb.sh [BUILD_DIR]
#
# BUILD_DIR defaults to build-package. Before the package is made there,
# a player's install goes into a throw-away prefix from the same folder,
# and after it the README's uninstall line must remove exactly that
# install's files. The copyright file is Debian's machine-readable one and
# holds LICENSE; the changelog is made from CHANGELOG.md. The tools are
# installed where they are missing (scripts/require.sh).
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
build=${1:-build-package}

. scripts/require.sh
require cmake make g++ nlohmann-json gettext dpkg-deb dpkg-dev lintian man readelf iconv

. tests/lib.sh

# With CMake's default generator, as the README's Install section builds.
echo "== $build (the .deb)"
if [ -f "$build/CMakeCache.txt" ] && ! grep -q '^CMAKE_GENERATOR:INTERNAL=Unix Makefiles$' \
  "$build/CMakeCache.txt"; then
  rm -rf "$build"
fi
quiet cmake -S . -B "$build" -G "Unix Makefiles" -DCMAKE_CXX_COMPILER=g++ -DQMVIEW_TESTS=OFF \
  -DQMVIEW_WERROR=ON
quiet cmake --build "$build" --parallel 4
# A player's install in the same folder, as the README's Install says.
player=$work/player
rm -f "$build/install_manifest.txt"
quiet cmake --install "$build" --strip --prefix "$player"
player_files=$(find "$player" -type f | sort)
rm -f "$build"/qmview_*.deb
(cd "$build" && quiet cpack -G DEB)
debs=("$build"/qmview_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || {
  echo "tests/package/deb: cpack made no single .deb: ${debs[*]}" >&2
  exit 1
}
deb=${debs[0]}
echo "built $deb"


check
# --- A player's build (-DQMVIEW_TESTS=OFF) builds what is installed alone.
extra=$(find "$build" -path "$build/_CPack_Packages" -prune -o -type f -perm -u+x \
  ! -name qmview ! -name '*.sh' -newer "$build/CMakeCache.txt" -print | grep -v '/CMakeFiles/' || true)
[ -z "$extra" ] || fail "the player's build built programs it does not install: $extra"

check
# --- The README's uninstall line, after the package was made in the same
# folder, removes the player's files and names nothing else.
listed=$(sort "$build/install_manifest.txt")
[ "$listed" = "$player_files" ] ||
  fail "after cpack, $build/install_manifest.txt lists: $listed; the install wrote: $player_files"
xargs rm -f <"$build/install_manifest.txt"
left=$(find "$player" -type f)
[ -z "$left" ] || fail "the uninstall line left: $left"
[ -n "$left" ] || [ "$listed" != "$player_files" ] ||
  echo "uninstall after cpack: removed the $(wc -l <<<"$player_files") files of the install, nothing else"

check
# --- lintian: warnings are shown, errors fail.
if ! lintian --fail-on error "$deb" \
  >"$work/lintian" 2>&1; then
  fail "lintian reports errors:"
fi
sed 's/^/  lintian: /' "$work/lintian" | grep -v 'with root privileges' || true

check
# --- The control fields.
field() { dpkg-deb -f "$deb" "$1"; }
version=$(sed -n 's/^set(QMVIEW_PACKAGE_VERSION "\(.*\)")$/\1/p' \
  "$build/generated/build_version.cmake")
project_version=$(sed -n 's/^project(qmview VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
[ "$(field Package)" = qmview ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version), the build says $version"
[[ $(field Version) == "$project_version"* ]] ||
  fail "Version $(field Version) is not of the project's version $project_version"
depends=$(field Depends)
[[ $depends == *libc6* ]] || fail "Depends names no C library: '$depends'"
[[ $depends == *libstdc++* || $depends == *libgcc* ]] &&
  fail "Depends names the C++ runtime, which is linked in: '$depends'"
echo "package $(field Package) $(field Version), Depends: $depends"

check
# --- Installed into a throw-away root, and removed again.
dest=$work/root
mkdir -p "$dest/var/lib/dpkg/info" "$dest/var/lib/dpkg/updates"
: >"$dest/var/lib/dpkg/status"
dpkg_root() {
  # The C library is the real system's: the empty database of the throw-away
  # root does not list it.
  dpkg --root="$dest" --log=/dev/null --force-depends --force-script-chrootless \
    --force-not-root "$@"
}
quiet dpkg_root -i "$deb"
for file in usr/bin/qmview usr/share/man/man1/qmview.1.gz \
  usr/share/bash-completion/completions/qmview usr/share/doc/qmview/copyright \
  usr/share/doc/qmview/changelog.gz; do
  [ -f "$dest/$file" ] || fail "the package does not install /$file"
done
qmview=$dest/usr/bin/qmview

if [ -x "$qmview" ]; then
  size=$(stat -c %s "$qmview")
  echo "installed binary: $size bytes"
  # About 2 MB with the C++ runtime linked in; half as much again would be
  # debug information or a library linked by mistake.
  [ "$size" -lt 3145728 ] || fail "the binary is $size bytes, not under 3 MB"
  readelf -S "$qmview" | grep -q '\.symtab' && fail "the binary is not stripped"
  needed=$(readelf -d "$qmview" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' | tr '\n' ' ')
  echo "shared libraries: $needed"
  for library in $needed; do
    case $library in
      libc.so.* | libm.so.* | ld-linux*.so.*) ;;
      *) fail "the binary needs $library" ;;
    esac
  done

  # The command-line cases and the --utf8 checks, on the installed binary.
  bash tests/cli/run_cases.sh "$qmview" >"$work/cases" 2>&1 || fail "command-line cases: $(cat "$work/cases")"
  tail -n 1 "$work/cases"
  bash tests/cli/utf8_output.sh "$qmview" >"$work/utf8" 2>&1 || fail "--utf8 checks: $(cat "$work/utf8")"
  tail -n 1 "$work/utf8"
  for unit in examples/*.dat; do
    "$qmview" /W2 "$unit" >"$work/report" 2>/dev/null || fail "$qmview /W2 $unit failed"
    [ -s "$work/report" ] || fail "$qmview /W2 $unit wrote no report"
  done

  # --version names the commit that the package's version names.
  line=$("$qmview" --version)
  echo "$line"
  if [[ $version =~ \+git([0-9]+\.)?([0-9a-f]{12}) ]]; then
    commit=${BASH_REMATCH[2]}
    [[ $line == "qmview $project_version (commit $commit"* ]] ||
      fail "--version says '$line'; the package is $version"
  else
    [ "$line" = "qmview $project_version" ] || fail "--version says '$line'"
  fi
fi

check
# --- The copyright file: Debian's machine-readable format, the licence
# of LICENSE word for word.
copyright=$dest/usr/share/doc/qmview/copyright
if [ -f "$copyright" ]; then
  head -n 1 "$copyright" | grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/$' ||
    fail "the copyright file is not in Debian's machine-readable format"
  grep -qx 'License: Expat' "$copyright" || fail "the copyright file names no Expat (MIT) licence"
  licence_text() { sed -n '/^Permission/,$p' LICENSE; }
  cmp -s <(sed -n '/^License: Expat$/,/^$/p' "$copyright" | sed '1d; /^$/d; s/^ //; s/^\.$//') \
    <(licence_text) || fail "the copyright file's licence is not the text of LICENSE"
fi

check
# --- The changelog: Debian's format, each version of CHANGELOG.md in it.
changelog=$dest/usr/share/doc/qmview/changelog.gz
if [ -f "$changelog" ]; then
  zcat "$changelog" | head -n 1 | grep -q "^qmview ($version) unstable; urgency=medium$" ||
    fail "the changelog does not begin with the entry of $version"
  while read -r heading; do
    zcat "$changelog" | grep -qxF "  qmview $heading:" ||
      fail "the changelog does not hold CHANGELOG.md's version $heading"
  done < <(sed -n 's/^## //p' CHANGELOG.md)
fi

manual=$dest/usr/share/man/man1/qmview.1.gz
if [ -f "$manual" ]; then
  gzip -t "$manual" || fail "the manual page is not gzip"
  page=$(MANWIDTH=80 man -l "$manual" 2>/dev/null) || fail "man cannot read the manual page"
  [[ $page == *NAME*qmview* ]] || fail "the manual page has no NAME"
  [[ $page == *"qmview $project_version"* ]] || fail "the manual page does not name version $project_version"
fi

completion=$dest/usr/share/bash-completion/completions/qmview
if [ -f "$completion" ] && [ -x "$qmview" ]; then
  bash tests/cli/completion.sh "$completion" "$qmview" >"$work/completion" 2>&1 ||
    fail "completion: $(cat "$work/completion")"
  tail -n 1 "$work/completion"
fi

quiet dpkg_root -P qmview
left=$(find "$dest" -path "$dest/var" -prune -o ! -path "$dest" -print)
[ -z "$left" ] || fail "removing the package left: $left"

if [ $failures -eq 0 ]; then
  echo "the .deb passed: $deb"
fi
finish
