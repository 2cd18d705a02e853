#pragma once

// How the method ended; each outcome has closed the report with its sentences, and the run ends with
// exit status 0.
enum class MethodOutcome {
  kSolved,             // the result block
  kNoKeyRow,           // no key row can be found
  kBasisConflict,      // the entering variable already stands in the basis
  kInconsistent,       // the constraints have no common solution
  kIterationLimit,     // the pass counter wrapped
  kNoIntegerSolution,  // branch and bound closed every node without an integer point
  kNodeLimit,          // branch and bound stopped with nodes still open
};

// The outcome in a few words, for the distributions that test runs print.
constexpr const char* OutcomeName(MethodOutcome outcome) {
  switch (outcome) {
    case MethodOutcome::kSolved:
      return "solved";
    case MethodOutcome::kNoKeyRow:
      return "no key row";
    case MethodOutcome::kBasisConflict:
      return "basis conflict";
    case MethodOutcome::kInconsistent:
      return "inconsistent";
    case MethodOutcome::kNoIntegerSolution:
      return "no integer solution";
    case MethodOutcome::kNodeLimit:
      return "node limit";
    case MethodOutcome::kIterationLimit:
      return "iteration limit";
  }
  return "?";
}
