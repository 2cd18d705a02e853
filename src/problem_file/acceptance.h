#pragma once

#include <glpk.h>

#include "model/typed_problem.h"
#include "problem_file/source_locator.h"

// The rules of what the method takes (problem_reader.h) applied to GLPK's problem, which becomes the typed
// problem; a rule that fails throws ProblemFileError at the line `locator` finds.
TypedProblem AcceptedProblem(glp_prob* problem, const Locator& locator, bool mixed_integer);
