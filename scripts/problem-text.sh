# Sourced by the scripts that run the program on problems written in the tests' problem text
# ("int max: 3 -1; 1 1 <= 4; 2 1 <= 6": the objective, then each row's coefficients, sign and free term).

# The benchmark's problems, which the page comparison runs too: the README's example, a 9 x 9 integer
# problem that takes seven cutting rows, and an integer problem in two variables whose cutting rows fill the
# tables, so that branch and bound finishes it.
benchmark_names=(readme_example integer_9x9 capacity_switch)
benchmark_problems=(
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
