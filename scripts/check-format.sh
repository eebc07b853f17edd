#!/usr/bin/env bash
# Fails, naming each file, when a C++ file of the project is laid out other
# than .clang-format says (Debian's clang-format). `clang-format -i FILE`
# lays a file out.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h')
clang-format --dry-run --Werror "${files[@]}"
