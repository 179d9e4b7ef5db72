#!/usr/bin/env bash
# Runs the browser tests of qmview.html: headless Chromium from file://,
# against the command-line program of the same tree; then the same tests
# in headless Firefox, where it is installed (firefox-esr or firefox, or
# the one QMVIEW_FIREFOX names).
#
#   tests/web/run.sh PAGE QMVIEW MAKE_UNITS OUT
#
# PAGE is build-web/qmview.html, QMVIEW and MAKE_UNITS the POSIX build's
# qmview and bench/make_units; OUT gets the screenshot and the figures.
# Installs the test's npm packages (package-lock.json) when they are
# missing or stale; the browser itself comes from the system.
set -euo pipefail
if [ $# -ne 4 ]; then
  echo "usage: $0 PAGE QMVIEW MAKE_UNITS OUT" >&2
  exit 2
fi
here=$(cd "$(dirname "$0")" && pwd)
# The command line the page is held to writes what the C locale gets,
# whatever the caller's locale or QMVIEW_ defaults are.
export LC_ALL=C QMVIEW_ENCODING= QMVIEW_AMBIGUOUS=
export QMVIEW_PAGE=$(realpath "$1") QMVIEW_BINARY=$(realpath "$2")
export QMVIEW_MAKE_UNITS=$(realpath "$3") QMVIEW_OUT=$(realpath -m "$4")
if [ ! -f "$here/node_modules/.package-lock.json" ] ||
  ! cmp -s "$here/package-lock.json" "$here/node_modules/.package-lock.json.installed"; then
  echo "installing the browser tests' npm packages"
  (cd "$here" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
  cp "$here/package-lock.json" "$here/node_modules/.package-lock.json.installed"
fi
if [ -z "${QMVIEW_FIREFOX:-}" ]; then
  QMVIEW_FIREFOX=$(command -v firefox-esr || command -v firefox || true)
fi
export QMVIEW_FIREFOX
cd "$here"
exec node --test --test-reporter=spec page_test.mjs
