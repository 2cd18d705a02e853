/*
 * Turns the events of the method into the text of the listing, passing each one on to a function
 * that writes through the shared writer_. During branch and bound the writer is put on hold at the
 * start, flushed after each node and flushed a last time with the result.
 */
#include "report/listing_report.h"

#include "base/run_end.h"
#include "report/search_lines.h"
#include "report/table_layout.h"
#include "report/verdicts.h"

// The listing names neither the rule nor the cutting row's source: its layout is fixed. A cutting row
// only tells it that the answer it kept since the verdict is not the answer.

ListingReport::~ListingReport() {
  try {
    // Covers a run that ends before SearchResult. A destructor must not let RunEnd out: it may
    // itself run while another exception unwinds the stack, and the program would be terminated.
    writer_.Flush(false);
  } catch (const RunEnd&) {
  }
}

void ListingReport::Table(const ProblemState& state) {
  WriteTable(writer_, state);
}

void ListingReport::IndexRow(const ProblemState& state) {
  WriteIndexRow(writer_, state);
}

void ListingReport::CyclingDetected(const ProblemState&) {
  WriteCyclingDetected(writer_);
}

void ListingReport::KeyColumn(const ProblemState& state, KeyRule) {
  WriteKeyColumn(writer_, state);
}

void ListingReport::KeyRow(const ProblemState& state, KeyRule) {
  WriteKeyRow(writer_, state);
}

void ListingReport::NoKeyRow(const ProblemState&) {
  WriteNoKeyRow(writer_);
}

void ListingReport::InconsistentAtKeyColumn(const ProblemState&) {
  WriteInconsistentAtKeyColumn(writer_);
}

void ListingReport::BasisConflict(const ProblemState&) {
  WriteBasisConflict(writer_);
}

void ListingReport::OptimumVerdict(const ProblemState& state) {
  WriteOptimumVerdict(writer_, state);
}

void ListingReport::Inconsistent(const ProblemState&) {
  WriteInconsistent(writer_);
}

void ListingReport::CutRow(const ProblemState&) {
  // The program shows the writer's outcome once the method ends, so a verdict that a cut overtakes
  // must not stay there.
  writer_.DropOutcome();
}

void ListingReport::FinalResult(const ProblemState& state) {
  WriteFinalResult(writer_, state);
}

void ListingReport::IterationLimit(const ProblemState&) {
  WriteIterationLimit(writer_);
}

void ListingReport::BranchAndBoundStart(const ProblemState&, bool after_cuts) {
  // The hold comes first, so that the opening lines of the search already fall under it.
  writer_.Hold();
  WriteBranchAndBoundStart(writer_, after_cuts);
}

void ListingReport::CutRowRemoved(const ProblemState&, const VarName& surplus) {
  WriteCutRowRemoved(writer_, surplus);
}

void ListingReport::NodeStart(const SearchNode& node) {
  WriteNodeHeading(writer_, node);
}

void ListingReport::NodeEnd(const SearchNode& node) {
  WriteNodeEnd(writer_, node);
  // True while the search may go on to further nodes; SearchResult and the destructor pass false.
  writer_.Flush(true);
}

void ListingReport::NodeBranched(const SearchNode& node) {
  WriteNodeBranched(writer_, node);
}

void ListingReport::SearchResult(const SearchTree& tree) {
  WriteSearchTree(writer_, tree);
  WriteSearchEnd(writer_, tree);
  writer_.Flush(false);
}
