#pragma once

#include "model/method_events.h"
#include "report/report_writer.h"

// The report "FileOut.lst" as the method's events write it: the fixed-width tables and the sentences,
// item by item through a ReportWriter (the file, or memory); branch and bound's text one node at a time,
// each node's in one append when it ends.
class ListingReport final : public MethodEvents {
 public:
  explicit ListingReport(ReportWriter& writer) : writer_(writer) {}
  // A run that ends inside a node (the interrupt key between two passes) still writes what the node
  // showed; where that fails too, the run's own ending is what it says.
  ~ListingReport() override;
  ListingReport(const ListingReport&) = delete;
  ListingReport& operator=(const ListingReport&) = delete;

  void Table(const ProblemState& state) override;
  void IndexRow(const ProblemState& state) override;
  void CyclingDetected(const ProblemState& state) override;
  void KeyColumn(const ProblemState& state, KeyRule rule) override;
  void KeyRow(const ProblemState& state, KeyRule rule) override;
  void NoKeyRow(const ProblemState& state) override;
  void InconsistentAtKeyColumn(const ProblemState& state) override;
  void BasisConflict(const ProblemState& state) override;
  void OptimumVerdict(const ProblemState& state) override;
  void Inconsistent(const ProblemState& state) override;
  void CutRow(const ProblemState& state) override;
  void FinalResult(const ProblemState& state) override;
  void IterationLimit(const ProblemState& state) override;
  void BranchAndBoundStart(const ProblemState& state, bool after_cuts) override;
  void CutRowRemoved(const ProblemState& state, const VarName& surplus) override;
  void NodeStart(const SearchNode& node) override;
  void NodeEnd(const SearchNode& node) override;
  void NodeBranched(const SearchNode& node) override;
  void SearchResult(const SearchTree& tree) override;

 private:
  // Borrowed, not owned: the writer must outlive this report. Being a reference, it also cannot be
  // switched to another writer later.
  ReportWriter& writer_;
};
