#pragma once

#include <span>

#include "model/integer_method.h"
#include "model/method_events.h"
#include "model/problem_state.h"
#include "model/search_tree.h"

// Branch and bound from an optimal table whose integer variables are not all whole: the table is node 1;
// the open node with the best F is split on its basic integer variable with the largest fractional part,
// each child being its parent's optimal table with one bound row, hooked up as a cutting row and solved by
// the simplex passes. The search keeps every open node's table.

// How a node's LP ended.
enum class NodeLp {
  kOptimal,     // an optimum with every artificial variable at 0
  kInfeasible,  // the bound row leaves no point (or no key row was found)
  kStepLimit,   // the pass counter wrapped
};

// The simplex passes for a node: from the next table in `state` (the first pass copies it) to an end, every
// table told to the reports as usual.
class NodeSolver {
 public:
  virtual ~NodeSolver() = default;
  virtual NodeLp Solve(ProblemState& state) = 0;
};

// The row of the branch variable: among the rows whose basic variable is an integer X_j with a fractional
// free term, the largest fractional part, the last of equals; 0 when there is none.
int ChooseBranchRow(const ProblemState& state, const IntegerVariables& integer = kAllInteger);

// The search from the optimal table in `state`, over at most `node_limit` LPs. `cut_surpluses` names the
// surplus columns of the cutting rows in the table, which may be taken out when a node needs room. At the
// end `state` holds the best node's table (when there is one) and the tree has been told to `events`,
// followed by the result block.
SearchEnd RunBranchAndBound(ProblemState& state, MethodEvents& events, NodeSolver& solver, bool after_cuts,
                            std::span<const VarName> cut_surpluses,
                            const IntegerVariables& integer = kAllInteger, int node_limit = kNodeLimit);
