#!/usr/bin/env bash
# After a failed test run: what each failed test said about its failure, in
# a few lines per test, from ctest's log. A failing browser check is buried
# in hundreds of lines of passing ones; this puts its message at the end of
# the run, where it is read.
#
#   bash scripts/report-failures.sh build/test/Testing/Temporary/LastTest.log
set -euo pipefail
log=${1:?usage: bash scripts/report-failures.sh LASTTEST_LOG}
[ -f "$log" ] || exit 0
awk '
  # The lines of a failure: a check that is "not ok" with its message up to
  # the first lines of its stack, and a test framework'\''s failure with the
  # lines after it.
  function keep(line) {
    if (kept < 60) print "  " line
    ++kept
  }
  /^[0-9]+\/[0-9]+ Test: / { name = $0; sub(/^[0-9]+\/[0-9]+ Test: /, "", name); n = 0; next }
  /^Output:$/ { inOutput = 1; n = 0; next }
  /^<end of output>$/ { inOutput = 0; next }
  inOutput { lines[++n] = $0; next }
  /^Test (Failed|Passed)|^Test time|\*\*\*/ {
    if ($0 ~ /^Test time/ || $0 ~ /^Test Passed/) next
    print "== " name ": " $0
    kept = 0
    after = 0
    for (i = 1; i <= n; ++i) {
      line = lines[i]
      if (line ~ /not ok [0-9]+ - / || line ~ /Failure$|\[  FAILED  \]|AddressSanitizer|runtime error:/) {
        after = (line ~ /not ok/) ? 40 : 4
        stack = -1
        keep(line)
        continue
      }
      if (after <= 0) continue
      --after
      if (line ~ /^ *stack: /) stack = 3
      if (stack == 0 || line ~ /^ *\.\.\.$/) { after = 0; continue }
      if (stack > 0) --stack
      keep(line)
    }
    if (kept > 60) print "  (" kept - 60 " more lines in " FILENAME ")"
    n = 0
  }
' "$log"
