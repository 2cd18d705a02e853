#pragma once

#include <gmpxx.h>

#include <string>
#include <vector>

#include "model/class_set.h"
#include "model/method_events.h"
#include "simplex/method_outcome.h"

// What the method's own run of a candidate showed, as the watcher saw it.
struct VariantRun {
  MethodOutcome outcome = MethodOutcome::kSolved;
  int tables = 0;
  int cuts = 0;
  int pivots_before_end = 0;  // before the answer, or before the first cutting row
  std::vector<VariantPivot> pivots;
  bool degenerate_pivot = false;     // a pivot with θ = 0, or two rows with the least θ
  bool degenerate_basis = false;     // a table with a basic variable at 0
  bool artificial_left = false;      // a pivot took an artificial variable out of the basis
  bool artificial_stayed = false;    // the last table of a solved run still holds one
  bool alternative_optimum = false;  // a non-basic column with Δ = 0 could enter the last table
  bool branch_and_bound = false;
  // The answer of a solved run: F of the problem as typed and X1..Xn (index 0 unused).
  mpq_class value;
  std::vector<mpq_class> x;
};

// The run was given up as soon as it broke a promise that no later table can mend: a number with a
// larger denominator, too many pivots, branch and bound.
struct VariantRejected {};

// The watcher on the method's events: every number of every table the method writes (the entries, H, Δ
// and their M parts, F, each θ, the cutting rows' fractional parts) must have a denominator of at most
// `denominator`; it records the rest for the judgement of the run's kind.
class VariantWatch final : public MethodEvents {
 public:
  VariantWatch(int denominator, int variables) : denominator_(denominator), variables_(variables) {}

  const VariantRun& run() const { return run_; }

  void Table(const ProblemState& state) override;
  void IndexRow(const ProblemState& state) override;
  void KeyColumn(const ProblemState& state, KeyRule rule) override;
  void KeyRow(const ProblemState& state, KeyRule rule) override;
  void OptimumVerdict(const ProblemState& state) override;
  void CutRow(const ProblemState& state) override;
  void FinalResult(const ProblemState& state) override;
  void BranchAndBoundStart(const ProblemState& state, bool after_cuts) override;

 private:
  void Check(const Real& number);

  int denominator_;
  int variables_;
  bool optimum_seen_ = false;
  VariantRun run_;
  mpq_class exact_;  // the number checked, its room reused
};

// The tables of a run that are too many to be an exercise, whatever their numbers.
inline constexpr int kMostTables = 24;
