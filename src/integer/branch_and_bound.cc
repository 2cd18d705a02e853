#include "integer/branch_and_bound.h"

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "integer/cutting_row.h"
#include "integer/integrality.h"
#include "model/canonical_form.h"
#include "model/columns.h"

namespace {

// The slack names have two digits at most (a VarName holds 3 characters): past x99 a new surplus takes the
// smallest number no column carries.
constexpr std::int16_t kLastSlackNo = 99;

// A row added after the set-up, known by its surplus column: a cutting row, or a bound row on X`variable`.
struct AddedRow {
  VarName surplus;
  int variable = 0;  // 0 for a cutting row
  bool at_most = false;
  Real bound;
};

// An open node: its optimal table and the rows added on its path that are still in it.
struct OpenNode {
  int number = 0;
  std::unique_ptr<ProblemState> table;
  std::vector<AddedRow> rows;
};

// The number j of a typed variable's name Xj, else 0.
int VariableNumber(const VarName& name) {
  const std::string_view text = name.view();
  if (text.size() != 2 || text[0] != 'X' || text[1] < '1' || text[1] > '9') return 0;
  return text[1] - '0';
}

int ColumnNamed(const ProblemState& state, const VarName& name) {
  for (int j = 1; j <= state.NCols; ++j) {
    if (state.ColName[j] == name) return j;
  }
  return 0;
}

int RowWithBasic(const ProblemState& state, const VarName& name) {
  for (int i = 1; i <= state.NRows; ++i) {
    if (state.BasisName[i] == name) return i;
  }
  return 0;
}

bool IsUnitColumnOfRow(const ProblemState& state, int j, int r) {
  for (int i = 1; i <= state.NRows; ++i) {
    if (state.Tab[i][j] != (i == r ? 1.0 : 0.0)) return false;
  }
  return true;
}

// Takes row r and column c out of the current table. With c the unit column of r's basic variable, the
// other rows and the index row stay as they are: the table stays optimal.
void RemoveRowAndColumn(ProblemState& state, int r, int c) {
  for (int i = r; i < state.NRows; ++i) {
    std::swap(state.Tab[i], state.Tab[i + 1]);
    std::swap(state.B[i], state.B[i + 1]);
    std::swap(state.CB[i], state.CB[i + 1]);
    std::swap(state.MB[i], state.MB[i + 1]);
    std::swap(state.BasisName[i], state.BasisName[i + 1]);
    std::swap(state.RowSign[i], state.RowSign[i + 1]);
  }
  --state.NRows;
  RemoveColumn(state, c, TableGeneration::kCurrent);
}

// The added row whose surplus is basic, taken out with the surplus's column; false when it is not basic.
bool RemoveIfSurplusBasic(ProblemState& state, const VarName& surplus) {
  const int r = RowWithBasic(state, surplus);
  const int c = ColumnNamed(state, surplus);
  if (r == 0 || c == 0 || !IsUnitColumnOfRow(state, c, r)) return false;
  RemoveRowAndColumn(state, r, c);
  return true;
}

// Every typed variable is integer and its objective coefficient whole: the F of every integer point is
// whole.
bool HasWholeObjective(const ProblemState& state, const IntegerVariables& integer) {
  for (int j = 1; j <= state.NCols; ++j) {
    const int variable = VariableNumber(state.ColName[j]);
    if (variable != 0 && (!integer[static_cast<std::size_t>(variable)] || !IsWhole(state.C(j)))) return false;
  }
  return true;
}

std::int16_t FreeSlackNumber(const ProblemState& state) {
  std::int16_t number = 1;
  while (ColumnNamed(state, MakeName(number, 'x')) != 0) ++number;
  return number;
}

// The next table := the current one, which a child starts from.
void CopyCurrentToNext(ProblemState& state) {
  for (int i = 1; i <= state.NRows; ++i) {
    state.BNext[i] = state.B[i];
    state.CBNext[i] = state.CB[i];
    state.MBNext[i] = state.MB[i];
    for (int j = 1; j <= state.NCols; ++j) state.TabNext[i][j] = state.Tab[i][j];
  }
}

// The bound row on the basic variable of row s, X_j = b - Σ a_sk·x_k with f = b - ⌊b⌋: X_j <= ⌊b⌋ is
// Σ_{k≠j} a_sk·x_k >= f, X_j >= ⌊b⌋ + 1 is -Σ_{k≠j} a_sk·x_k >= 1 - f. It is hooked up as a cutting row:
// a surplus with the next number and the artificial y1 basic.
void AddBoundRow(ProblemState& state, int s, bool at_most) {
  CopyCurrentToNext(state);
  const int variable_column = ColumnNamed(state, state.BasisName[s]);
  const Real f = state.B[s] - Floor(state.B[s]);
  const int n = ++state.NRows;
  for (int k = 1; k <= state.NCols; ++k) {
    if (k == variable_column) {
      state.TabNext[n][k] = 0.0;
    } else {
      state.TabNext[n][k] = at_most ? state.Tab[s][k] : -state.Tab[s][k];
    }
  }
  state.BNext[n] = at_most ? f : Real(1.0) - f;
  state.RowSign[n] = ">=";
  const bool past_last = state.NextSlackNo > kLastSlackNo;
  if (past_last) state.NextSlackNo = FreeSlackNumber(state);
  HookUpCutRow(state);
  if (past_last) state.NextSlackNo = kLastSlackNo + 1;
}

class Search {
 public:
  Search(ProblemState& state, MethodEvents& events, NodeSolver& solver, const IntegerVariables& integer,
         int node_limit)
      : state_(state),
        events_(events),
        solver_(solver),
        integer_(integer),
        node_limit_(node_limit),
        iter_(state.Iter),
        typed_maximum_(IsTypedMaximum(state)),
        whole_objective_(HasWholeObjective(state, integer)) {}

