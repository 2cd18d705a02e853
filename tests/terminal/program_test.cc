#include "program.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <memory>
#include <optional>
#include <string>

#include "base/cp866.h"
#include "base/run_end.h"
#include "problem_file/problem_reader.h"
#include "report/report_file.h"
#include "testing/report_dir.h"

namespace {

// The example problem: maximise 3 X1 - X2 subject to X1 + X2 <= 4 and 2 X1 + X2 <= 6, typed as the
// title's key, the four answers and the form.
const std::string kExampleKeys =
    "\n"
    "2\n2\n1\nN"
    "1\n1\n<=\n4\n"
    "2\n1\n<=\n6\n"
    "3\n-1\n";

constexpr const char* kWaitRequest = "      Идёт подщёт данных, ЖДИТЕ...";

// Notes the report and the state as they stood when the wait screen first showed.
class WaitScreenWatch : public Display {
 public:
  explicit WaitScreenWatch(const ProblemState& state) : state_(state) {}
  void Show(const Screen& screen) override {
    if (report_at_wait_screen || screen.Text(1, 1, 34) != kWaitRequest) return;
    report_at_wait_screen = ReadReport();
    state_at_wait_screen = std::make_unique<ProblemState>(state_);
  }
  std::optional<std::string> report_at_wait_screen;
  std::unique_ptr<ProblemState> state_at_wait_screen;

