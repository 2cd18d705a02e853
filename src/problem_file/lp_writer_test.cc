// The LP file the program writes, and that it reads back as the problem written.

#include "problem_file/lp_writer.h"

#include <gtest/gtest.h>

#include "problem_file/problem_reader.h"
#include "testing/report_dir.h"

namespace {

Real Exact(const char* decimal) {
  return *RealFromDecimal(decimal);
}

// The README's example: maximise 3 X1 - X2 subject to X1 + X2 <= 4 and 2 X1 + X2 <= 6.
TypedProblem Example() {
  // The signs, the direction and the names are left at their defaults, which the first test shows
  // to be <=, Maximize and the report's X1, R1.
  TypedProblem p;
  p.rows = 2;
  p.variables = 2;
  p.objective[1] = 3;
  p.objective[2] = -1;
  p.row[1].coefficients[1] = 1;
  p.row[1].coefficients[2] = 1;
  p.row[1].free_term = 4;
  p.row[2].coefficients[1] = 2;
  p.row[2].coefficients[2] = 1;
  p.row[2].free_term = 6;
  return p;
}

TEST(LpText, TheExampleWithTheReportsNames) {
  EXPECT_EQ(LpText(Example()),
            "\\ Written by simplex: solve it again with simplex FILE, check it with glpsol --lp FILE.\n"
            "Maximize\n"
            " obj: 3 X1 - X2\n"
            "Subject To\n"
            " R1: X1 + X2 <= 4\n"
            " R2: 2 X1 + X2 <= 6\n"
            "End\n");
}

TEST(LpText, ZeroCoefficientsStayAndAnIntegerProblemListsItsVariables) {
  TypedProblem p = Example();
  p.maximum = false;
  p.integer = true;
  // A zero is written as "0 X1" because its magnitude is not 1. Without the term, X2 would appear
  // first in the file and a reader would number it 1.
  p.objective[1] = 0;
  // A leading -1 becomes a bare minus sign before the name, with no blank and no digit: "-X1".
  p.row[1].coefficients[1] = -1;
  p.row[1].sign = RelationSign::kGreaterEqual;
  p.row[1].free_term = Exact("-0.5");
  p.row[2].coefficients[2] = 0;
  p.row[2].sign = RelationSign::kEqual;
  EXPECT_EQ(LpText(p),
            "\\ Written by simplex: solve it again with simplex FILE, check it with glpsol --lp FILE.\n"
            "Minimize\n"
            " obj: 0 X1 - X2\n"
            "Subject To\n"
            " R1: -X1 + X2 >= -0.5\n"
            " R2: 2 X1 + 0 X2 = 6\n"
            "General\n"
            " X1 X2\n"
            "End\n");
}

// A mixed-integer problem lists only its integer variables.
TEST(LpText, AContinuousVariableIsLeftOutOfGeneral) {
  TypedProblem p = Example();
  p.integer = true;
  // The flag counts only together with `integer`: without that, no General section is written at
  // all.
  p.continuous[1] = true;
  const std::string text = LpText(p);
  EXPECT_NE(text.find("General\n X2\nEnd\n"), std::string::npos) << text;
}

// A MathProg model's names as glpsol's --wlp writes them, the objective's own name, the report's names of
// the columns in a comment; a variable that is its column as it stands gets no comment of its own.
TEST(LpText, AFilesNamesAsGlpsolWritesThem) {
  TypedProblem p = Example();
  p.variable_name = {"", "make[bread]", "make[cake]"};
  p.row_name = {"", "limit[flour]", "limit[sugar ice]"};
  p.objective_name = "income";
  EXPECT_EQ(LpText(p),
            "\\ Written by simplex: solve it again with simplex FILE, check it with glpsol --lp FILE.\n"
            "\\ in the report's tables X1 = make(bread), X2 = make(cake)\n"
            "Maximize\n"
            " income: 3 make(bread) - make(cake)\n"
            "Subject To\n"
            " limit(flour): make(bread) + make(cake) <= 4\n"
            " limit(sugar_ice): 2 make(bread) + make(cake) <= 6\n"
            "End\n");
  // x >= 1 is x = 1 + X1; y stands as it is.
  p.variable_name = {"", "x'", "y"};
  p.file_variables = {{"x", Real(1), 1, 0}, {"y", Real(), 2, 0}};
  p.objective_constant = 3;
  const std::string rewritten = LpText(p);
  EXPECT_NE(rewritten.find("\\ x = 1 + X1\n\\ the objective's constant 3 is not in income\n"
                           "\\ in the report's tables X2 = y\n"),
            std::string::npos)
      << rewritten;
  EXPECT_EQ(rewritten.find("\\ y = y"), std::string::npos) << rewritten;
  // A name the format cannot take, or the objective's name that a row has, gives way to the report's.
  p.variable_name = {"", "2x", "y"};
  p.row_name = {"", "income", "r"};
  const std::string report_names = LpText(p);
  EXPECT_NE(report_names.find(" obj: 3 X1 - y\n"), std::string::npos) << report_names;
}

class ProblemFileTest : public ::testing::Test {
 protected:
  ScopedReportDir dir_;
};

// What the program writes reads back as the same problem.
TEST(LpFile, TheWrittenFileReadsBackAsTheSameProblem) {
  ScopedReportDir dir;
  TypedProblem integer = Example();
  integer.integer = true;
  integer.maximum = false;
  integer.row[1].sign = RelationSign::kGreaterEqual;
  integer.row[2].sign = RelationSign::kEqual;
  // A negative number with a fraction, and below a very small one, check that the decimals survive
  // the way through GLPK's doubles unchanged.
  integer.row[2].free_term = Exact("-12345.678");
  integer.objective[1] = 0;
  integer.objective[2] = Exact("0.000001");
  TypedProblem nine = Example();
  // Nine rows and nine variables are the most the method takes, so this problem fills the typed
  // arrays to their end.
  nine.rows = nine.variables = 9;
  for (int i = 1; i <= 9; ++i) {
    // The remainder less 5 runs from -5 to 5, so the coefficients are quarters from -1.25 to 1.25,
    // each an exact decimal. Row 1 alone holds 5 / 4 = 1.25 at j = 1, a zero at j = 3 (16 % 11 -
    // 5) and a 1, written without its digit, at j = 8 (31 % 11 - 5 = 4).
    for (int j = 1; j <= 9; ++j) nine.row[i].coefficients[j] = Real((i * 7 + j * 3) % 11 - 5) / Real(4.0);
    nine.row[i].free_term = Real(i) * Exact("0.1");
  }
  for (const TypedProblem& p : {Example(), integer, nine}) {
    // Each pass writes the same name, so the file must be replaced whole for the next problem to
    // read back right.
    WriteProblemFile("FileOut.lp", p);
    EXPECT_EQ(ReadProblemFile({"FileOut.lp", ProblemFormat::kLp, {}}), p) << LpText(p);
  }
}

}  // namespace