  SearchEnd Run(std::span<const VarName> cut_surpluses);

 private:
  bool Better(const Real& a, const Real& b) const { return typed_maximum_ ? a > b : a < b; }
  bool NotBetterThanRecord(SearchNode& node) const;
  const Real& ObjectiveOf(const OpenNode& node) const { return tree_.node(node.number).objective; }
  void AddRoot(std::span<const VarName> cut_surpluses);
  std::optional<std::size_t> BestOpen() const;
  void CloseOpenNodes();
  void MakeRoom(OpenNode& node);
  bool Branch(OpenNode& node);
  bool SolveChild(const OpenNode& parent, const VarName& variable, bool at_most);
  void EndChild(SearchNode& node, NodeLp lp, std::vector<AddedRow>&& rows);
  std::unique_ptr<ProblemState> Kept();
  SearchEnd Finish(SearchEnd end, const OpenNode* interrupted);

  ProblemState& state_;
  MethodEvents& events_;
  NodeSolver& solver_;
  const IntegerVariables& integer_;
  int node_limit_;
  std::int16_t iter_;
  bool typed_maximum_;
  bool whole_objective_;
  SearchTree tree_;
  std::vector<OpenNode> open_;
  std::unique_ptr<ProblemState> record_;
  std::vector<std::unique_ptr<ProblemState>> spare_;
};

void Search::AddRoot(std::span<const VarName> cut_surpluses) {
  SearchNode root;
  root.number = 1;
  root.objective = TypedObjective(state_);
  tree_.nodes.push_back(root);
  tree_.solved = 1;
  OpenNode node{1, std::make_unique<ProblemState>(state_), {}};
  for (const VarName& surplus : cut_surpluses) node.rows.push_back({surplus, 0, false, Real()});
  // The cuts' table may be integral in its variables already (a fractional slack made it cut on).
  if (ChooseBranchRow(state_, integer_) == 0) {
    tree_.nodes.back().status = NodeStatus::kInteger;
    tree_.best = 1;
    record_ = std::move(node.table);
  } else {
    open_.push_back(std::move(node));
  }
  events_.NodeEnd(tree_.nodes.back());
}

// The open node with the best F, the later of equals (the open nodes stand in the order of their numbers).
std::optional<std::size_t> Search::BestOpen() const {
  std::optional<std::size_t> best;
  for (std::size_t n = 0; n < open_.size(); ++n) {
    if (!best || !Better(ObjectiveOf(open_[*best]), ObjectiveOf(open_[n]))) best = n;
  }
  return best;
}

// A node whose F is not better than the record's cannot lead to a better point; nor, where the F of every
// integer point is whole, one whose F rounded to a whole number towards the worse side is not. The node
// learns what closed it.
bool Search::NotBetterThanRecord(SearchNode& node) const {
  if (!record_) return false;
  const Real& record = tree_.node(tree_.best).objective;
  bool by_rounding = false;
  if (Better(node.objective, record)) {
    if (!whole_objective_) return false;
    const Real rounded = typed_maximum_ ? Floor(node.objective) : -Floor(-node.objective);
    if (Better(rounded, record)) return false;
    node.rounded = rounded;
    by_rounding = true;
  }
  node.record = tree_.best;
  node.record_objective = record;
  node.by_rounding = by_rounding;
  return true;
}

// Every open node when the best of them is not better than the record.
void Search::CloseOpenNodes() {
  for (const OpenNode& open : open_) {
    SearchNode& node = tree_.node(open.number);
    NotBetterThanRecord(node);
    node.status = NodeStatus::kNotBetter;
  }
  open_.clear();
}

// Before a bound row is added to a full table, every cutting row whose surplus is basic goes.
void Search::MakeRoom(OpenNode& node) {
  if (CutRowFits(*node.table)) return;
  for (auto row = node.rows.begin(); row != node.rows.end();) {
    if (row->variable == 0 && RemoveIfSurplusBasic(*node.table, row->surplus)) {
      events_.CutRowRemoved(*node.table, row->surplus);
      row = node.rows.erase(row);
    } else {
      ++row;
    }
  }
}

// The two children of the node, the nearer first ("<=" first when f <= 1/2). False when the search must
// stop before both are solved.
bool Search::Branch(OpenNode& node) {
  MakeRoom(node);
  const ProblemState& table = *node.table;
  const int s = ChooseBranchRow(table, integer_);
  SearchNode& branched = tree_.node(node.number);
  branched.status = NodeStatus::kBranched;
  branched.branch_variable = table.BasisName[s];
  branched.branch_value = table.B[s];
  events_.NodeBranched(branched);
  const bool at_most_first = table.B[s] - Floor(table.B[s]) <= Real(0.5);
  const VarName variable = table.BasisName[s];
  return SolveChild(node, variable, at_most_first) && SolveChild(node, variable, !at_most_first);
}

// The child starts in the working state, a copy of its parent's optimal table.
bool Search::SolveChild(const OpenNode& parent, const VarName& variable, bool at_most) {
  if (tree_.solved >= node_limit_) return false;
  state_ = *parent.table;
  std::vector<AddedRow> rows = parent.rows;
  // A bound in the same direction on the path is weaker than the new one: its row goes first.
  const int number = VariableNumber(variable);
  std::optional<AddedRow> replaced;
  for (auto row = rows.begin(); row != rows.end(); ++row) {
    if (row->variable == number && row->at_most == at_most) {
      if (RemoveIfSurplusBasic(state_, row->surplus)) {
        replaced = *row;
        rows.erase(row);
      }
      break;
    }
  }
  if (!CutRowFits(state_)) return false;
  const int s = RowWithBasic(state_, variable);
  const SearchNode& from = tree_.node(parent.number);
  SearchNode child;
  child.number = static_cast<int>(tree_.nodes.size()) + 1;
  child.parent = parent.number;
  child.depth = from.depth + 1;
  child.variable = variable;
  child.at_most = at_most;
  child.bound = at_most ? Floor(state_.B[s]) : Floor(state_.B[s]) + Real(1.0);
  tree_.nodes.push_back(child);
  events_.NodeStart(tree_.nodes.back());
  if (replaced) events_.BoundRowReplaced(tree_.nodes.back(), replaced->bound, replaced->surplus);
  state_.Iter = iter_;
  AddBoundRow(state_, s, at_most);
  rows.push_back({state_.ColName[state_.NCols - 1], number, at_most, child.bound});
  const NodeLp lp = solver_.Solve(state_);
  iter_ = state_.Iter;
  ++tree_.solved;
  SearchNode& node = tree_.nodes.back();
  if (lp == NodeLp::kStepLimit) {
    // Unsolved: the parent's F still bounds it.
    node.objective = from.objective;
    return false;
  }
  EndChild(node, lp, std::move(rows));
  return true;
}

// Closing: infeasible, or not better than the record; all integer variables whole: the new record;
// otherwise open. The reports hear of the end before its table is kept.
void Search::EndChild(SearchNode& node, NodeLp lp, std::vector<AddedRow>&& rows) {
  if (lp == NodeLp::kInfeasible) {
    node.status = NodeStatus::kInfeasible;
  } else {
    node.objective = TypedObjective(state_);
    if (NotBetterThanRecord(node)) {
      node.status = NodeStatus::kNotBetter;
    } else if (ChooseBranchRow(state_, integer_) == 0) {
      node.status = NodeStatus::kInteger;
    } else {
      node.status = NodeStatus::kOpen;
    }
  }
  events_.NodeEnd(node);
  if (node.status == NodeStatus::kInteger) {
    tree_.best = node.number;
    if (!record_) record_ = Kept();
    *record_ = state_;
  } else if (node.status == NodeStatus::kOpen) {
    std::unique_ptr<ProblemState> table = Kept();
    *table = state_;
    open_.push_back({node.number, std::move(table), std::move(rows)});
  }
}

// Storage for a table to keep: a branched node's, once its children are solved, or a new one.
std::unique_ptr<ProblemState> Search::Kept() {
  if (spare_.empty()) return std::make_unique<ProblemState>();
  std::unique_ptr<ProblemState> table = std::move(spare_.back());
  spare_.pop_back();
  return table;
}

SearchEnd Search::Finish(SearchEnd end, const OpenNode* interrupted) {
  tree_.end = end;
  if (end == SearchEnd::kNodeLimit) {
    // The bound: the best F of what is left open, the node whose children were not all solved included.
    auto consider = [&](const Real& f) {
      if (!tree_.has_bound || Better(f, tree_.bound)) tree_.bound = f;
      tree_.has_bound = true;
    };
    for (const OpenNode& node : open_) consider(ObjectiveOf(node));
    if (interrupted != nullptr) consider(ObjectiveOf(*interrupted));
  }
  open_.clear();
  if (record_) state_ = *record_;
  events_.SearchResult(tree_);
  if (record_) {
    TestIntegrality(state_);
    events_.FinalResult(state_);
  }
  return end;
}

SearchEnd Search::Run(std::span<const VarName> cut_surpluses) {
  AddRoot(cut_surpluses);
  for (;;) {
    const std::optional<std::size_t> best = BestOpen();
    if (!best) return Finish(record_ ? SearchEnd::kOptimum : SearchEnd::kNoIntegerPoint, nullptr);
    if (NotBetterThanRecord(tree_.node(open_[*best].number))) {
      CloseOpenNodes();
      return Finish(SearchEnd::kOptimum, nullptr);
    }
    OpenNode node = std::move(open_[*best]);
    open_.erase(open_.begin() + static_cast<std::ptrdiff_t>(*best));
    if (!Branch(node)) return Finish(SearchEnd::kNodeLimit, &node);
    // Its numbers' storage serves the next table kept.
    spare_.push_back(std::move(node.table));
  }
}

}  // namespace

int ChooseBranchRow(const ProblemState& state, const IntegerVariables& integer) {
  int row = 0;
  Real best;
  for (int i = 1; i <= state.NRows; ++i) {
    const int j = VariableNumber(state.BasisName[i]);
    if (j == 0 || !integer[static_cast<std::size_t>(j)] || IsWhole(state.B[i])) continue;
    const Real f = state.B[i] - Floor(state.B[i]);
    if (row == 0 || f >= best) {
      best = f;
      row = i;
    }
  }
  return row;
}

SearchEnd RunBranchAndBound(ProblemState& state, MethodEvents& events, NodeSolver& solver, bool after_cuts,
                            std::span<const VarName> cut_surpluses, const IntegerVariables& integer,
                            int node_limit) {
  events.BranchAndBoundStart(state, after_cuts);
  Search search(state, events, solver, integer, node_limit);
  return search.Run(cut_surpluses);
}
