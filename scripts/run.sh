#!/usr/bin/env bash
# Builds the program and starts it in the current directory, where it writes its report FileOut.lst.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build" --target simplex_program
exec "$root/build/simplex"
