// Arbitrary CPLEX LP and free MPS files (the first byte chooses the format) through the problem file
// reader and, when the method takes the problem, through the solver with the report in memory. Every file
// must end in a defined way: refused with a message in the form "FILE:LINE: message" or "FILE: message",
// or read into a problem within the method's sizes that the solver ends with an outcome (the numbers have
// no range, so no arithmetic error is one); a problem read must also be what its own LP file gives back.
// MathProg is left out: a model may compute as long as it likes. The file is read in this process, not in
// the program's confined child, so that the fuzzer's coverage and sanitizers see the reader.

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "base/run_end.h"
#include "model/problem_state.h"
#include "problem_file/lp_writer.h"
#include "problem_file/problem_reader.h"
#include "report/listing_report.h"
#include "report/memory_report.h"
#include "simplex/simplex_loop.h"

namespace {

void Solve(const TypedProblem& problem) {
  ProblemState state;
  LoadTypedProblem(problem, state);
  MemoryReport report;
  try {
    ListingReport listing(report);
    SolveEnteredProblem(state, listing, {});
  } catch (const RunEnd&) {
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const bool mps = data[0] % 2 == 1;
  const std::string path = mps ? "fuzz.mps" : "fuzz.lp";
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
  TypedProblem problem;
  try {
    problem = ReadProblemFileInProcess({path, mps ? ProblemFormat::kMps : ProblemFormat::kLp, {}});
  } catch (const ProblemFileError& error) {
    if (std::string(error.what()).rfind(path + ":", 0) != 0) std::abort();
    return 0;
  }
  if (problem.rows < 0 || problem.rows > kMaxTypedCount || problem.variables < 0 ||
      problem.variables > kMaxTypedCount) {
    std::abort();
  }
  if (problem.rows > 0 && problem.variables > 0) {
    WriteProblemFile("fuzz-again.lp", problem);
    if (!(ReadProblemFileInProcess({"fuzz-again.lp", ProblemFormat::kLp, {}}) == problem)) std::abort();
  }
  Solve(problem);
  return 0;
}
