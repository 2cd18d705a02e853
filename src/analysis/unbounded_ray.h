#pragma once

#include <gmpxx.h>

#include <optional>
#include <vector>

#include "model/problem_state.h"
#include "model/typed_problem.h"

// The ray X = point + t·direction, t ≥ 0, of an unbounded problem, along which F = value + rate·t grows
// (for a minimum: falls) without bound; typed variables from 1.
struct Ray {
  std::vector<mpq_class> point, direction;
  mpq_class value, rate;
};

// The ray of the last table of `state`, whose key column has no positive entry; nothing where an
// artificial variable stays positive in it, as it is then no point of the problem.
std::optional<Ray> RayOf(const ProblemState& state, const TypedProblem& problem);
