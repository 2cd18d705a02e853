#!/usr/bin/env bash
# Builds everything and runs every test: the normal build with g++, then the tests built with clang under
# AddressSanitizer and UndefinedBehaviorSanitizer (clang's warnings differ from g++'s, and it builds in less
# time). Every build turns warnings into errors, and the C++ sources must be formatted. Ends with one line
# that says what passed. It is meant to take well under ten minutes on two cores: the builds carry no more
# debugging information than a failure needs, and the long comparisons run once.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh" test
jobs=$(nproc)
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
"$root/scripts/format-check.sh"

# BuildAndTest <name> <compiler> <sanitizers ON|OFF> <flags> [<tests left out>]: every test in the build
# directory build-<name> (but those the regular expression names), its CTest output kept as the log <name>.
# Every option is given, so that no build takes one from another's cache.
BuildAndTest() {
  local name=$1 compiler=$2 sanitize=$3 flags=$4 left_out=${5:-} build="$root/build-$1"
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="$flags" \
    -DSIMPLEX_TESTS=ON -DSIMPLEX_WERROR=ON -DSIMPLEX_SANITIZE="$sanitize" -DSIMPLEX_FUZZ=OFF \
    -DCMAKE_CXX_COMPILER="$compiler" >/dev/null
  cmake --build "$build" -j "$jobs"
  ctest --test-dir "$build" --output-on-failure -j "$jobs" ${left_out:+-E "$left_out"} | tee "$logs/$name"
}

# The program's own optimisation, without debugging information, which would take half again the time to
# build.
BuildAndTest normal g++ OFF "-O2 -DNDEBUG"
# Optimised a little, as the sanitizers advise, and line tables only: a finding names its lines. The page in
# the browser, the comparison with glpsol and the hard integer problems, which check answers and layout
# rather than memory, ran above.
BuildAndTest sanitize clang++-14 ON "-O1 -g1" '^(page\.|GlpsolAgreementTest\.|HardIntegerTest\.)'

# The counts for the last line: CTest's "out of N".
tests_in() { sed -n 's/.*tests passed, 0 tests failed out of \([0-9]*\)$/\1/p' "$logs/$1"; }
echo "test.sh passed: $(tests_in normal) tests in the normal build, $(tests_in sanitize) in the sanitizer build"
