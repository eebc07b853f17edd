#!/usr/bin/env bash
# The web page's browser tests in Chromium, Firefox ESR and WebKitGTK (each
# test file names its engines): brings the site up to date, then runs
# tests/web/system/ against it and against the script host of the given
# program. CANTOPLEX_ENGINES=firefox (or a list, "chromium,webkit") runs
# only those engines' tests.
#
#   bash tests/web/run-system-tests.sh PROGRAM
set -euo pipefail
cd "$(dirname "$0")/../.."
if [ $# -ne 1 ] || [ ! -x "$1" ]; then
  echo "usage: bash tests/web/run-system-tests.sh PROGRAM (the native cantoplex, for its script host)" >&2
  exit 2
fi
export CANTOPLEX_BINARY
CANTOPLEX_BINARY=$(realpath "$1")
if [ ! -d tests/web/node_modules/playwright-core ]; then
  echo "the browser tests' driver is missing: bash scripts/install-deps.sh installs it" >&2
  exit 1
fi
log=$(mktemp)
trap 'rm -f "$log"' EXIT
if ! bash scripts/web.sh build >"$log" 2>&1; then
  cat "$log" >&2
  echo "the web page did not build" >&2
  exit 1
fi
exec node --test tests/web/system/
