#!/usr/bin/env bash
# Runs every fuzz target for TIME seconds (60 unless given) in a clang build
# of its own, starting from the seed corpora in fuzz/corpus and from what
# earlier runs found (kept in the build folder). Prints the executions per
# target; a finding is kept in BUILD/findings and makes the script fail.
# Exits with 77 (a skipped test for CTest) when clang or its libFuzzer
# runtime is not installed.
#
#   fuzz/run.sh [TIME] [BUILD]     BUILD defaults to build/fuzz
set -euo pipefail

seconds=${1:-60}
root=$(cd "$(dirname "$0")/.." && pwd)
build=${2:-$root/build/fuzz}

skip() {
  echo "SKIPPED: $* (scripts/install-deps.sh installs clang and libclang-rt-dev)"
  exit 77
}

command -v clang++ >/dev/null 2>&1 || skip "clang++ is not installed"
probe=$(mktemp -d)
trap 'rm -rf "$probe"' EXIT
echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' >"$probe/probe.cpp"
clang++ -fsanitize=fuzzer,address,undefined "$probe/probe.cpp" -o "$probe/probe" >/dev/null 2>&1 ||
  skip "clang's libFuzzer runtime is not installed"

# Optimised as fuzzing wants it, with the debug information kept for the
# reports and without NDEBUG, so that every check of the code stays in.
generator=()
if [ ! -f "$build/CMakeCache.txt" ] && command -v ninja >/dev/null 2>&1; then generator=(-G Ninja); fi
CC=clang CXX=clang++ cmake -S "$root" -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g" \
  -DCANTOPLEX_SANITIZE=ON -DCANTOPLEX_FUZZ=ON -DCANTOPLEX_TESTS=OFF -DCANTOPLEX_BENCH=OFF >"$probe/configure.log" 2>&1 ||
  { cat "$probe/configure.log"; exit 1; }
cmake --build "$build" --target cantoplex_fuzzers >"$probe/build.log" 2>&1 || { cat "$probe/build.log"; exit 1; }

# Options per target: the file readers get inputs longer than their 4096-byte
# buffer; a program run that takes 8 seconds is a finding of its own, kept
# before the script host's 10-second guard would end the whole fuzzer.
options_for() {
  case $1 in
    field_reader | music_reader) echo "-max_len=10000" ;;
    program) echo "-max_len=400 -timeout=8" ;;
    number_format) echo "-max_len=64" ;;
    *) echo "" ;;
  esac
}

mkdir -p "$build/findings"
failed=0
printf '%-16s %12s  %s\n' target executions result
for binary in "$build"/fuzz/fuzz_*; do
  name=${binary##*/fuzz_}
  seeds=$root/fuzz/corpus/$name
  work=$build/corpus/$name
  mkdir -p "$work" "$seeds"
  log=$build/findings/$name.log
  # shellcheck disable=SC2046
  if (cd "$probe" && "$binary" -max_total_time="$seconds" -print_final_stats=1 \
      -artifact_prefix="$build/findings/$name-" $(options_for "$name") "$work" "$seeds") >"$log" 2>&1; then
    result=ok
  else
    result="FINDING (see $log)"
    failed=1
  fi
  executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  printf '%-16s %12s  %s\n' "$name" "${executions:-?}" "$result"
  if [ "$result" != ok ]; then grep -E 'property broken|ERROR|runtime error|SUMMARY|Test unit written' "$log" | head -8; fi
done
exit $failed
