# Sourced by the benchmark scripts, from the repository's folder: sets
# `program` to the path given (the script's first argument), or else to the
# release build of the program, built first if it is missing.
program=${1:-build/release/cantoplex}
if [ ! -x "$program" ]; then
  cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build build/release --target cantoplex >/dev/null
fi
program=$(realpath "$program")
