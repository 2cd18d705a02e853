#!/usr/bin/env bash
# Times whole runs of the program, start to exit, next to glpsol (Debian's glpk-utils) on the same problems:
# the README's example, a 9 x 9 integer problem that takes seven cutting rows, and an integer problem in two
# variables whose cutting rows fill the tables, so that branch and bound finishes it (seven nodes), and Todd's
# knapsack for n = 8, which branch and bound proves in 225 nodes. Each problem is written
# once, in the tests' problem text; the script turns it into the program's keys and into a CPLEX LP file.
# Every time is the CPU time (user and system) of the measured process alone, as wait4 reports it
# (tests/benchmark/cpu_time.c), not the time of the shell loop around it; the solvers run in turns, one run
# of each per round, so that a busy machine slows them alike. The runs without the page have a directory of
# their own: each kind of run finds the files its last run left, as in a user's directory (a run without
# the page removes the page an earlier run left, which would make every run with the page create its file
# anew, on this machine some 0.3 ms of the file system's work). Printed for each problem: the program given
# the keys, reading the same LP file, and given the keys without the page (--no-html); glpsol; the floor of
# the report (tests/benchmark/report_floor.c: a C program that makes the report's own system calls, the
# lock, the creation and one open, identity check, append and close per item, and nothing else); the ratios
# program / glpsol and program / floor; the system calls of one run of the program and of the floor (strace
# -f -c); the report's items with the time per item of the program and of the floor; and for a problem that
# branch and bound finishes, its nodes with the run's time per node, of the program and of the floor. Most of the
# 9 x 9 run is its report: some 34,000 items, each one opened, appended and closed; branch and bound's text
# goes to the report one node at a time, one append a node, which the floor's items count as the program
# makes them.
#
# Usage: scripts/benchmark.sh [runs per problem and solver]   (default 100)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-100}
for tool in glpsol strace cc; do
  if ! command -v "$tool" >/dev/null; then
    echo "$tool is missing (Debian: glpk-utils, strace, gcc; scripts/install-deps.sh test)"
    exit 1
  fi
done
"$root/scripts/install-deps.sh"
# A build directory of its own, with every option given: the program as scripts/run.sh builds it.
build="$root/build-benchmark"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSIMPLEX_TESTS=OFF -DSIMPLEX_WERROR=OFF \
  -DSIMPLEX_SANITIZE=OFF -DSIMPLEX_FUZZ=OFF >/dev/null
cmake --build "$build" --target simplex_program >/dev/null
program="$build/simplex"
# The timer and the floor, built as the program is: optimised, and linked statically.
for tool in cpu_time report_floor; do
  cc -O2 -Wall -Wextra -static -o "$build/$tool" "$root/tests/benchmark/$tool.c"
done
cpu_time="$build/cpu_time"
floor="$build/report_floor"

# Keys and LpFile: the problem text as the program's keys and as a CPLEX LP file; the problems.
source "$root/scripts/problem-text.sh"
# And Todd's knapsack for n = 8 (weights 2^12 + 2^(12-j) + 1, the capacity half their sum, each X_j binary),
# whose search of 225 nodes is most of its run.
names=("${benchmark_names[@]}" todd_knapsack)
problems=("${benchmark_problems[@]}"
  "int max: 6145 5121 4609 4353 4225 4161 4129 4113; 6145 5121 4609 4353 4225 4161 4129 4113 <= 18428;
   1 0 0 0 0 0 0 0 <= 1; 0 1 0 0 0 0 0 0 <= 1; 0 0 1 0 0 0 0 0 <= 1; 0 0 0 1 0 0 0 0 <= 1;
   0 0 0 0 1 0 0 0 <= 1; 0 0 0 0 0 1 0 0 <= 1; 0 0 0 0 0 0 1 0 <= 1; 0 0 0 0 0 0 0 1 <= 1")

# System calls of one run of the command, its input from the file: strace's total.
SystemCalls() {
  local input=$1
  shift
  strace -f -c -o calls.txt "$@" <"$input" >/dev/null
  awk '$NF == "total" { print $4 }' calls.txt
}

# Items of the report in one run of the program: the openings that append to it.
ReportItems() {
  strace -f -e trace=openat -o opens.txt "$@" >/dev/null
  grep -c 'FileOut.lst", O_WRONLY|O_APPEND' opens.txt
}

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"
printf '%-15s %9s %9s %9s %9s %9s %7s %7s %13s %7s %15s %6s %17s %9s   %s\n' problem "program" "from file" \
  "no page" glpsol floor "/glpsol" "/floor" "calls / floor" items "us/item / floor" nodes "us/node / floor" \
  "page cost" "optimum: program / glpsol"
for p in "${!names[@]}"; do
  name=${names[$p]}
  Keys "${problems[$p]}" >"$name.keys"
  LpFile "${problems[$p]}" >"$name.lp"
  "$program" <"$name.keys" >/dev/null
  items=$(ReportItems "$program" <"$name.keys")
  bytes=$(stat -c %s FileOut.lst)
  # Node 1 and each child node's heading ("Узел 2 (из узла 1): ..."), in code page 866.
  children=$(iconv -f CP866 -t UTF-8 FileOut.lst | grep -c '^Узел [0-9]* (из узла' || true)
  nodes=$((children > 0 ? children + 1 : 0))
  optima="$(sed -n 's/^F\(max\|min\)= *\([^ ]*\).*/\2/p' FileOut.lst) / "
  glpsol --lp "$name.lp" -o "$name.out" >/dev/null
  optima+=$(sed -n 's/^Objective: *obj = \([^ ]*\).*/\1/p' "$name.out")
  mkdir -p without-page
  ours=0 from_file=0 bare=0 theirs=0 least=0
  for ((i = 0; i < runs; i++)); do
    ((ours += $("$cpu_time" 1 "$name.keys" "$program"))) || true
    ((from_file += $("$cpu_time" 1 /dev/null "$program" "$name.lp"))) || true
    ((bare += $(cd without-page && "$cpu_time" 1 "../$name.keys" "$program" --no-html))) || true
    ((theirs += $("$cpu_time" 1 /dev/null glpsol --lp "$name.lp"))) || true
    ((least += $("$cpu_time" 1 /dev/null "$floor" "$items" "$bytes"))) || true
  done
  calls=$(SystemCalls "$name.keys" "$program")
  floor_calls=$(SystemCalls /dev/null "$floor" "$items" "$bytes")
  awk -v name="$name" -v runs="$runs" -v ours="$ours" -v file="$from_file" -v bare="$bare" -v theirs="$theirs" \
    -v least="$least" -v calls="$calls" -v floor_calls="$floor_calls" -v items="$items" -v optima="$optima" \
    -v nodes="$nodes" '
    BEGIN {
      per_node = nodes > 0 ? sprintf("%7.1f / %7.1f", ours / runs / nodes, least / runs / nodes) : "-"
      printf "%-15s %9d %9d %9d %9d %9d %7.2f %7.2f %6d / %6d %7d %6.2f / %6.2f %6s %17s %9.2f   %s\n", name,
        ours / runs, file / runs, bare / runs, theirs / runs, least / runs, ours / theirs, ours / least,
        calls, floor_calls, items, ours / runs / items, least / runs / items, (nodes > 0 ? nodes : "-"), per_node,
        ours / bare, optima }'
done
echo "(microseconds of CPU time per run, the average of $runs; page cost: the run with the page / with --no-html)"
