# Sourced by the scripts that run the program on problems written in the tests' problem text
# ("int max: 3 -1; 1 1 <= 4; 2 1 <= 6": the objective, then each row's coefficients, sign and free term).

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
