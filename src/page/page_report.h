#pragma once

#include <gmpxx.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/exact_table.h"
#include "analysis/unbounded_ray.h"
#include "base/page_at_signal.h"
#include "base/run_end.h"
#include "model/method_events.h"
#include "model/typed_problem.h"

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
  explicit PageReport(std::string path);
  ~PageReport() override;
  PageReport(const PageReport&) = delete;
  PageReport& operator=(const PageReport&) = delete;

  // The method starts on `problem`: from here on the run has a page.
  void Begin(const TypedProblem& problem);
  bool begun() const { return begun_; }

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
  void NodeEnd(const SearchNode& node) override;
  void NodeBranched(const SearchNode& node) override;
  void SearchResult(const SearchTree& tree) override;
  void IterationLimit(const ProblemState& state) override;

  // The run ended by a run-time error or the interrupt key: said at the end of the page.
  void Stopped(const RunEnd& end);

  // The whole page as it stands.
  std::string Html() const;
  // Writes it to its path when the run has a page; a failure is the run-time error at "page file".
  void Write() const;

  // One simplex table as the page keeps it.
  struct Pass : ExactTable {
    int number = 0;  // the table's number on the page
    int iteration = 0;
    bool has_m_row = false;
    std::vector<std::optional<mpq_class>> ratio;  // empty before a key column; nothing where not positive
    int key_column = 0;                           // from 1; 0 for none
    int key_row = 0;
    std::string notes;  // the sentences under the table
  };

  // A point of the plane X1, X2 with the numbers of the tables whose basic solution it is.
  struct VisitedPoint {
    mpq_class x1, x2;
    std::vector<int> tables;
  };

  using Ray = ::Ray;

  using TypedForm = ::TypedForm;

 private:
  void Commit(std::string_view html);
  void FinishPass();
  void EndMethod();
  void AddNote(std::string_view html);
  void LearnFirstTable(const ProblemState& state);
  void NoteDroppedColumns();
  bool WithinBudget() const;
  void SummariseTables();
  void SetEnding(std::string verdict, std::string_view report_sentence);
  void SetInconsistentEnding();
  std::string Contents() const;
  // The page as it stands, in the order written: the published text with the verdict and the contents
  // put in after the problem, then what follows the published text, and the script. `summary` and `tail`
  // are filled here and hold what the views do not.
  std::vector<std::string_view> Pieces(std::string& summary, std::string& tail) const;

  std::string path_;
  bool begun_ = false;
  bool method_ended_ = false;
  TypedProblem problem_;
  PublishedText committed_;
  std::optional<Pass> pass_;
  Pass spare_;  // the room of the table shown last, which the next one is written into
  std::optional<Pass> first_;
  int tables_ = 0;
  int cut_count_ = 0;
  std::vector<std::string> last_columns_;  // the columns of the table before
  bool converted_ = false;
  TypedForms forms_;                              // slack variables in the typed ones
  std::vector<VisitedPoint> visited_;             // two variables only
  std::vector<TypedForm> cuts_;                   // each cut as form >= 0, where it can be written
  std::string stop_;                              // a run-time error or the interrupt key
  std::optional<std::vector<mpq_class>> answer_;  // X1..Xn of the answer, from 1
  std::optional<Ray> ray_;                        // an unbounded problem's
  std::string ending_;                            // the verdict's headline, at the top
  std::size_t summary_at_ = 0;
  std::vector<std::pair<std::string, std::string>> contents_;  // (id, heading) of the long run's parts //
                                                               // where it goes, after the problem
  std::unique_ptr<PracticeData> practice_;                     // the numbers the practice mode checks
  // The page has grown past its budget before branch and bound: the later tables are in the report only.
  bool tables_summarised_ = false;
  // Branch and bound: searching from node 1 on; the tables of the node now solved are shown (a page that
  // has grown past its budget shows the later nodes by their row in the tree table only); the bound rows
  // in the typed variables, for the picture.
  bool searching_ = false;
  bool node_shown_ = true;
  bool nodes_summarised_ = false;
  std::vector<TypedForm> branches_;
  int best_node_ = 0;              // the record's node, when the search ended
  bool optimum_unproved_ = false;  // the search stopped at its limit with nodes open
};
