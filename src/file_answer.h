#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/problem_state.h"
#include "model/typed_problem.h"
#include "report/report_writer.h"
#include "simplex/method_outcome.h"

// The answer in a problem file's own terms: its objective (with the constant the rewrites carried beside
// F) and its variables under their names, given back from the columns. A typed problem, and a file whose
// names are the report's own and that needed no rewrite, have no such answer: the report's says it all.

// The values of X1... at the end: a basic variable's value stands in B, every other one is 0.
std::vector<Real> ColumnValues(const TypedProblem& problem, const ProblemState& state);

// The file's objective: F and the constant that the rewrites carried beside it.
Real FileObjective(const TypedProblem& problem, const ProblemState& state);

// A file's variable at the answer: its name, what it stands for among the columns, and its value.
struct FileValue {
  std::string name;
  std::string columns;  // "1 + X1", "X2 - X3", "2"; the column's name where it is the variable itself
  Real value;
};

// The file's variables, each given back from its columns (x = shift + X[column] - X[negative]), or the
// columns themselves, under the file's names, when no rewrite was needed.
std::vector<FileValue> FileValues(const TypedProblem& problem, const std::vector<Real>& x);

// An exact number of a summary line, and beside a fraction its decimal: "95/2 = 47.5",
// "-1/3 ≈ -0.3333333333" (the ASCII minus: scripts read these lines).
std::string ExactAndDecimal(const Real& value);

// The file's answer, in Russian, one line each (LF), the minus written as `minus`: "В переменных файла:",
// the objective and each variable; after a rewrite the tables' F labelled as theirs, with what made it
// differ and the tables' basic values ("в таблицах: Fmin = 1, так как x = 2 + X1; базис таблиц: X2 = 1").
// Empty without an optimum or without names of the file's own.
std::string FileAnswerLines(MethodOutcome outcome, const TypedProblem& problem, const ProblemState& state,
                            std::string_view minus);

// The answer on the screen and on standard output, from the report's (`report_answer`, LF lines): as it is
// for a typed problem; followed by the file's answer for a file that only names its variables; after a
// rewrite, the report's verdicts followed by the file's answer in place of the tables' result block.
std::string AnswerShown(const std::string& report_answer, MethodOutcome outcome, const TypedProblem& problem,
                        const ProblemState& state);

// The report's own result block stays as specified; the file's answer follows it (ASCII minus: code page
// 866 has no other), kept out of the outcome text the screen shows.
void WriteFileAnswer(ReportWriter& report, MethodOutcome outcome, const TypedProblem& problem,
                     const ProblemState& state);
