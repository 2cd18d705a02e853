#pragma once

#include "model/key_rule.h"
#include "model/problem_state.h"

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
  // The stops: a cutting row would overrun the tables; the pass counter wrapped.
  virtual void CapacityReached(const ProblemState&) {}
  virtual void IterationLimit(const ProblemState&) {}
};
