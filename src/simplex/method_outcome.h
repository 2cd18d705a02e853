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
