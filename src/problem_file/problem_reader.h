#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

#include "model/typed_problem.h"
#include "problem_file/problem_format.h"

// A problem file to read ("-": standard input), and for a MathProg model the files of its data sections,
// read in order (or none: then the model's own data section).
struct ProblemSource {
  std::string path;
  ProblemFormat format = ProblemFormat::kLp;
  std::vector<std::string> data_paths;
  bool mixed_integer = false;  // some variables integer and others not is taken (for branch and bound)
};

// A model's data files: no more than these, and no more bytes in all (unpacked), which the reader holds in
// memory beside the model.
inline constexpr std::size_t kMaxDataFiles = 32;
inline constexpr std::size_t kMaxDataBytes = 8 << 20;

// A file that does not read, or a problem the method does not take. what() is the whole message,
// "FILE:LINE: message" (or "FILE: message" where no line can be named).
class ProblemFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The problem of the file as the typed problem, read by GLPK's reader of its format (glp_read_lp,
// glp_read_mps, free MPS first and then fixed MPS for kMps, the MathProg translator), whose console output
// is kept out of the terminal and goes into the error's message. The files are read once each, into memory
// (standard input for "-", /dev/stdin or /dev/fd/0), then unpacked (a *.gz file), a UTF-8 byte order mark
// left out, and read by GLPK in a child process that can write no file, run no program, load no library,
// open no socket and no terminal, within bounds of memory, time and file size (confined_read.h); a model that
// opens a file to write, or a table of a database (its driver would load a library), is refused at the
// statement's line. What a MathProg model prints itself (display, printf, also to /dev/stdout or /dev/stderr)
// goes to `model_output` when given, also when the file is refused. Every number is FileNumber of GLPK's
// double, as if typed: a file's 0.1 is 1/10, a written 0.33333333333333331 is 1/3. The file's variables are
// rewritten into columns x >= 0 (see FileVariable: a lower bound as a shift, a free variable as two columns,
// an upper bound alone as u - x', a fixed variable substituted), the objective's constant and the shifts'
// share of it kept as objective_constant. What the method takes:
// - at most 9 columns after the rewrites; an upper bound u with a lower bound l becomes the row x' <= u - l;
// - at most 9 rows, counted with those of the upper bounds and with a ranged row l <= a x <= u as the two
//   rows a x >= l and a x <= u; a free row (without relation) bounds nothing and is left out;
// - every variable integer (an integer solution is then wanted; a binary variable is an integer with the
//   upper bound 1), each with whole bounds, or none; with `mixed_integer` also some of them, the others
//   marked continuous.
// The columns are X1, X2, ... in GLPK's order of its columns (an LP file's order of first appearance), the
// rows R1, R2, ... in the file's order, the upper bounds' rows after them; the file's names are kept beside
// them. Anything else throws ProblemFileError saying which rule failed, at the line where the variable or
// row named first appears (for a variable's bound, its line in the bounds section of an LP or MPS file).
TypedProblem ReadProblemFile(const ProblemSource& source, std::string* model_output = nullptr);

// The same read in the calling process, unconfined and unbounded, a fatal error of GLPK aborting it: for
// the fuzzer, whose coverage and sanitizers see its own process only, and for tests that read back many
// files of the program's own writing. Never for a file of a user.
TypedProblem ReadProblemFileInProcess(const ProblemSource& source);
