#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and
# runs every test. When some fail, the run ends with what each of them said
# about its failure.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCANTOPLEX_SANITIZE=ON >/dev/null
cmake --build build/test
status=0
ctest --test-dir build/test --output-on-failure -j "$(nproc)" "$@" || status=$?
if [ "$status" -ne 0 ]; then
  echo
  echo "What the failed tests said:"
  bash scripts/report-failures.sh build/test/Testing/Temporary/LastTest.log
fi
exit "$status"
