#!/usr/bin/env bash
# Builds everything and runs every test: the normal build, then the same tests built with
# AddressSanitizer and UndefinedBehaviorSanitizer, then built with clang. Every build turns warnings into
# errors, and the C++ sources must be formatted.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh" test
jobs=$(nproc)
"$root/scripts/format-check.sh"

cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSIMPLEX_WERROR=ON >/dev/null
cmake --build "$root/build" -j "$jobs"
ctest --test-dir "$root/build" --output-on-failure -j "$jobs"

cmake -S "$root" -B "$root/build-sanitize" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSIMPLEX_SANITIZE=ON \
  -DSIMPLEX_WERROR=ON >/dev/null
cmake --build "$root/build-sanitize" -j "$jobs"
ctest --test-dir "$root/build-sanitize" --output-on-failure -j "$jobs"

# The same tests built with clang, whose warnings differ from g++'s.
cmake -S "$root" -B "$root/build-clang" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSIMPLEX_WERROR=ON \
  -DCMAKE_CXX_COMPILER=clang++-14 >/dev/null
cmake --build "$root/build-clang" -j "$jobs"
ctest --test-dir "$root/build-clang" --output-on-failure -j "$jobs"

# A bounded fuzzing run of every libFuzzer target.
"$root/scripts/fuzz.sh" 60
