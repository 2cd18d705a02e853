// Arbitrary keystroke streams through the whole run: title screen, questions and entry form on the screen
// model (from a pipe and from a terminal), the solver, and the report kept in memory. Every run must end in
// a defined way: an outcome of the method with a report that ends with a complete line, or a run-time
// error of input or arithmetic, or the interrupt key. The page is built beside the report (in memory
// only), and is a whole document at every end.

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "base/run_end.h"
#include "console/console.h"
#include "console/key_source.h"
#include "model/problem_state.h"
#include "program.h"
#include "report/memory_report.h"
#include "report/page_report.h"

namespace {

bool EndsWithCompleteLine(const std::string& report) {
  return report.size() >= 2 && report.compare(report.size() - 2, 2, "\r\n") == 0;
}

bool IsDefinedError(int error) {
  return error == kInputEndedError || error == kBadNumberError || error == kOverflowError ||
         error == kDivisionByZeroError;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Half the inputs are typed at a terminal, where a bad number is read again instead of ending the run.
  ScriptedKeys keys(std::string(reinterpret_cast<const char*>(data), size),
                    size % 2 == 0 ? KeysFrom::kPipe : KeysFrom::kTerminal);
  Console console(keys);
  auto state = std::make_unique<ProblemState>();
  MemoryReport report;
  PageReport page("FileOut.html");
  try {
    RunProgram(console, *state, report, &page);
  } catch (const RunEnd& end) {
    if (end.cause() == RunEnd::Cause::kRuntimeError && !IsDefinedError(end.error_number())) std::abort();
    if (!report.bytes().empty() && !EndsWithCompleteLine(report.bytes())) std::abort();
    page.Stopped(end);
    if (page.begun() && !page.Html().ends_with("</html>\n")) std::abort();
    return 0;
  }
  if (!EndsWithCompleteLine(report.bytes())) std::abort();
  if (!page.Html().ends_with("</html>\n")) std::abort();
  return 0;
}
