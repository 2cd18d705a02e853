/*
 * Fans each overridden method event out to two reports, so that the code announcing events needs
 * to know only one MethodEvents object. Arguments go on by reference or value unchanged, and the
 * pair keeps no state besides its two targets.
 */
#pragma once

#include "model/method_events.h"

// Two reports of one solution, told every event in turn: the first, then the second. When the first fails
// (its file cannot be written), the second has not yet been told of that event.
class ReportPair final : public MethodEvents {
 public:
  // The order of the arguments is the order of telling. A pair is itself a MethodEvents, so pairs
  // nest: (a, (b, c)) tells a, then b, then c.
  ReportPair(MethodEvents& first, MethodEvents& second) : first_(first), second_(second) {}

  // The comma operator finishes the left call before the right one starts, and an exception from
  // the left skips the right. If the second report throws, the first has already taken the event
  // and stays one ahead.
  void Table(const ProblemState& s) override { first_.Table(s), second_.Table(s); }
  void IndexRow(const ProblemState& s) override { first_.IndexRow(s), second_.IndexRow(s); }
  void CyclingDetected(const ProblemState& s) override {
    first_.CyclingDetected(s), second_.CyclingDetected(s);
  }
  void KeyColumn(const ProblemState& s, KeyRule r) override {
    first_.KeyColumn(s, r), second_.KeyColumn(s, r);
  }
  void KeyRow(const ProblemState& s, KeyRule r) override { first_.KeyRow(s, r), second_.KeyRow(s, r); }
  void NoKeyRow(const ProblemState& s) override { first_.NoKeyRow(s), second_.NoKeyRow(s); }
  void InconsistentAtKeyColumn(const ProblemState& s) override {
    first_.InconsistentAtKeyColumn(s), second_.InconsistentAtKeyColumn(s);
  }
  void BasisConflict(const ProblemState& s) override { first_.BasisConflict(s), second_.BasisConflict(s); }
  void OptimumVerdict(const ProblemState& s) override { first_.OptimumVerdict(s), second_.OptimumVerdict(s); }
  void Inconsistent(const ProblemState& s) override { first_.Inconsistent(s), second_.Inconsistent(s); }
  void CutRow(const ProblemState& s) override { first_.CutRow(s), second_.CutRow(s); }
  void FinalResult(const ProblemState& s) override { first_.FinalResult(s), second_.FinalResult(s); }
  void IterationLimit(const ProblemState& s) override { first_.IterationLimit(s), second_.IterationLimit(s); }
  void BranchAndBoundStart(const ProblemState& s, bool after_cuts) override {
    first_.BranchAndBoundStart(s, after_cuts), second_.BranchAndBoundStart(s, after_cuts);
  }
  void CutRowRemoved(const ProblemState& s, const VarName& surplus) override {
    first_.CutRowRemoved(s, surplus), second_.CutRowRemoved(s, surplus);
  }
  void NodeStart(const SearchNode& n) override { first_.NodeStart(n), second_.NodeStart(n); }
  // ListingReport does not override this event, so paired with one, only the other report can show
  // it.
  void BoundRowReplaced(const SearchNode& n, const Real& weaker, const VarName& surplus) override {
    first_.BoundRowReplaced(n, weaker, surplus), second_.BoundRowReplaced(n, weaker, surplus);
  }
  void NodeEnd(const SearchNode& n) override { first_.NodeEnd(n), second_.NodeEnd(n); }
  void NodeBranched(const SearchNode& n) override { first_.NodeBranched(n), second_.NodeBranched(n); }
  void SearchResult(const SearchTree& t) override { first_.SearchResult(t), second_.SearchResult(t); }

 private:
  // Borrowed, not owned: both reports must outlive the pair, whose destructor leaves them alone.
  MethodEvents& first_;
  MethodEvents& second_;
};
