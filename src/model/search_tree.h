#pragma once

#include <vector>

#include "model/real.h"
#include "model/var_name.h"

// The tree of branch and bound, as the reports show it: one entry per node, in the order the nodes were
// made. Node 1 is the optimal table the method stood at when branching began; every other node is its
// parent's table with one bound row more.

// What became of a node.
enum class NodeStatus {
  kOpen,        // fractional and not branched (yet)
  kBranched,    // split into its two children
  kInteger,     // every integer variable whole: it was a record when it was found
  kNotBetter,   // its F is not better than the record's
  kInfeasible,  // its bound row leaves no point
};

struct SearchNode {
  int number = 0;
  int parent = 0;  // 0 for node 1
  int depth = 0;
  // The bound row of the node: `variable` <= `bound` when `at_most`, else >=; empty for node 1.
  VarName variable;
  bool at_most = false;
  Real bound;
  Real objective;  // F of the node's optimum, in the direction typed (none when infeasible)
  NodeStatus status = NodeStatus::kOpen;
  // At kNotBetter: the record it was compared with (its node and F), and whether F rounded to a whole
  // number towards the worse side (`rounded`) closed it where F itself is better than the record's.
  int record = 0;
  Real record_objective;
  bool by_rounding = false;
  Real rounded;
  // The variable and its fractional value that a branched node was split on.
  VarName branch_variable;
  Real branch_value;
};

// How the search ended.
enum class SearchEnd {
  kOptimum,         // every node closed, a record found: the record is the integer optimum
  kNoIntegerPoint,  // every node closed without a record
  kNodeLimit,       // stopped with nodes still open (node limit, no room for a bound row, step counter)
};

struct SearchTree {
  std::vector<SearchNode> nodes;  // node k at index k - 1
  int best = 0;                   // the record's node, 0 when none
  SearchEnd end = SearchEnd::kOptimum;
  int solved = 0;  // the LPs solved, node 1 included
  bool has_bound = false;
  Real bound;  // at kNodeLimit: the best F of the nodes left open

  const SearchNode& node(int number) const { return nodes[static_cast<std::size_t>(number - 1)]; }
  SearchNode& node(int number) { return nodes[static_cast<std::size_t>(number - 1)]; }
};
