/*
 * Runs the solver on a typed problem and judges its answer in two independent ways. SolveOurs
 * keeps the report in memory and builds the answer from the outcome, the final basis and phrases
 * found in the report text. SolutionFault then tests that point in exact fractions against the
 * problem itself, while Agree compares outcome and optimum with a reference result. The two name
 * functions turn results into words for messages.
 */
#include "our_answer.h"

#include <cmath>

#include "base/cp866.h"
#include "base/run_end.h"
#include "report/listing_report.h"
#include "report/memory_report.h"
#include "simplex/simplex_loop.h"

OurAnswer SolveOurs(const TypedProblem& problem, KeyRule rule, IntegerMethod method) {
  ProblemState state = EnteredProblem(problem);
  OurAnswer answer;
  MemoryReport report;
  try {
    ListingReport listing(report);
    answer.outcome = SolveEnteredProblem(state, listing, {}, rule, {method, kAllInteger, kNodeLimit});
  } catch (const RunEnd& end) {
    // The outcome keeps its default, kSolved, on this path, so callers must test the error before
    // they trust it.
    answer.error = end.error_number();
    return answer;
  }
  // The phrases searched for below are UTF-8 literals, so the code page 866 bytes must be
  // converted first.
  const std::string listing = Cp866LinesToUtf8(report.bytes());
  answer.listing_size = report.bytes().size();
  answer.searched = listing.find("методом ветвей и границ") != std::string::npos;
  if (answer.outcome == MethodOutcome::kNodeLimit) {
    const std::size_t stop = listing.find("РАСЧЁТ ПРЕРВАН");
    answer.stop = listing.substr(stop, listing.find('\n', stop) - stop);
    answer.point_found = listing.find("его оптимальность не доказана") != std::string::npos;
  }
  answer.objective = TypedObjective(state).exact();
  // A variable outside the basis is zero, so only basic ones are filled in below.
  answer.x.assign(static_cast<std::size_t>(problem.variables), 0);
  for (int i = 1; i <= state.NRows; ++i) {
    const std::string_view name = state.BasisName[i].view();
    // Basis names count from 1 and the vector from 0: X3 in row i puts B[i] into x[2]. Names
    // without a capital X are passed over.
    if (name.starts_with('X')) answer.x.at(std::stoi(std::string(name.substr(1))) - 1) = state.B[i].exact();
  }
  return answer;
}

namespace {

using Status = ReferenceAnswer::Status;

bool Near(double a, double b, double relative) {
  // The tolerance scales with b but never drops below `relative` itself: at 1e-6, b = 4000 allows
  // 0.004 and b = 0.01 allows 0.000001.
  return std::abs(a - b) <= relative * std::max(1.0, std::abs(b));
}

}  // namespace

std::string SolutionFault(const TypedProblem& problem, const OurAnswer& ours) {
  mpq_class objective;
  for (std::size_t j = 0; j < ours.x.size(); ++j) {
    if (ours.x[j] < 0) return "negative X" + std::to_string(j + 1);
    // A fraction in lowest terms is whole exactly when its denominator is 1.
    if (problem.integer && ours.x[j].get_den() != 1) return "fractional X" + std::to_string(j + 1);
    objective += problem.objective[j + 1].exact() * ours.x[j];
  }
  // Both sides are exact fractions, so no tolerance is needed.
  if (objective != ours.objective) return "objective value differs from c·x";
  for (int i = 1; i <= problem.rows; ++i) {
    const TypedRow& row = problem.row[i];
    mpq_class left;
    for (std::size_t j = 0; j < ours.x.size(); ++j) left += row.coefficients[j + 1].exact() * ours.x[j];
    const mpq_class& right = row.free_term.exact();
    const bool holds = row.sign == RelationSign::kLessEqual      ? left <= right
                       : row.sign == RelationSign::kGreaterEqual ? left >= right
                                                                 : left == right;
    if (!holds) return "row " + std::to_string(i) + " violated";
  }
  return "";
}

const char* OutcomeName(const OurAnswer& ours) {
  if (ours.error < 0) return "lost";
  if (ours.error != 0) return "run-time error";
  // Reached only with error 0, when the outcome was really set by the solver.
  return OutcomeName(ours.outcome);
}

const char* StatusName(Status status) {
  switch (status) {
    case Status::kOptimal:
      return "optimal";
    case Status::kInfeasible:
      return "infeasible";
    case Status::kUnbounded:
      return "unbounded";
    case Status::kUnknown:
      return "unknown";
  }
  return "?";
}

bool Agree(const OurAnswer& ours, const ReferenceAnswer& reference) {
  if (ours.error != 0) return false;
  switch (ours.outcome) {
    case MethodOutcome::kSolved:
      return reference.status == Status::kOptimal && Near(ours.objective.get_d(), reference.objective, 1e-6);
    case MethodOutcome::kInconsistent:
    case MethodOutcome::kNoIntegerSolution:
      return reference.status == Status::kInfeasible;
    case MethodOutcome::kNoKeyRow:
      // "No solution" is right for an integer problem with an unbounded relaxation, with or without an
      // integer point.
      return reference.status == Status::kUnbounded || reference.relaxation_unbounded;
    // Stopping at the node limit proves nothing, so it never counts as agreement.
    default:
      return false;
  }
}
