#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "glpk_reference.h"
#include "problem_text.h"

// The hard integer problems: random problems whose cutting rows fill the tables, each with glpsol's answer.
// Written one a line, "<seed> <glpsol's status> <objective> <problem text>", after comment lines that
// start with '#'; the status is optimal, infeasible, unbounded (of the relaxation), infeasible-ray (no
// integer point, the relaxation unbounded) or unknown, the objective "-" where there is none.
struct HardProblem {
  std::uint64_t seed = 0;
  TypedProblem problem;
  ReferenceAnswer reference;
};

std::string HardProblemsText(const std::vector<HardProblem>& set);
std::vector<HardProblem> ReadHardProblems(const std::string& path);
