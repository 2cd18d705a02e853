#include "solution_file.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

#include "analysis/dual_values.h"
#include "analysis/exact_table.h"
#include "analysis/second_optimum.h"
#include "analysis/sensitivity_ranges.h"
#include "analysis/unbounded_ray.h"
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

// "low" and "high" of a range, each null where it is open.
std::string RangeJson(const Range& range, const Real& offset) {
  const auto end = [&](const std::optional<mpq_class>& v) {
    return v ? "{" + JsonNumber(offset + Real(*v)) + "}" : std::string("null");
  };
  return "{\"low\": " + end(range.low) + ", \"high\": " + end(range.high) + "}";
}

// The range of the objective coefficient of the file's variable, from its column's: x = shift + X keeps
// it, x = u − X turns it round; a free or fixed variable has none of its own.
std::optional<Range> CostRange(const FileVariable& variable, const SensitivityRanges& ranges) {
  if (variable.column != 0 && variable.negative == 0)
    return ranges.cost[static_cast<std::size_t>(variable.column)];
  if (variable.column == 0 && variable.negative != 0) {
    const Range& column = ranges.cost[static_cast<std::size_t>(variable.negative)];
    Range turned;
    if (column.high) turned.low = -*column.high;
    if (column.low) turned.high = -*column.low;
    return turned;
  }
  return std::nullopt;
}

// The file's variables, each as a column to the ranges, without a rewrite.
std::vector<FileVariable> VariablesAsColumns(const TypedProblem& problem) {
  if (!problem.file_variables.empty()) return problem.file_variables;
  std::vector<FileVariable> variables;
  for (int j = 1; j <= problem.variables; ++j) variables.push_back({problem.variable_name[j], Real(), j, 0});
  return variables;
}

// The entries of "variables": a name, what it stands for among the columns, its value, and with `ranges`
// the range of its objective coefficient.
std::string VariablesJson(const TypedProblem& problem, const std::vector<Real>& x,
                          const std::optional<SensitivityRanges>& ranges = std::nullopt) {
  std::string json;
  const std::vector<FileVariable> columns = VariablesAsColumns(problem);
  const std::vector<FileValue> values = FileValues(problem, x);
  for (std::size_t k = 0; k < values.size(); ++k) {
    json += std::string(json.empty() ? "" : ",") + "\n    {\"name\": " + JsonString(values[k].name) +
            ", \"column\": " + JsonString(values[k].columns) + ", " + JsonNumber(values[k].value);
    if (const std::optional<Range> range = ranges ? CostRange(columns[k], *ranges) : std::nullopt)
      json += ", \"cost_range\": " + RangeJson(*range, Real());
    json += "}";
  }
  return json;
}

std::vector<Real> Reals(const std::vector<mpq_class>& x) {
  return std::vector<Real>(x.begin(), x.end());
}

// What a linear optimum's key needs beside the values, from the last table and the first: the index row
// the method found optimal, the dual values, the ranges and a second optimal vertex.
struct LinearAnalysis {
  std::optional<DualValues> duals;
  std::optional<SensitivityRanges> ranges;
  std::optional<SecondOptimum> second;
};

// Computed as the page computes them, the first table set up again here since a run without a page keeps
// none. Nothing for an integer problem, whose cutting rows change the basis; no duals nor ranges where an
// artificial variable stayed basic.
std::optional<LinearAnalysis> AnalyseOptimum(const TypedProblem& problem, const ProblemState& state) {
  if (problem.integer) return std::nullopt;
  const auto first_state = std::make_unique<ProblemState>();
  SetUpFirstTable(problem, *first_state);
  const ExactTable first = TakeExactTable(*first_state);
  ExactTable last = TakeExactTable(state);
  last.has_index = true;
  for (int j = 1; j <= state.NCols; ++j) {
    last.delta.push_back(state.Delta[j].exact());
    last.delta_m.push_back(state.DeltaM[j].exact());
  }
  return LinearAnalysis{FindDualValues(problem, state, first),
                        FindSensitivityRanges(problem, first, last.basis),
                        FindSecondOptimum(last, TypedValues(state, problem.variables), problem.variables)};
}

// A basic variable at 0 in the last table: its dual values need not be unique.
bool IsDegenerate(const ProblemState& state) {
  for (int i = 1; i <= state.NRows; ++i) {
    if (state.B[i] == 0.0) return true;
  }
  return false;
}

