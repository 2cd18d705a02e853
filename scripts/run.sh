#!/usr/bin/env bash
# Builds the program and starts it in the current directory, where it writes its report FileOut.lst; the
# arguments (--utf8, --help, --version) go to the program.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSIMPLEX_TESTS=OFF >/dev/null
# The build's progress goes to standard error: standard output is the program's.
cmake --build "$root/build" --target simplex_program >&2
exec "$root/build/simplex" "$@"
