#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "model/problem_state.h"
#include "model/real.h"
#include "model/typed_problem.h"
#include "simplex/method_outcome.h"

// What a teacher marks a class's files from: one row for each problem file of a call, as a line on
// standard output and as a line of the summary file (--summary, CSV).
struct SummaryRow {
  std::string problem;  // the problem file's name as given
  // As the solution file's status ("optimal", "stopped: node limit", ...), or "refused", "checked",
  // "failed: status N" for a run the method did not end.
  std::string status;
  std::optional<Real> objective;                        // the file's, at an optimum
  std::vector<std::pair<std::string, Real>> variables;  // the file's variables under their names
  std::optional<bool> unique;
  std::optional<bool> degenerate;
};

// The row of a run that the method did not end, with its status.
SummaryRow SummaryRowWithout(const std::string& problem_path, const std::string& status);

// The row of a run that the method ended.
SummaryRow SummaryRowOf(const std::string& problem_path, MethodOutcome outcome, const TypedProblem& problem,
                        const ProblemState& state);

// The line on standard output: the file's name, the status and the objective ("95/2 = 47.5", "−3", "-"
// without one), separated by tabs. The name's control characters (a tab and a line end too) and bidirectional
// controls are escaped, so that no name makes a line or a field of its own.
std::string SummaryLine(const SummaryRow& row);

// The call's last line on standard output: how many files had each outcome ("30 files: 21 optimal, ...").
std::string OutcomeCountLine(const std::vector<SummaryRow>& rows);

// The summary file: a header line ("file,outcome,F_exact,F_decimal,unique,degenerate" and a column for each
// variable name, in the order the files first name them), then one line for each file, quoted as CSV
// quotes (RFC 4180) and ended by CR LF; a file without a variable of that name leaves its field empty. A
// file's or variable's name has its control characters escaped as on a terminal, so that a name is never
// a line of its own in the file nor reorders what follows it. A variable named as a column before it
// (`F_exact`, `file`) is headed "variable F_exact", so that every column has a name of its own.
std::string SummaryCsv(const std::vector<SummaryRow>& rows);
