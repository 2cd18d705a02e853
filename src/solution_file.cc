#include "solution_file.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

#include "analysis/dual_values.h"
#include "base/cp866.h"
#include "base/output_file.h"
#include "base/shown_text.h"
#include "file_answer.h"
#include "simplex/simplex_loop.h"

namespace {

// The cutting rows the method added: each raised the number of rows.
int Cuts(const TypedProblem& problem, const ProblemState& state) {
  return state.NRows > problem.rows ? state.NRows - problem.rows : 0;
}

// How far row i is from its bound at x: b - a·x for <=, a·x - b for >=, 0 for an equation.
Real Slack(const TypedRow& row, const std::vector<Real>& x, int variables) {
  Real left;
  for (int j = 1; j <= variables; ++j) left = left + row.coefficients[j] * x[static_cast<std::size_t>(j)];
  switch (row.sign) {
    case RelationSign::kLessEqual:
      return row.free_term - left;
    case RelationSign::kGreaterEqual:
      return left - row.free_term;
    case RelationSign::kEqual:
      break;
  }
  return Real();
}

// A file's name is text of any bytes: quotes, backslashes and control characters are escaped, and a byte
// that is not part of valid UTF-8 is U+FFFD, so that the file is UTF-8 and JSON.
std::string JsonString(const std::string& text) {
  std::string json = "\"";
  for (const char c : ValidUtf8(text)) {
    if (c == '"' || c == '\\') {
      json += '\\';
      json += c;
    } else if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned char>(c));
      json += escaped;
    } else {
      json += c;
    }
  }
  return json + "\"";
}

// "exact": "7/3", "decimal": 2.3333333333333335 (the nearest double, which reads back as itself).
std::string JsonNumber(const Real& value) {
  char decimal[32];
  std::snprintf(decimal, sizeof decimal, "%.17g", value.exact().get_d());
  return "\"exact\": \"" + value.exact().get_str() + "\", \"decimal\": " + decimal;
}

std::string NameOr(const std::string& name, const std::string& fallback) {
  return name.empty() ? fallback : name;
}

// One entry of "variables": a name, what it stands for among the columns, and its value.
std::string VariableEntry(const std::string& name, const std::string& columns, const Real& value) {
  return "\n    {\"name\": " + JsonString(name) + ", \"column\": " + JsonString(columns) + ", " +
         JsonNumber(value) + "}";
}

std::string VariablesJson(const TypedProblem& problem, const std::vector<Real>& x) {
  std::string json;
  for (const FileValue& variable : FileValues(problem, x)) {
    json +=
        std::string(json.empty() ? "" : ",") + VariableEntry(variable.name, variable.columns, variable.value);
  }
  return json;
}

// The dual values of a linear problem's rows at its optimum, computed as the page computes them from the
// first table, set up again here since a run without a page keeps none. Nothing for an integer problem,
// whose cutting rows change the basis, nor where an artificial variable stayed basic.
std::optional<DualValues> Duals(const TypedProblem& problem, const ProblemState& state) {
  if (problem.integer) return std::nullopt;
  const auto first = std::make_unique<ProblemState>();
  SetUpFirstTable(problem, *first);
  return FindDualValues(problem, state, TakeExactTable(*first));
}

bool HasAnswer(MethodOutcome outcome) {
  return outcome == MethodOutcome::kSolved;
}

}  // namespace

std::string SolutionStatus(MethodOutcome outcome, const TypedProblem& problem, const ProblemState& state) {
  switch (outcome) {
    case MethodOutcome::kSolved:
      return problem.integer ? "integer optimal" : "optimal";
    case MethodOutcome::kNoKeyRow:
      return "unbounded";
    case MethodOutcome::kInconsistent:
      // Inconsistent after a cutting row: the relaxation had a solution, but no whole one is left.
      return Cuts(problem, state) > 0 ? "no integer solution" : "infeasible";
    case MethodOutcome::kNoIntegerSolution:
      return "no integer solution";
    case MethodOutcome::kBasisConflict:
    case MethodOutcome::kNodeLimit:
    case MethodOutcome::kIterationLimit:
      break;
  }
  return "stopped";
}

std::string SolutionStopReason(MethodOutcome outcome) {
  switch (outcome) {
    case MethodOutcome::kBasisConflict:
      return "basis conflict";
    case MethodOutcome::kNodeLimit:
      return "node limit";
    case MethodOutcome::kIterationLimit:
      return "iteration limit";
    default:
      return "";
  }
}

std::string SolutionJson(const std::string& problem_path, MethodOutcome outcome, const TypedProblem& problem,
                         const ProblemState& state) {
  std::string json = "{\n  \"problem\": " + JsonString(problem_path) + ",\n";
  json += "  \"status\": " + JsonString(SolutionStatus(outcome, problem, state)) + ",\n";
  if (const std::string reason = SolutionStopReason(outcome); !reason.empty()) {
    json += "  \"stopped_by\": " + JsonString(reason) + ",\n";
  }
  json += std::string("  \"direction\": \"") + (problem.maximum ? "max" : "min") + "\",\n";
  json += "  \"iterations\": " + std::to_string(state.Iter) + ",\n";
  json += "  \"cuts\": " + std::to_string(Cuts(problem, state));
  if (HasAnswer(outcome)) {
    const std::vector<Real> x = ColumnValues(problem, state);
    json += ",\n  \"objective\": {" + JsonNumber(FileObjective(problem, state)) + "},\n  \"variables\": [";
    json += VariablesJson(problem, x);
    json += "\n  ],\n  \"rows\": [";
    const std::optional<DualValues> duals = Duals(problem, state);
    for (int i = 1; i <= problem.rows; ++i) {
      const std::string row = "R" + std::to_string(i);
      json += std::string(i > 1 ? "," : "") +
              "\n    {\"name\": " + JsonString(NameOr(problem.row_name[i], row)) + ", \"row\": \"" + row +
              "\", \"sign\": \"" + std::string(SignText(problem.row[i].sign)) + "\", \"slack\": {" +
              JsonNumber(Slack(problem.row[i], x, problem.variables)) + "}";
      if (!problem.integer) {
        json += duals ? ", \"dual\": {" + JsonNumber(Real(duals->row[static_cast<std::size_t>(i)])) + "}"
                      : std::string(", \"dual\": null");
      }
      json += "}";
    }
    json += "\n  ]";
  }
  return json + "\n}\n";
}

void WriteSolutionFile(const std::string& path, const std::string& problem_path, MethodOutcome outcome,
                       const TypedProblem& problem, const ProblemState& state) {
  WriteWholeFile(path, SolutionJson(problem_path, outcome, problem, state), "solution file");
}

std::string SummaryOf(const std::string& problem_path, const std::string& status, const std::string& value) {
  return ShownText(problem_path) + "\t" + status + "\t" + value + "\n";
}

std::string SummaryLine(const std::string& problem_path, MethodOutcome outcome, const TypedProblem& problem,
                        const ProblemState& state) {
  std::string status = SolutionStatus(outcome, problem, state);
  if (const std::string reason = SolutionStopReason(outcome); !reason.empty()) status += ": " + reason;
  return SummaryOf(problem_path, status,
                   HasAnswer(outcome) ? FileObjective(problem, state).exact().get_str() : std::string("-"));
}
