#!/usr/bin/env bash
# The time a start of `cantoplex --help` takes, whole process, against
# `sox --version` in the same run: each started 500 times in turn, in
# rounds so that a busy moment of the machine falls on both alike. Prints
# the milliseconds per start, the ratio and the libraries each one loads.
#   bench/start-vs-sox.sh [path/to/cantoplex]
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/release-program.sh
rounds=10
per_round=50

now() { date +%s%N; }
starts() {
  local i
  for ((i = 0; i < per_round; ++i)); do "$@" >/dev/null; done
}

cantoplex_ns=0
sox_ns=0
for ((round = 0; round < rounds; ++round)); do
  start=$(now); starts "$program" --help; end=$(now)
  cantoplex_ns=$((cantoplex_ns + end - start))
  start=$(now); starts sox --version; end=$(now)
  sox_ns=$((sox_ns + end - start))
done

libraries() { LD_DEBUG=libs "$@" 2>&1 >/dev/null | grep -c "calling init" || true; }
per_start_ms() { awk -v ns="$1" -v n=$((rounds * per_round)) 'BEGIN { printf "%.3f", ns / n / 1e6 }'; }
printf '%-22s %14s %12s\n' "" "ms per start" "libraries"
printf '%-22s %14s %12d\n' "cantoplex --help" "$(per_start_ms "$cantoplex_ns")" "$(libraries "$program" --help)"
printf '%-22s %14s %12d\n' "sox --version" "$(per_start_ms "$sox_ns")" "$(libraries sox --version)"
awk -v a="$cantoplex_ns" -v b="$sox_ns" 'BEGIN { printf "cantoplex takes %.2f times as long as sox (goal: at most 2)\n", a / b }'
