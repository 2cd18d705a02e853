#!/usr/bin/env bash
# Writes the page (FileOut.html) of a fixed set of runs into a directory, one file per run, and with a
# second directory compares them with the pages found there, byte for byte: a change meant to leave the
# page as it is (a faster way to build it, say) is checked against the pages of the program before it.
# The runs: the README's example, the problems of the golden reports (both key rules where they differ),
# a 9 x 9 integer problem, an unbounded one, a branch-and-bound one, each from the keys and from an LP
# file, the integer ones also by branch and bound.
#
# Usage: scripts/page-bytes.sh PROGRAM DIRECTORY [REFERENCE_DIRECTORY]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
[ $# -ge 2 ] || { echo "usage: $0 PROGRAM DIRECTORY [REFERENCE_DIRECTORY]"; exit 2; }
program=$(realpath "$1")
mkdir -p "$2"
out=$(realpath "$2")
reference=${3:+$(realpath "$3")}
source "$root/scripts/problem-text.sh"

names=("${benchmark_names[@]}" unbounded m_method_minimum converted_maximum integer_cuts
  integer_cuts_converted inconsistent inconsistent_at_key_column no_integer_solution tiny_objective_coefficient
  exact_small_value integer_small_slack_entry integer_six_decimals integer_seven_decimals beyond_32_bits
  cycling_bland degenerate_example capacity_reached two_rules equal_row)
problems=("${benchmark_problems[@]}"
  "max: 1 0; -1 1 <= 2"
  "min: 2 3; 1 1 >= 4"
  "max: 3 2; 1 1 <= 4; -1 1 <= -1"
  "int max: 7 -2; 5 1 <= 17; 8 -2 <= 17"
  "int max: -1 -2; 5 -2 >= 1; 4 3 <= 6"
  "min: 1 1; 1 1 <= 2; 1 1 >= 3"
  "min: -1 0; 0 1 >= 1; 0 1 <= 0.5"
  "int min: 1; 2 = 1"
  "max: 0.000001 1; 1 0 <= 1; 0 1 <= 1"
  "max: 4848 -2 0 2; 5845 448 884 -29425 <= 63132523; 1 511 -3 15 <= 6229; 71929 7 5 692 <= 1"
  "int max: 1; 12345 <= 40000"
  "int max: 1; 0.123456 <= 0.4"
  "int max: 1; 0.1234567 <= 0.4"
  "max: 1; 1 <= 3000000000"
  "max: 8 9 -3 8; -4 3 1 0 <= 0; -2 -1 -4 4 <= 0; 4 -1 3 4 <= 0; 4 2 4 2 <= 1"
  "min: -10 57 9 24; 0.5 -5.5 -2.5 9 <= 0; 0.5 -1.5 -0.5 1 <= 0; 1 0 0 0 <= 1"
  "int min: 3 0 0 0 0 0 0 0 0; 15 0 0 0 0 0 0 0 0 >= 20; 0 0 0 0 0 0 0 0 0 >= 0; 0 0 0 0 0 0 0 0 0 >= 0;
   0 0 0 0 0 0 0 0 0 >= 0; 0 0 0 0 0 0 0 0 0 >= 0; 0 0 0 0 0 0 0 0 0 >= 0; 0 0 0 0 0 0 0 0 0 >= 0;
   0 0 0 0 0 0 0 0 0 >= 0; 0 0 0 0 0 0 0 0 0 >= 0"
  "max: 2 3; 1 1 <= 4; 1 3 <= 6"
  "int max: 2 1 3; 1 1 1 = 5.5; 2 0 1 <= 7; 0 3 1 >= 2"
)

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"
# One run; its page kept as DIRECTORY/$1.html (none when the run writes none).
Page() {
  local page=$1
  shift
  rm -f FileOut.html
  "$@" >/dev/null 2>&1 || true
  if [ -f FileOut.html ]; then cp FileOut.html "$out/$page.html"; fi
}
for p in "${!names[@]}"; do
  name=${names[$p]}
  Keys "${problems[$p]}" >"$name.keys"
  LpFile "${problems[$p]}" >"$name.lp"
  Page "$name" "$program" <"$name.keys"
  Page "$name.lp" "$program" --quiet "$name.lp"
  Page "$name.dantzig" "$program" --quiet --rule dantzig "$name.lp"
  if [[ ${problems[$p]} == int* ]]; then Page "$name.bb" "$program" --quiet --method bb "$name.lp"; fi
done
echo "$(ls "$out" | wc -l) pages in $out"
[ -n "$reference" ] || exit 0
status=0
for page in "$out"/*.html "$reference"/*.html; do
  base=$(basename "$page")
  if ! cmp -s "$out/$base" "$reference/$base"; then
    echo "differs: $base"
    status=1
  fi
done
[ $status -eq 0 ] && echo "every page as in $reference"
exit $status
