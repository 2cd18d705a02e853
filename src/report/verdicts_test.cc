/*
 * Compares the whole report with the expected text, line ends and number padding included. The
 * fixture creates a fresh report before each test; a test sets the state fields the writers read,
 * calls them and reads the file back, converted from code page 866 to UTF-8. Successive calls
 * append, so the order of calls is the order of the expected lines.
 */
#include "report/verdicts.h"

#include <gtest/gtest.h>

#include <string>

#include "base/cp866.h"
#include "report/report_file.h"
#include "testing/report_dir.h"

namespace {

class VerdictsTest : public ::testing::Test {
 protected:
  void SetUp() override { report_.CreateReport(); }
  static std::string Report() { return Cp866ToUtf8(ReadReport()); }
  // Declared before report_, so the scoped directory is set up first and outlives the report
  // object.
  ScopedReportDir dir_;
  ReportFile report_;
};

TEST_F(VerdictsTest, TheOptimumVerdictQuotesTheIterationAndTheDirectionSolvedIn) {
  ProblemState state;
  state.Iter = 1, state.Kind = 1;
  WriteOptimumVerdict(report_, state);
  // The lowest 16-bit value keeps its sign and gets the same two trailing spaces as 1 does.
  state.Iter = -32768, state.Kind = 2;
  WriteOptimumVerdict(report_, state);
  EXPECT_EQ(Report(),
            "В 1  -й итерации было получено оптимальное решение\r\n"
            "т.к. при исследовании на МАКСИМУМ индексная строка не содержит отицательных элементов.\r\n"
            "В -32768  -й итерации было получено оптимальное решение\r\n"
            "т.к. при исследовании на МИНИМУМ индексная строка не содержит положительных элементов.\r\n");
}

TEST_F(VerdictsTest, TheResultBlockOfAConvertedMaximum) {
  ProblemState state;
  // Kind 2 with OrigKind 1 is a maximum solved as a minimum; NonInteger 1 keeps the integral
  // sentence out.
  state.Kind = 2, state.OrigKind = 1, state.NonInteger = 1.0;
  // Turning 0 round must still print 0.0000 without a sign, whereas -0.00001 in row 2 rounds to
  // -0.0000 and keeps its own.
  state.FVal = 0.0;
  state.NRows = 2;
  state.BasisName[1] = "x10", state.B[1] = 2.5;
  state.BasisName[2] = "X1", state.B[2] = -0.00001;
  WriteFinalResult(report_, state);
  EXPECT_EQ(Report(), "При этом:\r\nFmax=    0.0000  \r\n  x10=    2.5000  \r\n  X1=   -0.0000  \r\n");
  // The minimum solved was that of the negated objective: the maximum is its value turned round.
  report_.CreateReport();
  state.FVal = -12.0;
  WriteFinalResult(report_, state);
  EXPECT_EQ(Report(), "При этом:\r\nFmax=   12.0000  \r\n  x10=    2.5000  \r\n  X1=   -0.0000  \r\n");
}

TEST_F(VerdictsTest, TheResultBlockOfAnIntegralMinimum) {
  ProblemState state;
  // OrigKind 0 means a minimum was typed, so FVal is printed as it stands, -9, under Fmin.
  state.Kind = 2, state.OrigKind = 0, state.NonInteger = 0.0;
  state.FVal = -9.0;
  state.NRows = 1;
  state.BasisName[1] = "X2", state.B[1] = 3.0;
  WriteFinalResult(report_, state);
  EXPECT_EQ(
      Report(),
      "Данное решение является целочисленым.\r\nПри этом:\r\nFmin=   -9.0000  \r\n  X2=    3.0000  \r\n");
  // The sign is chosen for display only; the state's own objective value must survive the writing.
  EXPECT_EQ(state.FVal, -9.0);
}

// Each of the three key lines is ended by a different function. WriteInconsistent is then called
// alone to show the same sentence without a line end before it.
TEST_F(VerdictsTest, KeyLinesAndTheSentencesThatEndARun) {
  ProblemState state;
  state.KeyCol = 12, state.KeyRow = 3;
  WriteKeyColumn(report_, state);
  WriteKeyRow(report_, state);
  WriteKeyColumn(report_, state);
  WriteNoKeyRow(report_);
  WriteBasisConflict(report_);
  WriteKeyColumn(report_, state);
  WriteInconsistentAtKeyColumn(report_);
  WriteInconsistent(report_);
  WriteCyclingDetected(report_);
  WriteIterationLimit(report_);
  EXPECT_EQ(
      Report(),
      "Ключевой столбец: 12  Ключевая строка: 3  \r\n"
      "Ключевой столбец: 12  \r\nРЕШЕНИЙ НЕТ т.к. невозможно определить ключевую строку\r\n"
      "РЕШЕНИЙ НЕТ т.к. в базисном столбце уже есть \r\nтакая переменная.\r\n"
      "Ключевой столбец: 12  \r\nРЕШЕНИЙ НЕТ т.к. система ограничений несовместна\r\n"
      "РЕШЕНИЙ НЕТ т.к. система ограничений несовместна\r\n"
      "Обнаружено зацикливание: далее ключевой столбец и ключевая строка выбираются по правилу Бленда\r\n"
      "РАСЧЁТ ПРЕРВАН т.к. превышено допустимое число итераций\r\n");
}

TEST_F(VerdictsTest, TheLetterYoIsWrittenInCodePage866) {
  WriteIterationLimit(report_);
  // Ё is 0xF0 in code page 866, apart from the other capitals (А is 0x80, Р is 0x90). The raw
  // bytes are compared because a conversion back to UTF-8 could hide a mistake made in both
  // directions.
  EXPECT_EQ(ReadReport().substr(0, 6), "\x90\x80\x91\x97\xf0\x92");  // РАСЧЁТ
}

}  // namespace
