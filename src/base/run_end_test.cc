/*
 * Checks the texts and exit statuses of RunEnd for its kinds of ending, and that AtStep adds a
 * place to an error without one and leaves any other place alone.
 */
#include "base/run_end.h"

#include <gtest/gtest.h>

namespace {

TEST(RunEnd, RuntimeErrorLineAndStatus) {
  const RunEnd refused = RunEnd::RuntimeError(106, "sign");
  EXPECT_EQ(refused.ConsoleLine(), "Runtime error 106 at sign.");
  EXPECT_EQ(refused.ExitStatus(), 106);
  // A number below 100 is padded in the line but not in the status.
  const RunEnd file = RunEnd::RuntimeError(2, "report file");
  EXPECT_EQ(file.ConsoleLine(), "Runtime error 002 at report file.");
  EXPECT_EQ(file.ExitStatus(), 2);
}

TEST(RunEnd, AFileErrorNamesItsFile) {
  struct Case {
    RunEnd end;
    const char* file_line;
  } cases[] = {
      {RunEnd::FileError(13, "report file", "FileOut.lst"), "simplex: FileOut.lst: Permission denied"},
      {RunEnd::FileError(11, "report file", "dir/a.lst", "in use by another run of simplex"),
       "simplex: dir/a.lst: in use by another run of simplex"},
      {RunEnd::RuntimeError(kBadNumberError, "sign"), ""},
      {RunEnd::Interrupt(), ""},
  };
  // The first case gives no `found`, so its reason is the system's own text for error 13; the
  // second shows that `found` replaces that text for error 11.
  for (const Case& c : cases) EXPECT_EQ(c.end.FileLine(), c.file_line);
  EXPECT_EQ(cases[0].end.ConsoleLine(), "Runtime error 013 at report file.");
  EXPECT_EQ(cases[0].end.ExitStatus(), 13);
}

TEST(RunEnd, InterruptEndsWith255AndNoLine) {
  const RunEnd interrupt = RunEnd::Interrupt();
  EXPECT_EQ(interrupt.ExitStatus(), 255);
  EXPECT_EQ(interrupt.ConsoleLine(), "");
}

TEST(RunEnd, AtStepNamesOnlyAnErrorWithoutLocation) {
  try {
    AtStep("pivot", [] { RaiseRuntimeError(kDivisionByZeroError); });
    // Without this line a step that raised nothing would pass unnoticed.
    FAIL() << "no error raised";
  } catch (const RunEnd& end) {
    EXPECT_EQ(end.ConsoleLine(), "Runtime error 200 at pivot.");
  }
  try {
    AtStep("pivot", [] { RaiseRuntimeError(28, "report file"); });
    FAIL() << "no error raised";
  } catch (const RunEnd& end) {
    EXPECT_EQ(end.location(), "report file");
  }
  // A step that succeeds hands its value through unchanged.
  EXPECT_EQ(AtStep("sum", [] { return 3; }), 3);
}

}  // namespace
