// Whole reports, byte for byte, one for every way a run ends. The two examples of a maximum and of a
// problem without key row are the program's documented reports, transcribed; every other golden file
// was checked against the rules of the method and of the report layout before it was committed.

#include <gtest/gtest.h>

#include <string>

#include "base/cp866.h"
#include "page/page_report.h"
#include "problem_file/lp_writer.h"
#include "problem_file/problem_reader.h"
#include "problem_text.h"
#include "report/listing_report.h"
#include "report/outcome_text.h"
#include "report/report_file.h"
#include "report/report_pair.h"
#include "simplex/simplex_loop.h"
#include "testing/report_dir.h"

namespace {

struct GoldenCase {
  const char* golden;
  const char* problem;
  MethodOutcome outcome;
  int answer_lines;  // the report's last lines that state the outcome, from its last verdict on
  KeyRule rule = KeyRule::kUsual;
};

void PrintTo(const GoldenCase& golden, std::ostream* out) {
  *out << golden.golden;
}

constexpr const char* kTwoRulesProblem = "max: 2 3; 1 1 <= 4; 1 3 <= 6";

// clang-format off
const GoldenCase kGoldenCases[] = {
    // The documented example: one pivot to an integral maximum, the same with or without the integer wish.
    {"example_maximum", "max: 3 -1; 1 1 <= 4; 2 1 <= 6", MethodOutcome::kSolved, 7},
    {"example_maximum", "int max: 3 -1; 1 1 <= 4; 2 1 <= 6", MethodOutcome::kSolved, 7},
    // The documented example of a key column without a positive entry.
    {"example_no_key_row", "max: 1 0; -1 1 <= 2", MethodOutcome::kNoKeyRow, 1},
    // M is larger than any number: the artificial variable leaves, Fmin = 8 at X1 = 4.
    {"m_method_minimum", "min: 2 3; 1 1 >= 4", MethodOutcome::kSolved, 6},
    // A negative free term turns its row round; a maximum with an artificial variable is solved as a
    // minimum and reported as Fmax = 12.
    {"converted_maximum", "max: 3 2; 1 1 <= 4; -1 1 <= -1", MethodOutcome::kSolved, 7},
    // Two cutting rows in a maximum that keeps its direction (the cuts' artificial variables cost -M).
    {"integer_cuts", "int max: 7 -2; 5 1 <= 17; 8 -2 <= 17", MethodOutcome::kSolved, 9},
    // Three cutting rows in a converted maximum, to the integral optimum Fmax = -1 at X1 = 1.
    {"integer_cuts_converted", "int max: -1 -2; 5 -2 >= 1; 4 3 <= 6", MethodOutcome::kSolved, 10},
    // The optimum keeps a positive artificial variable.
    {"inconsistent", "min: 1 1; 1 1 <= 2; 1 1 >= 3", MethodOutcome::kInconsistent, 3},
    // No key row while the M part is already optimal and an artificial variable is positive.
    {"inconsistent_at_key_column", "min: -1 0; 0 1 >= 1; 0 1 <= 0.5", MethodOutcome::kInconsistent, 1},
    // X1 = 0.5 is cut off, and no integer point is left.
    {"no_integer_solution", "int min: 1; 2 = 1", MethodOutcome::kInconsistent, 3},
    // An objective coefficient of 0.000001 counts like any other: X1 enters first, and Fmax = 1.000001.
    {"tiny_objective_coefficient", "max: 0.000001 1; 1 0 <= 1; 0 1 <= 1", MethodOutcome::kSolved, 7},
    // X1 = 1/71929 is kept however small: Fmax = 4848/71929 = 0.0674; -1/71929 is written -0.0000.
    {"exact_small_value",
     "max: 4848 -2 0 2; 5845 448 884 -29425 <= 63132523; 1 511 -3 15 <= 6229; 71929 7 5 692 <= 1",
     MethodOutcome::kSolved, 7},
    // The slack's entry 1/12345 is kept, and the cut leads to X1 = 3.
    {"integer_small_slack_entry", "int max: 1; 12345 <= 40000", MethodOutcome::kSolved, 7},
    // The row is made whole by the least whole number, 15625 (0.123456 is 1929/15625), and by 10^7; both
    // reach X1 = 3.
    {"integer_six_decimals", "int max: 1; 0.123456 <= 0.4", MethodOutcome::kSolved, 7},
    {"integer_seven_decimals", "int max: 1; 0.1234567 <= 0.4", MethodOutcome::kSolved, 7},
    // A value beyond 32 bits at an optimum: Fmax = 3000000000.
    {"beyond_32_bits", "max: 1; 1 <= 3000000000", MethodOutcome::kSolved, 6},
    // The basis of table 3 comes back in table 10; Bland's rule then leads to the optimum.
    {"cycling_bland", "max: 8 9 -3 8; -4 3 1 0 <= 0; -2 -1 -4 4 <= 0; 4 -1 3 4 <= 0; 4 2 4 2 <= 1",
     MethodOutcome::kSolved, 9},
    // A degenerate problem that cycles under other pivot rules; here it reaches Fmin = -1 at X1 = X3 = 1.
    {"degenerate_example", "min: -10 57 9 24; 0.5 -5.5 -2.5 9 <= 0; 0.5 -1.5 -0.5 1 <= 0; 1 0 0 0 <= 1",
     MethodOutcome::kSolved, 8},
    // The rows 0 >= 0 keep their artificial variables in the basis at 0, so that the table has 27 columns
    // from the start; three cutting rows move X1 from 4/3 towards 2 slowly (19/14, 18/13, 16/11), and the
    // fourth would need a 31st column. Branch and bound takes over at X1 = 16/11: two cutting rows whose
    // surpluses are basic make room, X1 <= 1 has no point, X1 >= 2 gives the integer optimum Fmin = 6.
    {"capacity_reached",
     "int min: 3 0 0 0 0 0 0 0 0; 15 0 0 0 0 0 0 0 0 >= 20; 0 0 0 0 0 0 0 0 0 >= 0; 0 0 0 0 0 0 0 0 0 >= 0; "
     "0 0 0 0 0 0 0 0 0 >= 0; 0 0 0 0 0 0 0 0 0 >= 0; 0 0 0 0 0 0 0 0 0 >= 0; 0 0 0 0 0 0 0 0 0 >= 0; "
     "0 0 0 0 0 0 0 0 0 >= 0; 0 0 0 0 0 0 0 0 0 >= 0",
     MethodOutcome::kSolved, 15},
    // Index values -2 and -3: the usual rule takes X1, the one nearest to 0, Dantzig's X2, the most
    // negative; both reach Fmax = 9 at X1 = 3, X2 = 1 in two pivots.
    {"rule_usual_maximum", kTwoRulesProblem, MethodOutcome::kSolved, 7},
    {"rule_dantzig_maximum", kTwoRulesProblem, MethodOutcome::kSolved, 7, KeyRule::kDantzig},
};
// clang-format on

class GoldenReportTest : public ::testing::TestWithParam<GoldenCase> {
 protected:
  ScopedReportDir dir_;
  ReportFile report_;
};

TEST_P(GoldenReportTest, ReportIsByteForByteTheGoldenOne) {
  const GoldenCase& golden = GetParam();
  const std::string expected = ReadFileBytes(std::string(GOLDEN_DIR) + "/" + golden.golden + ".lst");
  ASSERT_FALSE(expected.empty()) << "missing golden file " << golden.golden;
  report_.CreateReport();
  ProblemState state = EnteredProblem(golden.problem);
  ListingReport listing(report_);
  EXPECT_EQ(SolveEnteredProblem(state, listing, {}, golden.rule), golden.outcome);
  EXPECT_EQ(FirstDifference(expected, ReadReport()), "");
  // The answer shown at the end is the report's last lines, in UTF-8.
  std::string answer = Cp866LinesToUtf8(expected);
  std::size_t start = answer.size();
  for (int line = 0; line <= golden.answer_lines && start > 0; ++line) start = answer.rfind('\n', start - 1);
  answer.erase(0, start == std::string::npos ? 0 : start + 1);
  EXPECT_EQ(report_.outcome().Utf8(), answer);
}

// The round trip: the problem typed, kept as FileOut.lp, and read back from it is the same problem, and
// solving it gives the same report.
TEST_P(GoldenReportTest, ReadFromItsProblemFileGivesTheSameReport) {
  const GoldenCase& golden = GetParam();
  const std::string expected = ReadFileBytes(std::string(GOLDEN_DIR) + "/" + golden.golden + ".lst");
  const TypedProblem typed = ParseProblem(golden.problem);
  WriteProblemFile("FileOut.lp", typed);
  const TypedProblem read = ReadProblemFile({"FileOut.lp", ProblemFormat::kLp, {}});
  EXPECT_EQ(read, typed) << ReadFileBytes("FileOut.lp");
  report_.CreateReport();
  ProblemState state = EnteredProblem(read);
  ListingReport listing(report_);
  EXPECT_EQ(SolveEnteredProblem(state, listing, {}, golden.rule), golden.outcome);
  EXPECT_EQ(FirstDifference(expected, ReadReport()), "");
}

// The page told the same events first changes no byte of the listing.
TEST_P(GoldenReportTest, TheListingIsTheSameWithThePageBeside) {
  const GoldenCase& golden = GetParam();
  const std::string expected = ReadFileBytes(std::string(GOLDEN_DIR) + "/" + golden.golden + ".lst");
  report_.CreateReport();
  const TypedProblem typed = ParseProblem(golden.problem);
  ProblemState state;
  LoadTypedProblem(typed, state);
  PageReport page("FileOut.html");
  page.Begin(typed);
  ListingReport listing(report_);
  ReportPair reports(page, listing);
  EXPECT_EQ(SolveEnteredProblem(state, reports, {}, golden.rule), golden.outcome);
  EXPECT_EQ(FirstDifference(expected, ReadReport()), "");
}

INSTANTIATE_TEST_SUITE_P(EveryEnd, GoldenReportTest, ::testing::ValuesIn(kGoldenCases));

// Fractions typed in the dialogue have no finite decimal; FileOut.lp holds them with 17 digits, which read
// back as the fractions typed, so that the problem file gives the typed problem and its report.
TEST(FractionRoundTripTest, AProblemTypedWithFractionsGivesTheSameReportFromItsProblemFile) {
  ScopedReportDir dir;
  const auto q = [](long numerator, long denominator) { return Real(mpq_class(numerator, denominator)); };
  for (const bool integer : {false, true}) {
    TypedProblem typed;
    typed.rows = 2;
    typed.variables = 2;
    typed.integer = integer;
    typed.objective[1] = q(1, 3);
    typed.objective[2] = q(2, 7);
    typed.row[1].coefficients[1] = q(1, 3);
    typed.row[1].coefficients[2] = 1;
    typed.row[1].free_term = q(5, 3);
    typed.row[2].coefficients[1] = q(-2, 7);
    typed.row[2].coefficients[2] = q(37036, 3);
    typed.row[2].free_term = q(40000, 9);
    const auto report_of = [](const TypedProblem& problem) {
      ReportFile report;
      report.CreateReport();
      ProblemState state = EnteredProblem(problem);
      ListingReport listing(report);
      SolveEnteredProblem(state, listing, {}, KeyRule::kUsual);
      return ReadReport();
    };
    const std::string expected = report_of(typed);
    WriteProblemFile("FileOut.lp", typed);
    const TypedProblem read = ReadProblemFile({"FileOut.lp", ProblemFormat::kLp, {}});
    EXPECT_EQ(read, typed) << ReadFileBytes("FileOut.lp");
    EXPECT_EQ(FirstDifference(expected, report_of(read)), "") << integer;
  }
}

// The first key line of the report for a rule.
std::string FirstKeyLine(const char* problem, KeyRule rule) {
  ReportFile report;
  report.CreateReport();
  ProblemState state = EnteredProblem(problem);
  ListingReport listing(report);
  SolveEnteredProblem(state, listing, {}, rule);
  const std::string text = Cp866LinesToUtf8(ReadReport());
  const std::size_t start = text.find("Ключевой столбец");
  return start == std::string::npos ? "" : text.substr(start, text.find('\n', start) - start);
}

TEST(KeyRuleTest, TheRulesTakeDifferentFirstKeyColumnsWhereTheyDiffer) {
  ScopedReportDir dir;
  EXPECT_EQ(FirstKeyLine(kTwoRulesProblem, KeyRule::kUsual), "Ключевой столбец: 1  Ключевая строка: 1  ");
  EXPECT_EQ(FirstKeyLine(kTwoRulesProblem, KeyRule::kDantzig), "Ключевой столбец: 2  Ключевая строка: 2  ");
  // A minimum: index values 1, 4 and 4; the usual rule takes the last of the greatest, Dantzig's the first.
  EXPECT_EQ(FirstKeyLine("min: -1 -4 -4; 1 1 1 <= 3; 0 2 1 <= 5", KeyRule::kUsual),
            "Ключевой столбец: 3  Ключевая строка: 1  ");
  EXPECT_EQ(FirstKeyLine("min: -1 -4 -4; 1 1 1 <= 3; 0 2 1 <= 5", KeyRule::kDantzig),
            "Ключевой столбец: 2  Ключевая строка: 2  ");
}

}  // namespace
