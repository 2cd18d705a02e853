// The node tables the page keeps for the path to the answer: an open node's, the record's and the node
// solved last, each let go once it can no longer lie on the path.

#include "page/node_tables.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Solves node `number` (a child of `parent`) to a table marked by its number, ending as `status`.
void Solve(NodeTables& kept, int number, int parent, NodeStatus status) {
  SearchNode node;
  node.number = number;
  node.parent = parent;
  kept.Start(node);
  const auto state = std::make_unique<ProblemState>();
  state->Iter = static_cast<std::int16_t>(number);
  kept.Solved(*state);
  node.status = status;
  kept.Ended(node);
}

bool Keeps(const NodeTables& kept, int number) {
  const ProblemState* table = kept.Of(number);
  return table != nullptr && table->Iter == number;
}

TEST(NodeTables, KeepsWhatMayLieOnThePathAndLetsTheRestGo) {
  NodeTables kept;
  Solve(kept, 2, 1, NodeStatus::kOpen);
  Solve(kept, 3, 1, NodeStatus::kInfeasible);
  EXPECT_TRUE(Keeps(kept, 2));
  EXPECT_TRUE(Keeps(kept, 3)) << "the node solved last";
  // Node 2 is branched: a child that closes, and one that is the record.
  Solve(kept, 4, 2, NodeStatus::kNotBetter);
  EXPECT_FALSE(Keeps(kept, 3)) << "no longer the node solved last";
  Solve(kept, 5, 2, NodeStatus::kInteger);
  EXPECT_TRUE(Keeps(kept, 2) && Keeps(kept, 4) && Keeps(kept, 5));
  // Node 5's sibling 4 is let go once another node closes; node 2 stays, its child 5 the record.
  Solve(kept, 6, 1, NodeStatus::kOpen);
  Solve(kept, 7, 6, NodeStatus::kInfeasible);
  EXPECT_FALSE(Keeps(kept, 4));
  EXPECT_TRUE(Keeps(kept, 2) && Keeps(kept, 5) && Keeps(kept, 6) && Keeps(kept, 7));
  // A better record under node 6: the old one goes, and node 2 with it, both its children gone.
  Solve(kept, 8, 6, NodeStatus::kInteger);
  EXPECT_FALSE(Keeps(kept, 5));
  EXPECT_FALSE(Keeps(kept, 2));
  EXPECT_TRUE(Keeps(kept, 6) && Keeps(kept, 8));
  EXPECT_EQ(kept.current(), 0);
}

}  // namespace
