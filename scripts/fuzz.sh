#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a bounded time from the seed corpus in the
# repository (new inputs go to a scratch copy, not into the repository). Fails on any finding; the input
# that caused it is left in the scratch directory and its path printed. A run slower than 1 s is a finding:
# the longest defined runs (two dozen cutting rows up to the capacity, a report of 240 KB kept in memory)
# take under 0.2 s in this sanitized build, while numbers growing without limit would take far longer. The
# whole-run target prints its slowest run and the longest number it saw (the numbers have no range).
#
# Usage: scripts/fuzz.sh [seconds per target]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
build="$root/build-fuzz"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSIMPLEX_FUZZ=ON -DSIMPLEX_SANITIZE=OFF \
  -DSIMPLEX_TESTS=ON -DSIMPLEX_WERROR=ON -DCMAKE_CXX_COMPILER=clang++-14 >/dev/null
cmake --build "$build" --target program_fuzz number_fuzz problem_file_fuzz
scratch=$(mktemp -d)
status=0
for target in program number problem_file; do
  mkdir -p "$scratch/$target/corpus" "$scratch/$target/findings"
  cp "$root/tests/fuzz/corpus/$target/"* "$scratch/$target/corpus/"
  echo "fuzzing $target for $seconds s"
  log="$scratch/$target/log"
  ran=0
  (cd "$scratch/$target" && "$build/tests/fuzz/${target}_fuzz" -max_total_time="$seconds" -timeout=1 \
     -rss_limit_mb=2048 -max_len=4096 -print_final_stats=1 -artifact_prefix="$scratch/$target/findings/" \
     "$scratch/$target/corpus" >"$log" 2>&1) || ran=$?
  grep -E "stat::number_of_executed_units|slowest run|longest number|ERROR|SUMMARY|Test unit written" "$log" || true
  if [ $ran -ne 0 ]; then
    echo "the $target target ended with status $ran; its log: $log"
    status=1
  fi
  if [ -n "$(ls -A "$scratch/$target/findings")" ]; then
    echo "finding of the $target target: $(ls "$scratch/$target/findings")"
    status=1
  fi
done
[ $status -eq 0 ] && rm -rf "$scratch"
exit $status
