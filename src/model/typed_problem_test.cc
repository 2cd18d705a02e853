/*
 * Checks the reading of relation signs, the loading of a problem into the state and the equality
 * of problems. One small problem with two rows serves the last two: loading must leave its numbers
 * unscaled and its signs unturned, and equality is tested by altering a single field at a time.
 */
#include "model/typed_problem.h"

#include <gtest/gtest.h>

namespace {

TEST(TypedProblem, SignsReadBackOnlyFromTheirExactText) {
  for (RelationSign sign : {RelationSign::kLessEqual, RelationSign::kGreaterEqual, RelationSign::kEqual}) {
    EXPECT_EQ(SignFromText(SignText(sign)), sign);
  }
  // Near misses, including texts with a space before or after the sign, must be refused: nothing
  // is trimmed or reordered.
  for (const char* text : {"", "<", "=<", "==", " <=", "<= ", "=>"}) EXPECT_FALSE(SignFromText(text)) << text;
}

// minimise 2 X1 - X2 subject to X1 + 0.1 X2 >= -4 and 3 X1 = 5, integer.
TypedProblem TwoRows() {
  // What is not set keeps its default, so X2 has the coefficient 0 in row 2.
  TypedProblem problem;
  problem.rows = 2;
  problem.variables = 2;
  problem.maximum = false;
  problem.integer = true;
  problem.row[1].coefficients[1] = 1.0;
  problem.row[1].coefficients[2] = 0.1;
  problem.row[1].sign = RelationSign::kGreaterEqual;
  problem.row[1].free_term = -4.0;
  problem.row[2].coefficients[1] = 3.0;
  problem.row[2].sign = RelationSign::kEqual;
  problem.row[2].free_term = 5.0;
  problem.objective[1] = 2.0;
  problem.objective[2] = -1.0;
  return problem;
}

TEST(TypedProblem, LoadingFillsTheStateAsTypedWithTheCountersOfTheColumnBuilding) {
  ProblemState state;
  LoadTypedProblem(TwoRows(), state);
  EXPECT_EQ(state.NRows, 2);
  EXPECT_EQ(state.NCols, 2);
  EXPECT_EQ(state.NOrig, 2);
  // With two typed variables the slack numbers go on from 3, while the artificial ones start at 1.
  EXPECT_EQ(state.NextSlackNo, 3);
  EXPECT_EQ(state.NextArtNo, 1);
  // 2 stands for a minimum, 1 for a maximum.
  EXPECT_EQ(state.Kind, 2);
  EXPECT_EQ(state.IntAnswer, VarName("Y"));
  EXPECT_EQ(state.TabNext[1][2], Real(mpq_class(1, 10)));  // exactly as typed, not yet scaled
  EXPECT_EQ(state.TabNext[2][1], 3.0);
  EXPECT_EQ(state.TabNext[2][2], 0.0);
  EXPECT_EQ(state.RowSign[1], VarName(">="));
  EXPECT_EQ(state.RowSign[2], VarName("="));
  EXPECT_EQ(state.RowAux[1], -4.0);  // not yet turned round
  EXPECT_EQ(state.C(1), 2.0);
  EXPECT_EQ(state.C(2), -1.0);
}

TEST(TypedProblem, ProblemsEqualByWhatWasTypedOnly) {
  const TypedProblem problem = TwoRows();
  TypedProblem other = problem;
  EXPECT_EQ(other, problem);
  other.row[3].free_term = 7.0;  // beyond the typed rows
  EXPECT_EQ(other, problem);
  // The unary plus turns each lambda into a plain function pointer, which gives the list one
  // element type.
  for (auto change : {+[](TypedProblem& p) { p.maximum = true; }, +[](TypedProblem& p) { p.integer = false; },
                      +[](TypedProblem& p) { p.row[2].sign = RelationSign::kLessEqual; },
                      +[](TypedProblem& p) { p.row[1].coefficients[2] = 0.2; },
                      +[](TypedProblem& p) { p.objective[2] = 1.0; }, +[](TypedProblem& p) { p.rows = 1; }}) {
    // A fresh copy each time, so that every change must break equality by itself.
    TypedProblem changed = problem;
    change(changed);
    EXPECT_FALSE(changed == problem);
  }
}

}  // namespace
