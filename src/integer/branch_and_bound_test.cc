#include "integer/branch_and_bound.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Tells what the search does, in a few words per event.
class SearchLog final : public MethodEvents {
 public:
  void CutRowRemoved(const ProblemState&, const VarName& surplus) override {
    said.push_back("removed " + std::string(surplus.view()));
  }
  void NodeStart(const SearchNode& node) override { said.push_back("node " + std::to_string(node.number)); }
  void SearchResult(const SearchTree& tree) override {
    said.push_back("end " + std::to_string(static_cast<int>(tree.end)) + " after " +
                   std::to_string(tree.solved));
  }
  void FinalResult(const ProblemState&) override { said.push_back("result"); }
  std::vector<std::string> said;
};

// A node's passes, which a table without room never reaches.
class NoPasses final : public NodeSolver {
 public:
  NodeLp Solve(ProblemState&) override {
    ++calls;
    return NodeLp::kInfeasible;
  }
  int calls = 0;
};

// An optimal table of one row, X1 = 5/2, and `columns` columns: X1, then the surplus columns of cutting
// rows that are not basic, then slacks.
ProblemState FullOptimum(int columns) {
  ProblemState state;
  state.Kind = 1, state.OrigKind = 0;
  state.NRows = 1;
  state.NCols = static_cast<std::int16_t>(columns);
  state.NextSlackNo = static_cast<std::int16_t>(columns + 1);
  state.BasisName[1] = "X1";
  state.B[1] = 2.5;
  state.ColName[1] = "X1";
  state.Tab[1][1] = 1.0;
  for (int j = 2; j <= columns; ++j) {
    state.ColName[j] = "x" + std::to_string(j);
    state.Tab[1][j] = 0.5;
  }
  state.FVal = 2.5;
  return state;
}

TEST(ChooseBranchRowTest, TheLargestFractionalPartOfAnIntegerVariableTheLastOfEquals) {
  const struct {
    const char* names[3];
    double free_terms[3];
    int row;
  } kCases[] = {
      {{"X1", "X2", "x3"}, {1.5, 2.25, 0.75}, 1},  // a slack is never branched on
      {{"X1", "X2", "X3"}, {1.5, 2.5, 3}, 2},     {{"X1", "X2", "X3"}, {1.25, 0.75, 3}, 2},
      {{"X1", "x4", "y1"}, {2, 0.5, 0.5}, 0},     {{"X2", "X1", "X3"}, {0.4, 0.4, 0.1}, 2},
  };
  for (const auto& c : kCases) {
    ProblemState state;
    state.NRows = 3;
    for (int i = 1; i <= 3; ++i) {
      state.BasisName[i] = c.names[i - 1];
      state.B[i] = c.free_terms[i - 1];
    }
    EXPECT_EQ(ChooseBranchRow(state), c.row) << c.free_terms[0];
  }
  ProblemState state;
  state.NRows = 2;
  state.BasisName[1] = "X1", state.B[1] = 0.5;
  state.BasisName[2] = "X2", state.B[2] = 0.25;
  IntegerVariables only_x2{};
  only_x2[2] = true;
  EXPECT_EQ(ChooseBranchRow(state, only_x2), 2);
}

}  // namespace

// A table with no room for a bound row whose cutting rows all bind: the search stops at node 1, before any
// node's LP, and says so without an answer.
TEST(RunBranchAndBoundTest, ATableWithoutRoomStopsTheSearchAtItsFirstNode) {
  ProblemState state = FullOptimum(29);
  const std::vector<VarName> cuts = {"x2", "x3"};
  SearchLog log;
  NoPasses passes;
  EXPECT_EQ(RunBranchAndBound(state, log, passes, true, cuts), SearchEnd::kNodeLimit);
  EXPECT_EQ(passes.calls, 0);
  EXPECT_EQ(log.said, std::vector<std::string>({"end 2 after 1"}));
}

// A cutting row whose surplus is basic goes with its column, and the bound row then fits.
TEST(RunBranchAndBoundTest, ACuttingRowWithABasicSurplusMakesRoom) {
  ProblemState state = FullOptimum(29);
  state.NRows = 2;
  state.BasisName[2] = "x29";
  state.B[2] = 1.0;
  state.Tab[1][29] = 0.0;
  state.Tab[2][29] = 1.0;
  const std::vector<VarName> cuts = {"x2", "x29"};
  SearchLog log;
  NoPasses passes;
  EXPECT_EQ(RunBranchAndBound(state, log, passes, true, cuts), SearchEnd::kNoIntegerPoint);
  EXPECT_EQ(passes.calls, 2);
  EXPECT_EQ(log.said, std::vector<std::string>({"removed x29", "node 2", "node 3", "end 1 after 3"}));
}
