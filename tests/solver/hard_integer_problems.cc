/*
 * Turns a set of problems with their reference answers into text, one line per problem, and reads
 * that text back. Two helpers map a status to its word and back, so they must change together, as
 * must the writer's and the reader's field order. Row duals are not written, so an answer read
 * back has none.
 */
#include "hard_integer_problems.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace {

using Status = ReferenceAnswer::Status;

std::string StatusText(const ReferenceAnswer& answer) {
  switch (answer.status) {
    case Status::kOptimal:
      return "optimal";
    case Status::kInfeasible:
      // The flag has no field of its own; it survives only in this word.
      return answer.relaxation_unbounded ? "infeasible-ray" : "infeasible";
    case Status::kUnbounded:
      return "unbounded";
    case Status::kUnknown:
      return "unknown";
  }
  return "unknown";
}

// Parses the objective only for "optimal", so the "-" of other statuses never reaches std::stod;
// "unknown" keeps the default answer, and an unlisted word throws.
ReferenceAnswer AnswerOf(const std::string& status, const std::string& objective) {
  ReferenceAnswer answer;
  if (status == "optimal") {
    answer.status = Status::kOptimal;
    answer.objective = std::stod(objective);
  } else if (status == "infeasible" || status == "infeasible-ray") {
    answer.status = Status::kInfeasible;
    answer.relaxation_unbounded = status == "infeasible-ray";
  } else if (status == "unbounded") {
    answer.status = Status::kUnbounded;
  } else if (status != "unknown") {
    throw std::invalid_argument("unknown status " + status);
  }
  return answer;
}

}  // namespace

std::string HardProblemsText(const std::vector<HardProblem>& set) {
  std::string text =
      "# Random problems of tests/robustness/ whose cutting rows fill the tables, with glpsol's answers\n"
      "# (made by hard_integer_set): seed, glpsol's status, its objective, the problem.\n";
  for (const HardProblem& hard : set) {
    char objective[32] = "-";
    // 17 significant digits let std::stod give back the same double.
    if (hard.reference.status == Status::kOptimal)
      std::snprintf(objective, sizeof objective, "%.17g", hard.reference.objective);
    text += std::to_string(hard.seed) + " " + StatusText(hard.reference) + " " + objective + " " +
            ProblemText(hard.problem) + "\n";
  }
  return text;
}

std::vector<HardProblem> ReadHardProblems(const std::string& path) {
  std::ifstream file(path);
  if (!file) throw std::runtime_error("cannot read " + path);
  std::vector<HardProblem> set;
  for (std::string line; std::getline(file, line);) {
    if (line.empty() || line.front() == '#') continue;
    std::istringstream fields(line);
    HardProblem hard;
    std::string status, objective;
    fields >> hard.seed >> status >> objective;
    hard.reference = AnswerOf(status, objective);
    std::string text;
    // The problem text contains spaces, so the rest of the line is taken whole, after std::ws
    // drops the separator.
    std::getline(fields >> std::ws, text);
    hard.problem = ParseProblem(text);
    set.push_back(std::move(hard));
  }
  return set;
}
