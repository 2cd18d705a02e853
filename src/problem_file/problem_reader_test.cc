// Problem files read: the numbers as written, the three formats, and the rules of the method with their
// messages.

#include "problem_file/problem_reader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "testing/report_dir.h"

namespace {

Real Exact(const char* decimal) {
  return *RealFromDecimal(decimal);
}

void WriteFile(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

TypedProblem ReadText(const std::string& text, ProblemFormat format, const std::string& data = "") {
  const char* name = format == ProblemFormat::kLp         ? "p.lp"
                     : format == ProblemFormat::kMathProg ? "p.mod"
                                                          : "p.mps";
  WriteFile(name, text);
  ProblemSource source{name, format, {}};
  if (!data.empty()) {
    WriteFile("p.dat", data);
    source.data_paths = {"p.dat"};
  }
  return ReadProblemFile(source);
}

class ProblemFileTest : public ::testing::Test {
 protected:
  ScopedReportDir dir_;
};

// The file's numbers are the decimals written, exactly, as if typed.
TEST_F(ProblemFileTest, NumbersAreTheDecimalsOfTheFile) {
  const TypedProblem p =
      ReadText("Minimize\n obj: 0.1 x + 0.7 y\nSubject To\n c1: 1e-3 x + 12345.678 y >= 0.3\nEnd\n",
               ProblemFormat::kLp);
  EXPECT_EQ(p.objective[1].exact(), mpq_class(1, 10));
  EXPECT_EQ(p.objective[2].exact(), mpq_class(7, 10));
  EXPECT_EQ(p.row[1].coefficients[1].exact(), mpq_class(1, 1000));
  EXPECT_EQ(p.row[1].coefficients[2].exact(), Exact("12345.678").exact());
  EXPECT_EQ(p.row[1].free_term.exact(), mpq_class(3, 10));
}

TEST_F(ProblemFileTest, FreeMpsWithARangedRowAndBounds) {
  // Row LIM is 1 <= x + y <= 5; x has the upper bound 3; the objective is minimised; the free row NOTE
  // bounds nothing.
  const TypedProblem p = ReadText(
      "NAME demo\nROWS\n N COST\n G LIM\n N NOTE\n L CAP\nCOLUMNS\n x COST 2 LIM 1\n x CAP 1 NOTE 5\n"
      " y COST 3 LIM 1\n"
      "RHS\n RHS LIM 1 CAP 4\nRANGES\n RNG LIM 4\nBOUNDS\n UP BND x 3\nENDATA\n",
      ProblemFormat::kMps);
  EXPECT_FALSE(p.maximum);
  EXPECT_FALSE(p.integer);
  ASSERT_EQ(p.variables, 2);
  ASSERT_EQ(p.rows, 4);
  EXPECT_EQ(p.objective[1], 2);
  EXPECT_EQ(p.objective[2], 3);
  const struct {
    RelationSign sign;
    double x, y, free_term;
  } rows[] = {{RelationSign::kGreaterEqual, 1, 1, 1},
              {RelationSign::kLessEqual, 1, 1, 5},
              {RelationSign::kLessEqual, 1, 0, 4},
              {RelationSign::kLessEqual, 1, 0, 3}};
  for (int i = 1; i <= 4; ++i) {
    EXPECT_EQ(p.row[i].sign, rows[i - 1].sign) << i;
    EXPECT_EQ(p.row[i].coefficients[1], rows[i - 1].x) << i;
    EXPECT_EQ(p.row[i].coefficients[2], rows[i - 1].y) << i;
    EXPECT_EQ(p.row[i].free_term, rows[i - 1].free_term) << i;
  }
}

TEST_F(ProblemFileTest, MathProgWithADataFileAndBinaryVariables) {
  const std::string model =
      "set I; param v{I}; param w{I};\n"
      "var x{I} binary;\n"
      "maximize value: sum{i in I} v[i] * x[i];\n"
      "s.t. weight: sum{i in I} w[i] * x[i] <= 5.5;\n"
      "end;\n";
  const TypedProblem p = ReadText(model, ProblemFormat::kMathProg,
                                  "data;\nset I := a b;\nparam v := a 3 b 0.1;\nparam w := a 2 b 4;\nend;\n");
  EXPECT_TRUE(p.maximum);
  EXPECT_TRUE(p.integer);
  ASSERT_EQ(p.variables, 2);
  ASSERT_EQ(p.rows, 3);  // the weight row, then x[a] <= 1 and x[b] <= 1
  EXPECT_EQ(p.objective[2].exact(), mpq_class(1, 10));
  EXPECT_EQ(p.row[1].free_term.exact(), mpq_class(11, 2));
  for (int i = 2; i <= 3; ++i) {
    EXPECT_EQ(p.row[i].coefficients[i - 1], 1);
    EXPECT_EQ(p.row[i].coefficients[4 - i], 0);
    EXPECT_EQ(p.row[i].free_term, 1);
  }
}

std::string Message(const std::string& text, ProblemFormat format) {
  try {
    ReadText(text, format);
  } catch (const ProblemFileError& error) {
    return error.what();
  }
  return "read without error";
}

std::string LpRows(int count) {
  std::string rows;
  for (int i = 1; i <= count; ++i)
    rows += " c" + std::to_string(i) + ": x + y <= " + std::to_string(i) + "\n";
  return rows;
}

// Rows c1 ... of x + y <= 4 in free MPS, without ENDATA.
std::string MpsRows(int count) {
  std::string rows = "NAME\nROWS\n N obj\n", x = " x obj 1\n", y = " y obj 1\n", rhs = "RHS\n";
  for (int i = 1; i <= count; ++i) {
    const std::string c = "c" + std::to_string(i);
    rows += " L " + c + "\n";
    x += " x " + c + " 1\n";
    y += " y " + c + " 1\n";
    rhs += " R " + c + " 4\n";
  }
  return rows + "COLUMNS\n" + x + y + rhs;
}

TEST_F(ProblemFileTest, WhatTheMethodDoesNotTakeIsRefusedWithTheRuleAndItsLine) {
  const struct {
    const char* what;
    std::string text;
    ProblemFormat format;
    const char* message;
  } cases[] = {
      {"ten rows", "Maximize\n obj: x + y\nSubject To\n" + LpRows(10) + "End\n", ProblemFormat::kLp,
       "p.lp:13: more than 9 rows: row c10 would be row 10, and the method takes at most 9 (an upper bound "
       "of a "
       "variable is a row of its own, a ranged row two)"},
      {"an upper bound that does not fit",
       "Maximize\n obj: x + y\nSubject To\n" + LpRows(9) + "Bounds\n y <= 4\nEnd\n", ProblemFormat::kLp,
       "p.lp:14: more than 9 rows: the upper bound y <= 4 would be row 10, and the method takes at most 9 "
       "(an "
       "upper bound of a variable is a row of its own, a ranged row two)"},
      {"ten variables",
       "Maximize\n obj: x1 + x2 + x3 + x4 + x5\n + x6 + x7 + x8 + x9 + x10\nSubject To\n c: x1 <= 1\nEnd\n",
       ProblemFormat::kLp, "p.lp:3: more than 9 variables (10): the method takes at most 9"},
      {"a free variable that does not fit",
       "Maximize\n obj: x1 + x2 + x3 + x4 + x5 + x6 + x7 + x8 + y\nSubject To\n c: x1 <= 1\nBounds\n"
       " y free\nEnd\n",
       ProblemFormat::kLp,
       "p.lp:6: the free variable y takes two columns, y' and y'': 10 variables in all, and the method takes "
       "at most 9"},
      {"an integer variable with a bound that is not whole",
       "Maximize\n obj: x\nSubject To\n c: x <= 5\nBounds\n x >= 0.5\nGeneral\n x\nEnd\n", ProblemFormat::kLp,
       "p.lp:6: the integer variable x has the bound 0.5, which is not whole: its rewrite would not be "
       "integer"},
      {"a mixed-integer model", "Maximize\n obj: x + y\nSubject To\n c: x + y <= 1\nGeneral\n y\nEnd\n",
       ProblemFormat::kLp,
       "p.lp:2: a mixed-integer problem: y is integer, x is not; the cutting method needs every variable "
       "integer, or none (--method bb takes it)"},
      {"a syntax error", "Maximize\n obj: x + y\nSubject To\n c: x + <= 1\nEnd\n", ProblemFormat::kLp,
       "p.lp:4: missing variable name"},
      {"a number beyond the range", "Maximize\n obj: x\nSubject To\n c: 1e39 x <= 1\nEnd\n",
       ProblemFormat::kLp,
       "p.lp:4: the number 1e+39 of c is beyond the range of the method (magnitudes up to 1.7E38)"},
      {"a binary variable whose row does not fit",
       "Maximize\n obj: x + y\nSubject To\n" + LpRows(9) + "Binary\n x\nGeneral\n y\nEnd\n",
       ProblemFormat::kLp,
       "p.lp:2: more than 9 rows: the upper bound x <= 1 would be row 10, and the method takes at most 9 (an "
       "upper bound of a variable is a row of its own, a ranged row two)"},
      {"a ranged row that does not fit", MpsRows(9) + "RANGES\n RNG c9 2\nENDATA\n", ProblemFormat::kMps,
       "p.mps:12: more than 9 rows: row c9 would be row 10, and the method takes at most 9 (an upper bound "
       "of "
       "a variable is a row of its own, a ranged row two)"},
      {"an MPS syntax error", "NAME\nROWS\n N obj\n L c\nCOLUMNS\n x obj\nENDATA\n", ProblemFormat::kMps,
       "p.mps:6: missing numeric value in field 4"},
      {"a mixed-integer MathProg model",
       "var x >= 0;\nvar y >= 0, integer;\nmaximize f: x + y;\n"
       "s.t. c: x + y <= 1;\nend;\n",
       ProblemFormat::kMathProg,
       "p.mod:1: a mixed-integer problem: y is integer, x is not; the cutting method needs every variable "
       "integer, or none (--method bb takes it)"},
      {"a mixed-integer MPS file of several of each",
       "NAME\nROWS\n N obj\n L c\nCOLUMNS\n a obj 1 c 1\n M1 'MARKER' 'INTORG'\n b obj 1 c 1\n c obj 1 c 1\n"
       " M2 'MARKER' 'INTEND'\n d obj 1 c 1\nRHS\n R c 4\nENDATA\n",
       ProblemFormat::kMps,
       "p.mps:6: a mixed-integer problem: b, c are integer, a, d are not; the cutting method needs every "
       "variable integer, or none (--method bb takes it)"},
      {"ten MathProg rows, at the constraint's declaration",
       "var x{1..2} >= 0;\nmaximize f: x[1] + x[2];\n\ns.t. c{i in 1..10}: x[1] + x[2] <= i;\nend;\n",
       ProblemFormat::kMathProg,
       "p.mod:4: more than 9 rows: row c[10] would be row 10, and the method takes at most 9 (an upper bound "
       "of a variable is a row of its own, a ranged row two)"},
      {"a MathProg error", "var x >= 0;\nmaximize f: 2 * y;\nend;\n", ProblemFormat::kMathProg,
       "p.mod:2: y not defined"},
  };
  for (const auto& c : cases) EXPECT_EQ(Message(c.text, c.format), c.message) << c.what;
}

// The textbook's rewrites into x >= 0: a free variable as two columns, a lower bound as a shift, a
// variable without a lower bound as u - x', a fixed one substituted, the objective's constant and the
// shifts' share of it carried beside F; the rows' free terms take the shifts.
TEST_F(ProblemFileTest, VariablesAreRewrittenIntoTheMethodsForm) {
  const TypedProblem p = ReadText(
      "var x >= 1, <= 4; var y; var z = 2; var w <= 3;\n"
      "minimize f: 3 * x - y + 2 * z + w + 5;\n"
      "s.t. c1: x + y + z + w <= 10;\n"
      "s.t. c2: x - y >= -2;\n"
      "end;\n",
      ProblemFormat::kMathProg);
  ASSERT_EQ(p.variables, 4);  // x', y', y'', w'
  ASSERT_EQ(p.rows, 3);       // c1, c2, x' <= 3
  ASSERT_EQ(p.file_variables.size(), 4u);
  const struct {
    const char* name;
    int shift, column, negative;
  } variables[] = {{"x", 1, 1, 0}, {"y", 0, 2, 3}, {"z", 2, 0, 0}, {"w", 3, 0, 4}};
  for (std::size_t k = 0; k < 4; ++k) {
    EXPECT_EQ(p.file_variables[k].name, variables[k].name);
    EXPECT_EQ(p.file_variables[k].shift, variables[k].shift) << variables[k].name;
    EXPECT_EQ(p.file_variables[k].column, variables[k].column) << variables[k].name;
    EXPECT_EQ(p.file_variables[k].negative, variables[k].negative) << variables[k].name;
  }
  // 3x - y + 2z + w + 5 = 3x' - y' + y'' - w' + (3 + 4 + 3 + 5).
  EXPECT_EQ(p.objective_constant, 15);
  const int objective[] = {3, -1, 1, -1};
  for (int j = 1; j <= 4; ++j) EXPECT_EQ(p.objective[j], objective[j - 1]) << j;
  // c1: x' + y' - y'' - w' <= 10 - 1 - 2 - 3; c2: x' - y' + y'' >= -2 - 1; x' <= 4 - 1.
  const int rows[][5] = {{1, 1, -1, -1, 4}, {1, -1, 1, 0, -3}, {1, 0, 0, 0, 3}};
  for (int i = 1; i <= 3; ++i) {
    for (int j = 1; j <= 4; ++j) EXPECT_EQ(p.row[i].coefficients[j], rows[i - 1][j - 1]) << i << " " << j;
    EXPECT_EQ(p.row[i].free_term, rows[i - 1][4]) << i;
  }
  EXPECT_EQ(p.row_name[3], "верхняя граница x");
  // The fixed z keeps its coefficient in c1 for the check in the file's variables; c2 has none.
  EXPECT_EQ(p.file_variables[2].fixed_coefficients, (std::vector<Real>{Real(), Real(1)}));
  EXPECT_TRUE(p.file_variables[0].fixed_coefficients.empty());
  // Without a rewrite the columns are the file's variables, and nothing is carried beside F.
  const TypedProblem plain = ReadText(MpsRows(1) + "ENDATA\n", ProblemFormat::kMps);
  EXPECT_TRUE(plain.file_variables.empty());
  EXPECT_EQ(plain.objective_constant, 0);
  EXPECT_EQ(plain.variable_name[2], "y");
}

// A UTF-8 byte order mark, as editors on other systems write it, is skipped; the lines keep their numbers.
TEST_F(ProblemFileTest, AByteOrderMarkIsSkipped) {
  const std::string lp = "Maximize\n obj: 3 x - y\nSubject To\n c: x + y <= 4\nEnd\n";
  const TypedProblem plain = ReadText(lp, ProblemFormat::kLp);
  EXPECT_EQ(ReadText("\xEF\xBB\xBF" + lp, ProblemFormat::kLp), plain);
  EXPECT_EQ(Message("\xEF\xBB\xBFMaximize\n obj: x\nSubject To\n c: x + <= 1\nEnd\n", ProblemFormat::kLp),
            "p.lp:4: missing variable name");
  EXPECT_EQ(
      ReadText("\xEF\xBB\xBFvar x >= 0;\nmaximize f: x;\ns.t. c: x <= 2;\nend;\n", ProblemFormat::kMathProg)
          .row[1]
          .free_term,
      2);
}

// A fixed MPS file, with blanks in its names and no name of the right-hand side: read as free MPS it fails,
// so it is read as fixed MPS, and says so; --format names either reader alone.
TEST_F(ProblemFileTest, FixedMpsIsReadWhenFreeMpsFails) {
  const std::string fixed =
      "NAME          FIXED\n"
      "ROWS\n"
      " N  COST\n"
      " L  LIM 1\n"
      " G  LIM 2\n"
      "COLUMNS\n"
      "    X ONE     COST                -1   LIM 1                1\n"
      "    X ONE     LIM 2                1\n"
      "    Y TWO     COST              -2.5   LIM 1                1\n"
      "RHS\n"
      "              LIM 1                4   LIM 2              0.5\n"
      "ENDATA\n";
  const TypedProblem p = ReadText(fixed, ProblemFormat::kMps);
  EXPECT_EQ(p.read_as, "fixed MPS");
  ASSERT_EQ(p.variables, 2);
  ASSERT_EQ(p.rows, 2);
  EXPECT_EQ(p.objective[2].exact(), mpq_class(-5, 2));
  EXPECT_EQ(p.row[1].coefficients[2], 1);
  EXPECT_EQ(p.row[2].sign, RelationSign::kGreaterEqual);
  EXPECT_EQ(p.row[2].coefficients[2], 0);
  EXPECT_EQ(p.row[2].free_term.exact(), mpq_class(1, 2));
  EXPECT_EQ(ReadText(fixed, ProblemFormat::kFixedMps), p);
  EXPECT_EQ(Message(fixed, ProblemFormat::kFreeMps), "p.mps:4: field 3 must be blank");
  EXPECT_EQ(ReadText(MpsRows(1) + "ENDATA\n", ProblemFormat::kMps).read_as, "");
}

TEST_F(ProblemFileTest, AFileThatCannotBeOpenedIsRefusedWithTheSystemsReason) {
  const auto message = [](const ProblemSource& source) -> std::string {
    try {
      ReadProblemFile(source);
    } catch (const ProblemFileError& error) {
      return error.what();
    }
    return "read without error";
  };
  WriteFile("p.mod", "var x >= 0;\nmaximize f: x;\ns.t. c: x <= 1;\nend;\n");
  EXPECT_EQ(message({"missing.lp", ProblemFormat::kLp, {}}), "missing.lp: No such file or directory");
  EXPECT_EQ(message({".", ProblemFormat::kLp, {}}), ".: Is a directory");
  EXPECT_EQ(message({"p.mod", ProblemFormat::kMathProg, {"missing.dat"}}),
            "missing.dat: No such file or directory");
}

// For branch and bound a mixed-integer problem is taken: the integer wish, with the continuous variables
// marked; the problem written back lists only the integer ones under General.
TEST_F(ProblemFileTest, AMixedIntegerProblemIsTakenForBranchAndBound) {
  WriteFile("p.lp", "Maximize\n obj: x + y + z\nSubject To\n c: x + y + z <= 1\nGeneral\n y\nEnd\n");
  const TypedProblem p = ReadProblemFile({"p.lp", ProblemFormat::kLp, {}, true});
  EXPECT_TRUE(p.integer);
  EXPECT_TRUE(p.continuous[1]);
  EXPECT_FALSE(p.continuous[2]);
  EXPECT_TRUE(p.continuous[3]);
  WriteFile("q.mod", "var x >= 0;\nvar y >= 0, integer;\nmaximize f: x + y;\ns.t. c: x + y <= 1;\nend;\n");
  const TypedProblem q = ReadProblemFile({"q.mod", ProblemFormat::kMathProg, {}, true});
  EXPECT_TRUE(q.integer);
  EXPECT_TRUE(q.continuous[1]);
  EXPECT_FALSE(q.continuous[2]);
  // A rewritten variable's columns keep its kind: the free continuous w takes two continuous columns.
  WriteFile("w.lp", "Maximize\n obj: w + y\nSubject To\n c: w + y <= 1\nBounds\n w free\nGeneral\n y\nEnd\n");
  const TypedProblem w = ReadProblemFile({"w.lp", ProblemFormat::kLp, {}, true});
  ASSERT_EQ(w.variables, 3);
  EXPECT_TRUE(w.continuous[1] && w.continuous[2]);
  EXPECT_FALSE(w.continuous[3]);
  // A linear problem stays linear, and a whole-integer one has no continuous variable.
  WriteFile("r.lp", "Maximize\n obj: x + y\nSubject To\n c: x + y <= 1\nEnd\n");
  const TypedProblem r = ReadProblemFile({"r.lp", ProblemFormat::kLp, {}, true});
  EXPECT_FALSE(r.integer);
  EXPECT_FALSE(r.continuous[1]);
}

}  // namespace
