#!/usr/bin/env bash
# Runs the hard integer problems (tests/solver/hard_integer_problems.txt, or the set named: random problems
# whose cutting rows fill the tables, with glpsol's answers) through a program, each given its keys through a
# pipe as a user would type them, in a directory of its own under DIRECTORY where its report and page stay.
# Prints one line a problem: the seed, glpsol's answer, the program's last line of the report, its CPU
# time (user and system, from wait4: tests/benchmark/cpu_time.c) and the sizes of its report and page; then
# the longest run and the largest page. Whether each answer is right is the test hard_integer_test's.
#
# Usage: scripts/hard-problems.sh PROGRAM DIRECTORY [SET]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
[ $# -ge 2 ] || { echo "usage: $0 PROGRAM DIRECTORY [SET]"; exit 2; }
program=$(realpath "$1")
mkdir -p "$2"
out=$(realpath "$2")
set_file=$(realpath "${3:-$root/tests/solver/hard_integer_problems.txt}")
source "$root/scripts/problem-text.sh"
cpu_time="$out/cpu_time"
cc -O2 -Wall -Wextra -o "$cpu_time" "$root/tests/benchmark/cpu_time.c"

printf '%-7s %-24s %9s %10s %10s   %s\n' seed glpsol "CPU, ms" report page "the report's last line"
grep -v '^#' "$set_file" | while read -r seed status objective problem; do
  dir="$out/$seed"
  mkdir -p "$dir"
  cd "$dir"
  Keys "$problem" >keys
  rm -f pipe && mkfifo pipe
  cat keys >pipe &
  microseconds=$("$cpu_time" 1 pipe "$program")
  wait
  last=$(iconv -f CP866 -t UTF-8 FileOut.lst | tr -d '\r' | grep -v '^ *[xX][0-9]*=' | tail -n 1)
  printf '%-7s %-24s %9.1f %10d %10d   %s\n' "$seed" "$status $objective" "$(echo "$microseconds / 1000" | bc -l)" \
    "$(stat -c %s FileOut.lst)" "$(stat -c %s FileOut.html 2>/dev/null || echo 0)" "$last"
done | tee "$out/runs.txt"
awk 'NR > 1 { if ($4 > longest) { longest = $4; seed = $1 } if ($6 > page) { page = $6; pseed = $1 } }
     END { printf "longest run %.1f ms (seed %s), largest page %.1f MB (seed %s)\n", longest, seed, page / 1048576, pseed }' \
  "$out/runs.txt"
