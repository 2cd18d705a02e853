#!/usr/bin/env bash
# Times whole runs of the program, start to exit, next to glpsol (Debian's glpk-utils) on the same problems:
# the README's example, a 9 x 9 integer problem that takes seven cutting rows, and an integer problem in two
# variables whose cutting rows fill the tables, so that branch and bound finishes it (seven nodes). Each problem is written
# once, in the tests' problem text; the script turns it into the program's keys and into a CPLEX LP file.
# Prints the time of one run of each (the program also reading the LP file) and the ratio program / glpsol,
# with the optimum each found; and the cost of the page: the run with the page FileOut.html against the
# same run with --no-html. Most of the 9 x 9 run is its report: some 34,000 items, each one opened,
# appended and closed.
#
# Usage: scripts/benchmark.sh [runs per problem and solver]   (default 100)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-100}
if ! command -v glpsol >/dev/null; then
  echo "glpsol is missing (Debian: glpk-utils; scripts/install-deps.sh test)"
  exit 1
fi
"$root/scripts/install-deps.sh"
# A build directory of its own, with every option given: the program as scripts/run.sh builds it.
build="$root/build-benchmark"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSIMPLEX_TESTS=OFF -DSIMPLEX_WERROR=OFF \
  -DSIMPLEX_SANITIZE=OFF -DSIMPLEX_FUZZ=OFF >/dev/null
cmake --build "$build" --target simplex_program >/dev/null
program="$build/simplex"

names=(readme_example integer_9x9 capacity_switch)
problems=(
  "max: 3 -1; 1 1 <= 4; 2 1 <= 6"
  "int max: 3 9 2 3 7 5 7 5 5; 3 0 2 5 4 2 3 3 0 <= 39; 6 2 5 1 3 5 3 1 0 <= 28; 1 3 0 6 0 3 4 2 3 <= 39;
   1 1 0 0 4 1 5 6 3 <= 17; 4 4 2 5 4 1 1 2 2 <= 20; 4 1 0 0 3 3 6 6 6 <= 40; 1 2 1 6 0 3 2 0 4 <= 35;
   3 0 5 4 5 6 1 5 6 <= 22; 4 3 4 6 1 6 3 1 4 <= 21"
  "int max: -56 -57; 38 -45 >= 97; -14 54 >= 47"
)

# The keys a user types for the problem: a key at the title screen, the four answers, then each row's
# coefficients, sign and free term and the objective's coefficients, each followed by Enter.
Keys() {
  awk -v RS=';' '
    NR == 1 { integer = ($1 == "int"); if (integer) $1 = ""; $0 = $0; direction = ($1 == "max:") ? 1 : 2
              $1 = ""; $0 = $0; objective = $0; columns = NF; next }
    { rows++; for (f = 1; f <= NF; f++) entries = entries $f "\n" }
    END { printf "\n%d\n%d\n%d\n%s", rows, columns, direction, integer ? "Y" : "N"
          printf "%s", entries
          n = split(objective, c, " "); for (f = 1; f <= n; f++) printf "%s\n", c[f] }' <<<"$1"
}

# The same problem as a CPLEX LP file; the variables are non-negative by default.
LpFile() {
  awk -v RS=';' '
    function Terms(count,   f, s) {
      s = ""
      for (f = 1; f <= count; f++) s = s sprintf(" %s %s x%d", $f < 0 ? "-" : "+", $f < 0 ? -$f : $f, f)
      return s }
    NR == 1 { integer = ($1 == "int"); if (integer) $1 = ""; $0 = $0
              print ($1 == "max:") ? "Maximize" : "Minimize"; $1 = ""; $0 = $0; columns = NF
              print " obj:" Terms(NF); print "Subject To"; next }
    { print " r" NR - 1 ":" Terms(NF - 2) " " $(NF - 1) " " $NF }
    END { if (integer) { print "General"; for (j = 1; j <= columns; j++) printf " x%d", j; print "" }
          print "End" }' <<<"$1"
}

# Microseconds of one run of the command, its input from the file, averaged over the runs.
TimeRuns() {
  local input=$1 start end i
  shift
  start=$(date +%s%N)
  for ((i = 0; i < runs; i++)); do "$@" <"$input" >/dev/null; done
  end=$(date +%s%N)
  echo $(((end - start) / 1000 / runs))
}

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"
# The program is timed three times: given the keys, reading the same LP file as glpsol, and given the keys
# without the page.
printf '%-16s %14s %14s %14s %8s %14s %10s   %s\n' problem "program (us)" "from file (us)" "glpsol (us)" ratio \
  "no page (us)" "page cost" \
  "optimum: program / glpsol"
for p in "${!names[@]}"; do
  name=${names[$p]}
  Keys "${problems[$p]}" >"$name.keys"
  LpFile "${problems[$p]}" >"$name.lp"
  ours=$(TimeRuns "$name.keys" "$program")
  from_file=$(TimeRuns /dev/null "$program" "$name.lp")
  bare=$(TimeRuns "$name.keys" "$program" --no-html)
  theirs=$(TimeRuns /dev/null glpsol --lp "$name.lp")
  "$program" <"$name.keys" >/dev/null
  glpsol --lp "$name.lp" -o "$name.out" >/dev/null
  optima="$(sed -n 's/^F\(max\|min\)= *\([^ ]*\).*/\2/p' FileOut.lst) / "
  optima+=$(sed -n 's/^Objective: *obj = \([^ ]*\).*/\1/p' "$name.out")
  ratio=$(awk -v a="$ours" -v b="$theirs" 'BEGIN { printf "%.2f", a / b }')
  page_cost=$(awk -v a="$ours" -v b="$bare" 'BEGIN { printf "%.2f", a / b }')
  printf '%-16s %14d %14d %14d %8s %14d %10s   %s\n' "$name" "$ours" "$from_file" "$theirs" "$ratio" "$bare" \
    "$page_cost" "$optima"
done