// The file's variables along the ray of an unbounded problem: its point, its direction (the point's
// shifts taken away), F there with the file's constant, and F's rate.
std::string RayJson(const TypedProblem& problem, const Ray& ray) {
  std::vector<Real> direction = Reals(ray.direction);
  std::vector<FileValue> moves = FileValues(problem, direction);
  const std::vector<FileVariable>& shifted = problem.file_variables;
  std::string moves_json;
  for (std::size_t k = 0; k < moves.size(); ++k) {
    const Real move = k < shifted.size() ? moves[k].value - shifted[k].shift : moves[k].value;
    moves_json += std::string(k > 0 ? "," : "") + "\n      {\"name\": " + JsonString(moves[k].name) + ", " +
                  JsonNumber(move) + "}";
  }
  std::string point = VariablesJson(problem, Reals(ray.point));
  for (std::size_t at = point.find("\n    {"); at != std::string::npos; at = point.find("\n    {", at + 3))
    point.insert(at + 1, "  ");
  return ",\n  \"ray\": {\n    \"point\": [" + point + "\n    ],\n    \"direction\": [" + moves_json +
         "\n    ],\n    \"value\": {" + JsonNumber(problem.objective_constant + Real(ray.value)) +
         "},\n    \"rate\": {" + JsonNumber(Real(ray.rate)) + "}\n  }";
}

// A ranged row of the file, l <= a·x <= u, is the typed rows i (>=) and i + 1 (<=) under one name.
bool IsRangedRow(const TypedProblem& problem, int i) {
  if (i >= problem.rows || problem.row_name[i].empty() || problem.row_name[i] != problem.row_name[i + 1])
    return false;
  const TypedRow& low = problem.row[i];
  const TypedRow& high = problem.row[i + 1];
  return low.sign == RelationSign::kGreaterEqual && high.sign == RelationSign::kLessEqual &&
         low.coefficients == high.coefficients;
}

// The entries of "rows": each row of the method once (a ranged row of the file once, with both its
// bounds), with its slack, and for a linear problem its dual value and the range of its free term.
std::string RowsJson(const TypedProblem& problem, const std::vector<Real>& x,
                     const std::optional<LinearAnalysis>& linear) {
  std::string json;
  for (int i = 1; i <= problem.rows; ++i) {
    const std::string row = "R" + std::to_string(i);
    const bool ranged = IsRangedRow(problem, i);
    json += std::string(i > 1 ? "," : "") +
            "\n    {\"name\": " + JsonString(NameOr(problem.row_name[i], row)) + ", \"row\": \"" + row +
            (ranged ? ", R" + std::to_string(i + 1) : "") + "\", \"sign\": \"" +
            (ranged ? std::string("range") : std::string(SignText(problem.row[i].sign))) + "\"";
    Real slack = Slack(problem.row[i], x, problem.variables);
    if (ranged) {
      json += ", \"low\": {" + JsonNumber(FileFreeTerm(problem, i)) + "}, \"high\": {" +
              JsonNumber(FileFreeTerm(problem, i + 1)) + "}";
      if (const Real upper = Slack(problem.row[i + 1], x, problem.variables); upper < slack) slack = upper;
    }
    json += ", \"slack\": {" + JsonNumber(slack) + "}";
    if (linear) {
      const auto dual = [&](int k) { return Real(linear->duals->row[static_cast<std::size_t>(k)]); };
      json += linear->duals ? ", \"dual\": {" + JsonNumber(ranged ? dual(i) + dual(i + 1) : dual(i)) + "}"
                            : std::string(", \"dual\": null");
      if (linear->ranges && !ranged) {
        json += ", \"range\": " + RangeJson(linear->ranges->free_term[static_cast<std::size_t>(i)],
                                            FileFreeTerm(problem, i) - problem.row[i].free_term);
      }
    }
    json += "}";
    if (ranged) ++i;
  }
  return json;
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
  if (outcome == MethodOutcome::kNoKeyRow) {
    if (const std::optional<Ray> ray = RayOf(state, problem)) json += RayJson(problem, *ray);
  }
  if (HasAnswer(outcome)) {
    const std::vector<Real> x = ColumnValues(problem, state);
    const std::optional<LinearAnalysis> linear = AnalyseOptimum(problem, state);
    json += ",\n  \"objective\": {" + JsonNumber(FileObjective(problem, state)) + "}";
    json += std::string(",\n  \"degenerate\": ") + (IsDegenerate(state) ? "true" : "false");
    if (linear) {
      json += std::string(",\n  \"unique\": ") + (linear->second ? "false" : "true");
      if (linear->second)
        json += ",\n  \"second_vertex\": [" + VariablesJson(problem, Reals(linear->second->x)) + "\n  ]";
    }
    json += ",\n  \"variables\": [" + VariablesJson(problem, x, linear ? linear->ranges : std::nullopt);
    json += "\n  ],\n  \"rows\": [" + RowsJson(problem, x, linear) + "\n  ]";
  }
  return json + "\n}\n";
}

void WriteSolutionFile(const std::string& path, const std::string& problem_path, MethodOutcome outcome,
                       const TypedProblem& problem, const ProblemState& state) {
  WriteWholeFile(path, SolutionJson(problem_path, outcome, problem, state), "solution file");
}

OptimumFlags OptimumFlagsOf(const TypedProblem& problem, const ProblemState& state) {
  OptimumFlags flags;
  if (const std::optional<LinearAnalysis> linear = AnalyseOptimum(problem, state))
    flags.unique = !linear->second.has_value();
  flags.degenerate = IsDegenerate(state);
  return flags;
}