 private:
  const ProblemState& state_;
};

struct Ran {
  std::optional<MethodOutcome> outcome;
  std::optional<RunEnd> end;
  Screen screen;
  std::string report;
};

Ran RunWithKeys(const std::string& keys_text, Display* display = nullptr,
                std::unique_ptr<ProblemState> state = std::make_unique<ProblemState>()) {
  ScriptedKeys keys(keys_text);
  Console console(keys, display);
  ReportFile report;
  Ran ran;
  try {
    TypedProblem problem;
    ran.outcome = RunProgram(console, problem, *state, report);
  } catch (const RunEnd& end) {
    ran.end = end;
  }
  ran.screen = console.screen();
  ran.report = ReadReport();
  return ran;
}

class ProgramTest : public ::testing::Test {
 protected:
  ScopedReportDir dir_;
};

TEST_F(ProgramTest, TheExampleGivesItsReportAndShowsTheAnswerBelowTheWaitScreen) {
  const std::string expected = ReadFileBytes(GOLDEN_DIR "/example_maximum.lst");
  ASSERT_FALSE(expected.empty());
  auto state = std::make_unique<ProblemState>();
  WaitScreenWatch watch(*state);
  const Ran ran = RunWithKeys(kExampleKeys, &watch, std::move(state));
  ASSERT_FALSE(ran.end) << ran.end->ConsoleLine();
  EXPECT_EQ(ran.outcome, MethodOutcome::kSolved);
  EXPECT_EQ(FirstDifference(expected, ran.report), "");
  // The wait screen came before the first table.
  ASSERT_TRUE(watch.report_at_wait_screen);
  EXPECT_EQ(*watch.report_at_wait_screen, "");
  // At the end the request is steady and the report's lines from the verdict on stand below; the
  // verdict's second line, 86 characters long, wraps.
  const char* lines[] = {
      "      Расчёт окончен.",
      "   Результаты будут выведены в файл \"FileOut.lst\"",
      "",
      "В 2  -й итерации было получено оптимальное решение",
      "т.к. при исследовании на МАКСИМУМ индексная строка не содержит отицательных элем",
      "ентов.",
      "Данное решение является целочисленым.",
      "При этом:",
      "Fmax=    9.0000",
      "  x3=    1.0000",
      "  X1=    3.0000",
  };
  for (int line = 1; line <= kScreenHeight; ++line) {
    const std::string text = line <= 11 ? lines[line - 1] : "";
    const std::string shown = ran.screen.Text(line);
    EXPECT_EQ(shown.substr(0, shown.find_last_not_of(' ') + 1), text) << "line " << line;
  }
  EXPECT_FALSE(BlinksIn(ran.screen.At(7, 1).attribute));
  EXPECT_EQ(ran.screen.CursorLine(), 12);
  EXPECT_EQ(ran.screen.CursorColumn(), 1);
}

TEST_F(ProgramTest, TheWaitScreenComesAfterTheCanonicalFormAndBeforeTheFirstBasis) {
  // Maximise X1 subject to X1 >= 1 and X1 <= 3: the ">=" row's artificial column turns it into a minimum.
  auto state = std::make_unique<ProblemState>();
  WaitScreenWatch watch(*state);
  const Ran ran = RunWithKeys("\n2\n1\n1\nN1\n>=\n1\n1\n<=\n3\n1\n", &watch, std::move(state));
  ASSERT_FALSE(ran.end) << ran.end->ConsoleLine();
  ASSERT_TRUE(watch.state_at_wait_screen);
  const ProblemState& at_wait = *watch.state_at_wait_screen;
  EXPECT_EQ(at_wait.NCols, 4);                   // X1, the two slacks, the artificial: built
  EXPECT_EQ(at_wait.ColName[4], VarName("y1"));  // and ordered
  EXPECT_EQ(at_wait.Kind, 2);                    // converted
  EXPECT_EQ(at_wait.Iter, 1);
  EXPECT_TRUE(at_wait.BasisName[1].empty());  // no basis yet
  EXPECT_EQ(*watch.report_at_wait_screen, "");
}

TEST_F(ProgramTest, ABadNumberEndsTheRunWith106AndAnEmptyReport) {
  struct Case {
    const char* keys;
    const char* line;
  };
  const Case cases[] = {
      {"\nabc\n", "Runtime error 106 at rows question."},
      {"\n2\n2.5\n", "Runtime error 106 at columns question."},
      {"\n2\n2\n1,5\n", "Runtime error 106 at direction question."},
      {"\n1\n1\n1\nN0;5\n", "Runtime error 106 at coefficient."},
      // A count out of range, a refused sign and a field beyond the line end the run at once, before the
      // lines that follow are taken for later answers.
      {"\n65538\n2\n1\nN", "Runtime error 106 at rows question."},
      {"\n1\n10\n1\n1\nN", "Runtime error 106 at columns question."},
      {"\n1\n1\n3\n1\nN", "Runtime error 106 at direction question."},
      {"\n1\n1\n1\nN1\n=<\n<=\n4\n1\n", "Runtime error 106 at sign."},
      {"\n1\n1\n1\nN1\n<=\n4\n1.5000000000000000000000000000000000000000000000000000000000000000000000000"
       "00000000000000000000000000000000000000000000000000000000000e3\n",
       "Runtime error 106 at objective coefficient."},
  };
  for (const Case& c : cases) {
    const Ran ran = RunWithKeys(c.keys);
    ASSERT_TRUE(ran.end) << c.keys;
    EXPECT_EQ(ran.end->ConsoleLine(), c.line);
    EXPECT_EQ(ran.report, "") << c.keys;
  }
}

TEST_F(ProgramTest, InputThatEndsAtALineEndIsError100WhereverItEnds) {
  for (std::size_t cut = 0; cut < kExampleKeys.size(); ++cut) {
    if (cut > 0 && kExampleKeys[cut - 1] != '\n') continue;
    const Ran ran = RunWithKeys(kExampleKeys.substr(0, cut));
    ASSERT_TRUE(ran.end) << "cut after " << cut;
    EXPECT_EQ(ran.end->ExitStatus(), 100) << "cut after " << cut;
  }
}

// The end of the input ends a last line that has characters in it, as Enter would: wherever the keys are
// cut within a line, the run goes as if that line had been ended.
TEST_F(ProgramTest, InputThatEndsWithinALineEndsThatLine) {
  for (std::size_t cut = 1; cut <= kExampleKeys.size(); ++cut) {
    if (kExampleKeys[cut - 1] == '\n') continue;
    const std::string keys = kExampleKeys.substr(0, cut);
    const Ran cut_off = RunWithKeys(keys);
    const Ran ended = RunWithKeys(keys + "\n");
    EXPECT_EQ(cut_off.outcome, ended.outcome) << "cut after " << cut;
    ASSERT_EQ(cut_off.end.has_value(), ended.end.has_value()) << "cut after " << cut;
    if (cut_off.end) {
      EXPECT_EQ(cut_off.end->ConsoleLine(), ended.end->ConsoleLine()) << "cut after " << cut;
    }
    EXPECT_EQ(cut_off.report, ended.report) << "cut after " << cut;
  }
  const Ran whole = RunWithKeys(kExampleKeys.substr(0, kExampleKeys.size() - 1));
  EXPECT_EQ(whole.outcome, MethodOutcome::kSolved);
  EXPECT_EQ(FirstDifference(ReadFileBytes(GOLDEN_DIR "/example_maximum.lst"), whole.report), "");
}

// A run that ends in the dialogue, whichever way, leaves the last run's report byte for byte; a run that
// reaches the method holds nothing of it.
TEST_F(ProgramTest, ASecondRunKeepsTheFirstsReportUntilItsMethodStarts) {
  ASSERT_FALSE(RunWithKeys(kExampleKeys).end);
  const std::string first = ReadReport();
  const struct {
    const char* keys;
    int status;
  } ended_in_the_dialogue[] = {
      {"", kInputEndedError},                        // at the title
      {"\n9\nabc\n", kBadNumberError},               // a bad count
      {"\n2\n2\n1\nN1\n1\n<=\n", kInputEndedError},  // within the form
      {"\n2\x03", kInterruptExitStatus},             // the interrupt key while typing
  };
  for (const auto& c : ended_in_the_dialogue) {
    const Ran second = RunWithKeys(c.keys);
    ASSERT_TRUE(second.end) << c.keys;
    EXPECT_EQ(second.end->ExitStatus(), c.status) << c.keys;
    EXPECT_EQ(second.report, first) << c.keys;
  }
  // Maximise X1 subject to X1 <= 1: its report is the one it makes in a fresh directory.
  const std::string keys = "\n1\n1\n1\nN1\n<=\n1\n1\n";
  const Ran solved = RunWithKeys(keys);
  ASSERT_FALSE(solved.end);
  ScopedReportDir fresh;
  EXPECT_EQ(FirstDifference(RunWithKeys(keys).report, solved.report), "");
}

// Typed numbers are taken exactly and no tolerance hides a value: answers that inexact arithmetic got
// wrong (a false inconsistency, a run-time error at a value beyond 32 bits, a wiped-out 1/71929).
TEST_F(ProgramTest, TypedNumbersGiveExactAnswersAtAnyScale) {
  struct Case {
    const char* keys;
    const char* result;  // the last lines of the report
  };
  const Case cases[] = {
      {"\n1\n1\n1\nY12345\n<=\n40000\n1\n",
       "Fmax=    3.0000  \r\n  X1=    3.0000  \r\n  x2= 2965.0000  \r\n"},
      {"\n1\n1\n1\nY0.123456\n<=\n0.4\n1\n",
       "Fmax=    3.0000  \r\n  X1=    3.0000  \r\n  x2=  463.0000  \r\n"},  // 1929X1 + x2 = 6250
      {"\n1\n1\n1\nN1\n<=\n3000000000\n1\n", "Fmax=3000000000.0000  \r\n  X1=3000000000.0000  \r\n"},
      {"\n3\n4\n1\nN5845\n448\n884\n-29425\n<=\n63132523\n1\n511\n-3\n15\n<=\n6229\n"
       "71929\n7\n5\n692\n<=\n1\n4848\n-2\n0\n2\n",
       "Fmax=    0.0674  \r\n  x5=63132522.9190  \r\n  x6= 6229.0000  \r\n  X1=    0.0000  \r\n"},
  };
  for (const Case& c : cases) {
    const Ran ran = RunWithKeys(c.keys);
    ASSERT_FALSE(ran.end) << ran.end->ConsoleLine();  // the exit status is 0
    EXPECT_EQ(ran.outcome, MethodOutcome::kSolved);
    const std::string result(c.result);
    ASSERT_GE(ran.report.size(), result.size());
    EXPECT_EQ(Cp866ToUtf8(ran.report.substr(ran.report.size() - result.size())), result) << c.keys;
  }
}

// Notes whether the problem file was there when the wait screen first showed.
class ProblemFileWatch : public Display {
 public:
  void Show(const Screen& screen) override {
    if (screen.Text(1, 1, 34) == kWaitRequest && !file_at_wait_screen) {
      file_at_wait_screen = ReadFileBytes("FileOut.lp");
    }
  }
  std::optional<std::string> file_at_wait_screen;
};

TEST_F(ProgramTest, TheTypedProblemIsKeptInItsProblemFileBeforeTheMethodStarts) {
  ScriptedKeys keys(kExampleKeys);
  ProblemFileWatch watch;
  Console console(keys, &watch);
  ReportFile report;
  TypedProblem problem;
  auto state = std::make_unique<ProblemState>();
  EXPECT_EQ(RunProgram(console, problem, *state, report, {"FileOut.lst", "FileOut.lp"}),
            MethodOutcome::kSolved);
  ASSERT_TRUE(watch.file_at_wait_screen);
  EXPECT_NE(*watch.file_at_wait_screen, "");
  // The file holds the problem as typed, not the state's converted rows.
  EXPECT_EQ(ReadProblemFile({"FileOut.lp", ProblemFormat::kLp, {}}), problem);
  EXPECT_EQ(problem.rows, 2);
  EXPECT_EQ(problem.objective[2], -1);
}

TEST_F(ProgramTest, AGivenProblemHasNoDialogueAndTheSameReportAndAnswer) {
  const std::string expected = ReadFileBytes(GOLDEN_DIR "/example_maximum.lst");
  TypedProblem problem;
  {
    ScriptedKeys keys(kExampleKeys);
    Console console(keys);
    ReportFile report;
    auto state = std::make_unique<ProblemState>();
    RunProgram(console, problem, *state, report);
  }
  ASSERT_EQ(::mkdir("out", 0700), 0);
  ScriptedKeys no_keys("");
  Console console(no_keys);
  ReportFile report(ReportEncoding::kCp866, "out/p1.lst");
  auto state = std::make_unique<ProblemState>();
  EXPECT_EQ(RunGivenProblem(console, problem, *state, report, {"out/p1.lst", "out/p1.lp"}),
            MethodOutcome::kSolved);
  EXPECT_EQ(FirstDifference(expected, ReadFileBytes("out/p1.lst")), "");
  EXPECT_EQ(ReadProblemFile({"out/p1.lp", ProblemFormat::kLp, {}}), problem);
  // The wait screen names the report given; the answer stands below it.
  const auto line = [&](int number) {
    const std::string shown = console.screen().Text(number);
    return shown.substr(0, shown.find_last_not_of(' ') + 1);
  };
  EXPECT_EQ(line(1), "      Расчёт окончен.");
  EXPECT_EQ(line(2), "   Результаты будут выведены в файл \"out/p1.lst\"");
  EXPECT_EQ(line(9), "Fmax=    9.0000");
}

TEST_F(ProgramTest, TheQuestionsFollowTheTitleOnAWhiteOnBlackScreen) {
  const Ran ran = RunWithKeys("\n");
  ASSERT_TRUE(ran.end);
  EXPECT_EQ(ran.screen.Text(1, 1, 38), "   Введите кол-во строк в системе <10:");
  EXPECT_EQ(ran.screen.At(1, 1).attribute, 0x0F);
  EXPECT_EQ(ran.screen.At(80, 25).attribute, 0x0F);
}

}  // namespace
