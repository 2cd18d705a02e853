#pragma once

// How the method ended; each outcome has closed the report with its sentences, and the run ends with
// exit status 0.
enum class MethodOutcome {
  kSolved,           // the result block
  kNoKeyRow,         // no key row can be found
  kBasisConflict,    // the entering variable already stands in the basis
  kInconsistent,     // the constraints have no common solution
  kCapacityReached,  // a cutting row would overrun the tables
  kIterationLimit,   // the pass counter wrapped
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
    case MethodOutcome::kCapacityReached:
      return "capacity reached";
    case MethodOutcome::kIterationLimit:
      return "iteration limit";
  }
  return "?";
}
