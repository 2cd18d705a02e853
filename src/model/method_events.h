#pragma once

#include "model/key_rule.h"
#include "model/problem_state.h"
#include "model/search_tree.h"

// The one seam between the method and what reports it: the loop and the key choice announce each event
// here, with the state as it is at that moment, and every report is an implementation beside the others
// (the code page 866 file, the page, a test's observer). A report overrides the events it shows; the
// others do nothing. The order is that of the method: a table, its index row, then either the key column
// (and the key row, or an end without one) or the verdict of an optimum, followed by the result, a cutting
// row or a stop. An event that fails (a report file that cannot be written) ends the run at that point.
class MethodEvents {
 public:
  virtual ~MethodEvents() = default;

  // The current table of a pass, before its index row is computed.
  virtual void Table(const ProblemState&) {}
  // The objective value and the index row of that table (FVal, Delta and their M parts).
  virtual void IndexRow(const ProblemState&) {}
  // A basis came back: from here on Bland's rule chooses.
  virtual void CyclingDetected(const ProblemState&) {}
  // The key column KeyCol chosen by `rule`, with every row's ratio in RowAux (-1 where the key column's
  // entry is not positive).
  virtual void KeyColumn(const ProblemState&, KeyRule) {}
  // The key row KeyRow chosen by `rule`.
  virtual void KeyRow(const ProblemState&, KeyRule) {}
  // The ends of a key choice: no key row; the constraints found inconsistent where no key row exists; the
  // entering variable already basic.
  virtual void NoKeyRow(const ProblemState&) {}
  virtual void InconsistentAtKeyColumn(const ProblemState&) {}
  virtual void BasisConflict(const ProblemState&) {}
  // The table is optimal.
  virtual void OptimumVerdict(const ProblemState&) {}
  // An artificial variable stays positive at the optimum.
  virtual void Inconsistent(const ProblemState&) {}
  // A cutting row was added from row KeyRow of the current table: it stands as row NRows of the next table.
  virtual void CutRow(const ProblemState&) {}
  // The answer: the current table is the last one.
  virtual void FinalResult(const ProblemState&) {}
  // The stop: the pass counter wrapped.
  virtual void IterationLimit(const ProblemState&) {}

  // Branch and bound, from the optimal table in `state` on (node 1): `after_cuts` when the next cutting
  // row would not fit the tables, else chosen from the start.
  virtual void BranchAndBoundStart(const ProblemState&, bool /*after_cuts*/) {}
  // A cutting row whose surplus `surplus` is basic was taken out with its column, to make room.
  virtual void CutRowRemoved(const ProblemState&, const VarName& /*surplus*/) {}
  // A child node begins: its tables follow, then its end.
  virtual void NodeStart(const SearchNode&) {}
  // Right after NodeStart: the node's bound replaces the weaker one `weaker` in the same direction on the
  // same variable of its path, whose row and surplus column `surplus` were taken out of its table.
  virtual void BoundRowReplaced(const SearchNode& /*node*/, const Real& /*weaker*/,
                                const VarName& /*surplus*/) {}
  // A node's LP ended: its F and status.
  virtual void NodeEnd(const SearchNode&) {}
  // The node is split on its branch variable.
  virtual void NodeBranched(const SearchNode&) {}
  // The search ended: the whole tree and how it ended. The result block of the best node, when there is
  // one, follows as FinalResult.
  virtual void SearchResult(const SearchTree&) {}
};
