#!/usr/bin/env bash
# Builds everything and runs every test: the normal build, then the same tests built with
# AddressSanitizer and UndefinedBehaviorSanitizer, then built with clang, then a bounded fuzzing run. Every
# build turns warnings into errors, and the C++ sources must be formatted. Ends with one line that says
# what passed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh" test
jobs=$(nproc)
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
"$root/scripts/format-check.sh"

# BuildAndTest <name> <build type> <sanitizers ON|OFF> <compiler> [<tests left out>]: every test in the
# build directory build-<name> (but those the regular expression names), its CTest output kept as the log
# <name>. Every option is given, so that no build takes one from another's cache.
BuildAndTest() {
  local name=$1 type=$2 sanitize=$3 compiler=$4 left_out=${5:-} build="$root/build-$1"
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="$type" -DSIMPLEX_TESTS=ON -DSIMPLEX_WERROR=ON \
    -DSIMPLEX_SANITIZE="$sanitize" -DSIMPLEX_FUZZ=OFF -DCMAKE_CXX_COMPILER="$compiler" >/dev/null
  cmake --build "$build" -j "$jobs"
  ctest --test-dir "$build" --output-on-failure -j "$jobs" ${left_out:+-E "$left_out"} | tee "$logs/$name"
}

BuildAndTest normal RelWithDebInfo OFF g++
BuildAndTest sanitize Debug ON g++
# The same tests built with clang, whose warnings differ from g++'s; the long runs of random problems and
# of the comparison with glpsol, which the two builds before have run, are left out, to keep the test
# command short.
BuildAndTest clang RelWithDebInfo OFF clang++-14 '^(random_problems_|GlpsolAgreementTest\.)'

# A bounded fuzzing run of every libFuzzer target, 20 s each, to keep the test command short (most of its
# time is the three builds and their tests); scripts/fuzz.sh runs longer when asked.
"$root/scripts/fuzz.sh" 20 | tee "$logs/fuzz"

# The counts for the last line: CTest's "out of N" and libFuzzer's executed inputs per target.
tests_in() { sed -n 's/.*tests passed, 0 tests failed out of \([0-9]*\)$/\1/p' "$logs/$1"; }
fuzzed=$(awk '/^fuzzing / {target = $2} /stat::number_of_executed_units/ {printf "%s%s %s", sep, target, $2; sep = ", "}' \
  "$logs/fuzz")
echo "test.sh passed: $(tests_in normal) tests in the normal build, $(tests_in sanitize) in the sanitizer build," \
  "$(tests_in clang) in the clang build; fuzzing without a finding ($fuzzed inputs)"
