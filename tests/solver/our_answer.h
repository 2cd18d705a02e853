#pragma once

#include <string>
#include <vector>

#include "glpk_reference.h"
#include "model/integer_method.h"
#include "model/key_rule.h"
#include "problem_text.h"
#include "simplex/method_outcome.h"

// Our solver's answer to a problem, for comparison with glpsol's.
struct OurAnswer {
  MethodOutcome outcome = MethodOutcome::kSolved;
  int error = 0;  // run-time error number, 0 if none
  mpq_class objective;
  std::vector<mpq_class> x;  // the values of X1..Xn for a solved problem
  bool searched = false;     // branch and bound ran
  std::string stop;          // at kNodeLimit: the sentence that stopped it
  bool point_found = false;  // at kNodeLimit: an integer point was found
  std::size_t listing_size = 0;
};

// The report stays in memory: only the answer is compared.
OurAnswer SolveOurs(const TypedProblem& problem, KeyRule rule, IntegerMethod method);

// The reason a solved answer is wrong on its own, or "": an exact check of the point against every typed
// row, the objective and, for an integer problem, wholeness.
std::string SolutionFault(const TypedProblem& problem, const OurAnswer& ours);

// Our outcome is glpsol's: the same optimum value (within 1e-6 relative), no point, or no optimum.
bool Agree(const OurAnswer& ours, const ReferenceAnswer& reference);

const char* OutcomeName(const OurAnswer& ours);
const char* StatusName(ReferenceAnswer::Status status);
