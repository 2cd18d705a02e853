#pragma once

#include <gmpxx.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/page_at_signal.h"
#include "base/run_end.h"
#include "model/method_events.h"
#include "model/typed_problem.h"
#include "page/page_budget.h"
#include "page/page_record.h"

class PracticeData;

// The second report of a run, the page "FileOut.html": the same solution as the listing, readable as a
// worked solution. It restates the problem as typed and its canonical form, shows every table in exact
// fractions with the key column, key row and pivot marked and the reason of each choice, each cutting row
// with its source, the verdicts and stops with a plain explanation, and the answer checked by substitution
// with the dual values; a problem in two variables gets a picture of its plane. Russian, UTF-8, one file
// without external resources; its one script, the practice mode, checks a student's own steps against
// the run's numbers, and without it the page is the worked solution.
//
// The page is built in memory as the method goes; what is complete is published at once (see
// PublishedText), so that a handled ending signal can write it. Its own arithmetic is in unbounded exact
// numbers: the page never ends a run.
class PageReport final : public MethodEvents {
 public:
  // `at_signal`: a handled ending signal writes this page; a page kept only for its practice data, of a
  // second run of the method, is never written.
  explicit PageReport(std::string path, bool at_signal = true);
  ~PageReport() override;
  PageReport(const PageReport&) = delete;
  PageReport& operator=(const PageReport&) = delete;

  // The method starts on `problem`: from here on the run has a page.
  void Begin(const TypedProblem& problem);
  bool begun() const { return record_.stage != PageStage::kNotBegun; }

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
  void BranchAndBoundStart(const ProblemState& state, bool after_cuts) override;
  void CutRowRemoved(const ProblemState& state, const VarName& surplus) override;
  void NodeStart(const SearchNode& node) override;
  void BoundRowReplaced(const SearchNode& node, const Real& weaker, const VarName& surplus) override;
  void NodeEnd(const SearchNode& node) override;
  void NodeBranched(const SearchNode& node) override;
  void SearchResult(const SearchTree& tree) override;
  void IterationLimit(const ProblemState& state) override;

  // The run ended by a run-time error or the interrupt key: said at the end of the page.
  void Stopped(const RunEnd& end);

  // The practice's data block as it stands, under the element id `id`.
  std::string PracticeBlock(std::string_view id) const;
  // The data block of the method run again under the other chosen key rule, which the practice offers.
  void OtherRulePractice(std::string block) { other_practice_ = std::move(block); }

  // The whole page as it stands.
  std::string Html() const;
  // Writes it to its path when the run has a page; a failure is the run-time error at "page file".
  void Write() const;

  using Pass = PagePass;
  using VisitedPoint = ::VisitedPoint;
  using Ray = ::Ray;
  using TypedForm = ::TypedForm;

 private:
  void Commit(std::string_view html);
  std::size_t Size() const;
  void FinishPass();
  void EndMethod();
  void AddNote(std::string_view html);
  void ShowTable(const ProblemState& state);
  void LearnFirstTable(const ProblemState& state);
  void Visit(const ProblemState& state);
  void SetEnding(std::string verdict, std::string_view report_sentence);
  void SetInconsistentEnding();
  // The page as it stands, in the order written: the published text with the verdict and the contents
  // put in after the problem, then what follows the published text, and the script. `summary` and `tail`
  // are filled here and hold what the views do not.
  std::vector<std::string_view> Pieces(std::string& summary, std::string& tail) const;

  std::string path_;
  PageRecord record_;
  PageBudget budget_;
  PublishedText committed_;
  std::size_t summary_at_ = 0;  // where the verdict and the contents go in, after the problem
  PagePass spare_;              // the room of the table shown last, which the next one is written into
  std::unique_ptr<PracticeData> practice_;  // the numbers the practice mode checks
  std::string other_practice_;              // the same under the other rule, or nothing
  bool at_signal_ = true;
};
