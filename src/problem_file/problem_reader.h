#pragma once

#include <stdexcept>
#include <string>

#include "model/typed_problem.h"
#include "problem_file/problem_format.h"

// A problem file to read, and for a MathProg model the file of its data section (or none).
struct ProblemSource {
  std::string path;
  ProblemFormat format = ProblemFormat::kLp;
  std::string data_path;
  bool mixed_integer = false;  // some variables integer and others not is taken (for branch and bound)
};

// A file that does not read, or a problem the method does not take. what() is the whole message,
// "FILE:LINE: message" (or "FILE: message" where no line can be named).
class ProblemFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The problem of the file as the typed problem, read by GLPK's reader of its format (glp_read_lp,
// glp_read_mps, the MathProg translator), whose console output is kept out of the terminal and goes into
// the error's message. Every number is turned into the shortest decimal that reads back as GLPK's double,
// as if typed: a file's 0.1 is 1/10. What the method takes:
// - at most 9 variables, each with the lower bound 0; an upper bound u becomes the row x <= u;
// - at most 9 rows, counted with those of the upper bounds and with a ranged row l <= a x <= u as the two
//   rows a x >= l and a x <= u; a free row (without relation) bounds nothing and is left out;
// - no constant term in the objective;
// - every variable integer (an integer solution is then wanted; a binary variable is an integer with the
//   upper bound 1) or none; with `mixed_integer` also some of them, the others marked continuous.
// The variables are X1, X2, ... in GLPK's order of its columns (an LP file's order of first appearance),
// the rows R1, R2, ... in the file's order, the upper bounds' rows after them. Anything else throws
// ProblemFileError saying which rule failed, at the line where the variable or row named first appears
// (for a variable's bound, its line in the bounds section of an LP or MPS file).
TypedProblem ReadProblemFile(const ProblemSource& source);
