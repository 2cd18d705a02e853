// Arbitrary keystroke streams through the whole run: title screen, questions and entry form on the screen
// model, the solver, and the report written to a temporary directory. Every run must end in a defined way:
// an outcome of the method with a report that ends with a complete line, or a run-time error of input or
// arithmetic, or the interrupt key.

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "base/run_end.h"
#include "console/console.h"
#include "console/key_source.h"
#include "model/problem_state.h"
#include "program.h"
#include "testing/report_dir.h"

namespace {

bool EndsWithCompleteLine(const std::string& report) {
  return report.size() >= 2 && report.compare(report.size() - 2, 2, "\r\n") == 0;
}

bool IsDefinedError(int error) {
  return error == kInputEndedError || error == kBadNumberError || error == kOverflowError ||
         error == kDivisionByZeroError;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  static ScopedReportDir dir;  // the reports of all runs go there
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ScriptedKeys keys(std::string(reinterpret_cast<const char*>(data), size));
  Console console(keys);
  auto state = std::make_unique<ProblemState>();
  try {
    RunProgram(console, *state);
  } catch (const RunEnd& end) {
    if (end.cause() == RunEnd::Cause::kRuntimeError && !IsDefinedError(end.error_number())) std::abort();
    const std::string report = ReadReport();
    if (!report.empty() && !EndsWithCompleteLine(report)) std::abort();
    return 0;
  }
  if (!EndsWithCompleteLine(ReadReport())) std::abort();
  return 0;
}
