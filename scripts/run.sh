#!/usr/bin/env bash
# Builds the program and starts it in the current directory, where it writes the solution's page
# FileOut.html, its report FileOut.lst and the problem solved, FileOut.lp; the arguments (a problem file,
# --help for the options) go to the program.
# The build directory build/ is this script's own (the tests build in build-normal/ and build-sanitize/),
# and every option it depends on is given here, so that no other build can carry its options
# into it through CMake's cache.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
build="$root/build"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSIMPLEX_TESTS=OFF -DSIMPLEX_WERROR=OFF \
  -DSIMPLEX_SANITIZE=OFF -DSIMPLEX_FUZZ=OFF >/dev/null
# The build's progress goes to standard error: standard output is the program's.
cmake --build "$build" --target simplex_program >&2
exec "$build/simplex" "$@"
