// Arbitrary keystroke streams through the whole run: title screen, questions and entry form on the screen
// model (from a pipe and from a terminal), the solver, and the report kept in memory. Every run must end in
// a defined way: an outcome of the method with a report that ends with a complete line, or a run-time
// error of the input, or the interrupt key. The numbers have no range, so no arithmetic error is one. The
// page is built beside the report (in memory only), and is a whole document at every end.
//
// When the fuzzing ends, the target prints the slowest run (libFuzzer's -timeout bounds it) and the longest
// number in the tables a run ended with, in decimal digits of its numerator and denominator: how far
// numbers without a range grew.

#include <gmp.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "base/run_end.h"
#include "console/console.h"
#include "console/key_source.h"
#include "model/problem_state.h"
#include "page/page_report.h"
#include "program.h"
#include "report/memory_report.h"

namespace {

// The node limit of a fuzzed run, so that one run stays within libFuzzer's -timeout.
constexpr int kFuzzNodeLimit = 20;

bool EndsWithCompleteLine(const std::string& report) {
  return report.size() >= 2 && report.compare(report.size() - 2, 2, "\r\n") == 0;
}

bool IsDefinedError(int error) {
  return error == kInputEndedError || error == kBadNumberError;
}

struct Extremes {
  double slowest_ms = 0;
  std::size_t longest_digits = 0;
};

Extremes& Seen() {
  static Extremes seen;
  return seen;
}

void PrintExtremes() {
  std::fprintf(stderr, "slowest run: %.1f ms\nlongest number: %zu digits\n", Seen().slowest_ms,
               Seen().longest_digits);
}

std::size_t Digits(const Real& value) {
  return mpz_sizeinbase(value.exact().get_num_mpz_t(), 10) +
         mpz_sizeinbase(value.exact().get_den_mpz_t(), 10);
}

// The longest number of the current and the next table, with their free terms.
std::size_t LongestNumber(const ProblemState& state) {
  std::size_t longest = 0;
  for (int i = 0; i <= kMaxRows; ++i) {
    longest = std::max({longest, Digits(state.B[i]), Digits(state.BNext[i])});
    for (int j = 0; j <= kMaxCols; ++j) {
      longest = std::max({longest, Digits(state.Tab[i][j]), Digits(state.TabNext[i][j])});
    }
  }
  return longest;
}

void Note(std::chrono::steady_clock::time_point start, const ProblemState& state) {
  const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
  Seen().slowest_ms = std::max(Seen().slowest_ms, took.count());
  Seen().longest_digits = std::max(Seen().longest_digits, LongestNumber(state));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::atexit(PrintExtremes);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Half the inputs are typed at a terminal, where a bad number is read again instead of ending the run.
  ScriptedKeys keys(std::string(reinterpret_cast<const char*>(data), size),
                    size % 2 == 0 ? KeysFrom::kPipe : KeysFrom::kTerminal);
  Console console(keys);
  auto state = std::make_unique<ProblemState>();
  MemoryReport report;
  PageReport page("FileOut.html");
  const auto start = std::chrono::steady_clock::now();
  try {
    TypedProblem problem;
    // A search of branch and bound is bounded as the rest of a run is: each node is a run of the same passes.
    RunSettings settings;
    settings.node_limit = kFuzzNodeLimit;
    RunProgram(console, problem, *state, report, settings, &page);
  } catch (const RunEnd& end) {
    Note(start, *state);
    if (end.cause() == RunEnd::Cause::kRuntimeError && !IsDefinedError(end.error_number())) std::abort();
    if (!report.bytes().empty() && !EndsWithCompleteLine(report.bytes())) std::abort();
    page.Stopped(end);
    if (page.begun() && !page.Html().ends_with("</html>\n")) std::abort();
    return 0;
  }
  Note(start, *state);
  if (!EndsWithCompleteLine(report.bytes())) std::abort();
  if (!page.Html().ends_with("</html>\n")) std::abort();
  return 0;
}
