#include "page/page_report.h"

#include <algorithm>

#include "base/output_file.h"
#include "page/file_variables.h"
#include "page/html_text.h"
#include "page/page_markup.h"
#include "page/page_parts.h"
#include "page/page_sections.h"
#include "page/practice_data.h"
#include "page/practice_script.h"

namespace {

constexpr std::string_view kLocation = "page file";

mpq_class Exact(const Real& value) {
  return value.exact();
}

}  // namespace

void FillPass(const ProblemState& state, int number, PagePass& pass) {
  FillExactTable(state, pass);
  pass.number = number;
  pass.iteration = state.Iter;
  pass.has_m_row = false;
  pass.ratio.clear();
  pass.key_column = 0;
  pass.key_row = 0;
  pass.notes.clear();
}

PagePass TakePass(const ProblemState& state, int number) {
  PagePass pass;
  FillPass(state, number, pass);
  return pass;
}

PageReport::PageReport(std::string path, bool at_signal)
    : path_(std::move(path)), practice_(std::make_unique<PracticeData>()), at_signal_(at_signal) {}

PageReport::~PageReport() {
  if (begun() && at_signal_) RegisterPageAtSignal("", nullptr, "");
}

void PageReport::Begin(const TypedProblem& problem) {
  record_.stage = PageStage::kMethod;
  record_.problem = problem;
  Commit(PageHead());
  Commit(ProblemSection(problem));
  Commit(FileVariablesSection(problem));
  summary_at_ = committed_.view().size();
  if (at_signal_) RegisterPageAtSignal(path_, &committed_, kClosingAtSignal);
}

void PageReport::Commit(std::string_view html) {
  committed_.Append(html);
}

// The page so far with the practice's data block, which the budget weighs.
std::size_t PageReport::Size() const {
  return committed_.view().size() + practice_->TablesSize();
}

void PageReport::FinishPass() {
  if (!record_.pass) return;
  practice_->Finish(*record_.pass);
  Commit(PassSection(*record_.pass));
  spare_ = std::move(*record_.pass);
  record_.pass.reset();
}

// The method has ended: its last table and what follows it are published, and a signal from here on closes
// the page without a stop.
void PageReport::EndMethod() {
  record_.stage = record_.searching() ? PageStage::kSearchEnded : PageStage::kMethodEnded;
  FinishPass();
  if (at_signal_) RegisterPageAtSignal(path_, &committed_, kPageClosing);
}

void PageReport::AddNote(std::string_view html) {
  if (!budget_.Shows()) return;
  if (record_.pass) {
    record_.pass->notes += html;
  } else {
    Commit(html);
  }
}

void PageReport::Table(const ProblemState& state) {
  if (!begun()) return;
  if (!record_.searching() && budget_.SummarisesTablesFrom(Size())) {
    // The table shown last ends the practice too, and one sentence says where the rest is.
    practice_->Ending("stop");
    FinishPass();
    Commit(TablesSummarisedParagraph(record_.tables + 1));
  }
  FinishPass();
  if (budget_.Shows()) ShowTable(state);
}

void PageReport::ShowTable(const ProblemState& state) {
  record_.pass.emplace(std::move(spare_));
  PagePass& pass = *record_.pass;
  FillPass(state, ++record_.tables, pass);
  record_.contents.emplace_back("table-" + std::to_string(record_.tables),
                                "Таблица " + std::to_string(record_.tables));
  // An artificial column that has left the table since the last one is said, with why.
  for (const std::string& name : record_.last_columns) {
    if (std::find(pass.columns.begin(), pass.columns.end(), name) != pass.columns.end()) continue;
    pass.notes += "<p class=\"dropped\">Столбец " + SubscriptName(name) +
                  " убран из таблицы: искусственная переменная " + SubscriptName(name) +
                  " вышла из базиса, равна 0 и в базис больше не вводится, так что её столбец больше не "
                  "нужен.</p>\n";
  }
  record_.last_columns = pass.columns;
  if (!record_.first) LearnFirstTable(state);
  // The picture follows the method to node 1; the nodes' own points are in their tables.
  if (record_.problem.variables == 2 && !record_.searching()) Visit(state);
}

// The first table is the canonical form: it is shown, kept for the dual values, and each slack variable
// is written in the typed variables from its row.
void PageReport::LearnFirstTable(const ProblemState& state) {
  record_.first = *record_.pass;
  Commit(CanonicalSection(record_.problem, *record_.first, record_.first->negated));
  record_.forms = SlackForms(state, record_.problem.variables);
}

void PageReport::Visit(const ProblemState& state) {
  const std::vector<mpq_class> x = TypedValues(state, 2);
  auto same = [&](const VisitedPoint& p) { return p.x1 == x[1] && p.x2 == x[2]; };
  const auto known = std::find_if(record_.visited.begin(), record_.visited.end(), same);
  if (known == record_.visited.end()) {
    record_.visited.push_back({x[1], x[2], {record_.tables}});
  } else {
    known->tables.push_back(record_.tables);
  }
}

void PageReport::IndexRow(const ProblemState& state) {
  if (!record_.pass) return;
  PagePass& pass = *record_.pass;
  pass.has_index = true;
  pass.value = Exact(state.FVal);
  pass.value_m = Exact(state.FValM);
  for (int j = 1; j <= state.NCols; ++j) {
    pass.delta.push_back(Exact(state.Delta[j]));
    pass.delta_m.push_back(Exact(state.DeltaM[j]));
    if (IsArtificialColumn(state, j)) pass.has_m_row = true;
  }
  for (int i = 1; i <= state.NRows; ++i) {
    if (HasArtificialBasic(state, i)) pass.has_m_row = true;
  }
  if (pass.number == 1) pass.notes += IndexRowWorked(pass);
  pass.notes += BasicSolutionText(pass);
}

void PageReport::CyclingDetected(const ProblemState&) {
  AddNote(CyclingNote());
}

void PageReport::KeyColumn(const ProblemState& state, KeyRule rule) {
  if (!record_.pass) return;
  PagePass& pass = *record_.pass;
  pass.key_column = state.KeyCol;
  practice_->Rule(rule);
  for (int i = 1; i <= state.NRows; ++i) {
    if (state.Tab[i][state.KeyCol] > 0.0) {
      pass.ratio.emplace_back(Exact(state.RowAux[i]));
    } else {
      pass.ratio.emplace_back();
    }
  }
  pass.notes += CandidatesText(pass) + KeyColumnReason(pass, rule);
}

void PageReport::KeyRow(const ProblemState& state, KeyRule rule) {
  if (!record_.pass) return;
  record_.pass->key_row = state.KeyRow;
  record_.pass->notes += KeyRowReason(*record_.pass, rule) + RectangleText(*record_.pass);
}

void PageReport::NoKeyRow(const ProblemState& state) {
  practice_->Ending("unbounded");
  AddNote(NoKeyRowNote());
  record_.ray = RayOf(state, record_.problem);
  record_.ending = UnboundedEnding(record_.problem, record_.ray.has_value());
  if (record_.ray) {
    FinishPass();
    Commit(RaySection(record_.problem, *record_.ray));
  }
  EndMethod();
}

void PageReport::InconsistentAtKeyColumn(const ProblemState&) {
  practice_->Ending("inconsistent");
  record_.ending = InconsistentEnding(record_.cuts);
  AddNote(InconsistentAtKeyColumnNote());
  EndMethod();
}

void PageReport::BasisConflict(const ProblemState&) {
  practice_->Ending("conflict");
  record_.ending = BasisConflictEnding();
  AddNote(BasisConflictNote());
  EndMethod();
}

void PageReport::OptimumVerdict(const ProblemState& state) {
  AddNote(OptimumNote(state));
}

void PageReport::Inconsistent(const ProblemState&) {
  practice_->Ending("inconsistent");
  record_.ending = InconsistentEnding(record_.cuts);
  AddNote(InconsistentNote());
  EndMethod();
}

void PageReport::BranchAndBoundStart(const ProblemState&, bool after_cuts) {
  record_.stage = PageStage::kSearch;
  // The practice follows the method up to here: a node's tables come from its parent's, not by a pivot.
  practice_->Ending("stop");
  AddNote(BranchAndBoundNote(after_cuts));
}

void PageReport::CutRowRemoved(const ProblemState&, const VarName& surplus) {
  AddNote(CutRowRemovedParagraph(surplus.view()));
}

void PageReport::NodeStart(const SearchNode& node) {
  FinishPass();
  // A node's first table is its parent's with a bound row, not the table shown before (another node's,
  // best first): the columns it lacks went with their rows, which their own sentences name.
  record_.last_columns.clear();
  switch (budget_.StartNode(Size())) {
    case PageBudget::Node::kShown:
      Commit(NodeOpening(node));
      record_.contents.emplace_back("node-" + std::to_string(node.number),
                                    "Узел " + std::to_string(node.number));
      break;
    case PageBudget::Node::kFirstLeftOut:
      Commit(NodesSummarisedParagraph(node.number));
      break;
    case PageBudget::Node::kLeftOut:
      break;
  }
}

void PageReport::BoundRowReplaced(const SearchNode& node, const Real& weaker, const VarName& surplus) {
  if (budget_.ShowsNode()) AddNote(BoundReplacedParagraph(node, weaker, surplus.view()));
}

void PageReport::NodeEnd(const SearchNode& node) {
  if (node.parent == 0) {
    AddNote(NodeEndParagraph(node));
    return;
  }
  FinishPass();
  if (budget_.ShowsNode()) Commit(NodeEndParagraph(node) + "</details>\n");
  budget_.EndNode();
}

void PageReport::NodeBranched(const SearchNode& node) {
  AddNote(BranchingParagraph(node));
  const std::string_view name = node.branch_variable.view();
  if (record_.problem.variables != 2 || (name != "X1" && name != "X2")) return;
  const std::size_t j = name == "X1" ? 1 : 2;
  const mpq_class value = node.branch_value.exact();
  mpq_class floor;
  mpz_fdiv_q(floor.get_num_mpz_t(), value.get_num_mpz_t(), value.get_den_mpz_t());
  TypedForm at_most(3), at_least(3);  // floor - Xj >= 0 and Xj - (floor + 1) >= 0
  at_most[0] = floor, at_most[j] = -1;
  at_least[0] = -(floor + 1), at_least[j] = 1;
  record_.branches.push_back(at_most);
  record_.branches.push_back(at_least);
}

void PageReport::SearchResult(const SearchTree& tree) {
  FinishPass();
  budget_.EndNode();
  Commit(SearchSection(tree));
  record_.search_end = tree.end;
  record_.best_node = tree.best;
  if (std::optional<PageEnding> ending = SearchEnding(tree)) record_.ending = std::move(ending);
  if (tree.best == 0) EndMethod();
}

void PageReport::IterationLimit(const ProblemState&) {
  practice_->Ending("stop");
  record_.ending = IterationLimitEnding();
  AddNote(IterationLimitNote());
  EndMethod();
}

void PageReport::Stopped(const RunEnd& end) {
  if (!begun() || record_.ended()) return;
  record_.stop = end;
}

std::vector<std::string_view> PageReport::Pieces(std::string& summary, std::string& tail) const {
  const std::string_view committed = committed_.view();
  const std::size_t at = std::min(summary_at_, committed.size());
  summary = PageSummary(record_);
  tail = PageTail(record_);
  // The data of the practice mode and its script, which puts the switch "Решать самому" on the page;
  // without script the page is the worked solution alone.
  const std::string block = PracticeBlock("practice-data");
  std::vector<std::string_view> pieces = {committed.substr(0, at), summary, committed.substr(at)};
  if (block.empty()) {
    pieces.push_back(tail);
  } else {
    tail += block;
    tail += other_practice_;
    tail += "<script>";
    pieces.insert(pieces.end(), {tail, kPracticeScript, "</script>\n"});
  }
  pieces.push_back(kPageClosing);
  return pieces;
}

std::string PageReport::PracticeBlock(std::string_view id) const {
  return practice_->Block(record_.problem, record_.pass ? &*record_.pass : nullptr, id);
}

std::string PageReport::Html() const {
  std::string summary, tail;
  const std::vector<std::string_view> pieces = Pieces(summary, tail);
  // Adding up the sizes first allows a single allocation for a page that may run to many
  // megabytes.
  std::size_t size = 0;
  for (const std::string_view piece : pieces) size += piece.size();
  std::string html;
  html.reserve(size);
  for (const std::string_view piece : pieces) html += piece;
  return html;
}

// The pieces go to the file as they are, the published text and the script not copied into one string.
void PageReport::Write() const {
  if (!begun()) return;
  std::string summary, tail;
  WriteWholeFile(path_, Pieces(summary, tail), kLocation);
}

void PageReport::CutRow(const ProblemState& state) {
  if (!record_.pass) return;
  CutPart part = CutSection(state, record_.problem.variables, record_.forms, ++record_.cuts);
  record_.contents.emplace_back("cut-" + std::to_string(record_.cuts),
                                "Отсечение " + std::to_string(record_.cuts));
  if (part.typed) {
    record_.forms.emplace_back(std::string(state.ColName[state.NCols - 1].view()), *part.typed);
    record_.cut_forms.push_back(*part.typed);
  }
  AddNote(part.html);
  const int n = state.NRows;
  std::vector<mpq_class> parts;
  for (int j = 1; j <= state.NCols - 2; ++j) parts.push_back(Exact(state.TabNext[n][j]));
  practice_->Ending("cut");
  practice_->Cut(state.KeyRow, Exact(state.BNext[n]), parts);
}

void PageReport::FinalResult(const ProblemState& state) {
  const std::vector<mpq_class> x = TypedValues(state, record_.problem.variables);
  record_.answer = x;
  const mpq_class f = TypedObjective(state).exact();
  if (record_.search_end != SearchEnd::kNodeLimit) record_.ending = OptimumEnding(record_, f, state.Iter);
  // After branch and bound the state holds the record's table, which the page may not have shown, as after
  // the tables were summarised.
  const std::optional<PagePass> last = record_.searching() || budget_.tables_summarised()
                                           ? std::optional<PagePass>(TakePass(state, record_.tables))
                                           : record_.pass;
  practice_->Ending("optimal");
  practice_->Answer(f, x);
  FinishPass();
  if (record_.first && last) {
    record_.contents.emplace_back("answer", "Ответ");
    Commit(AnswerSection(record_.problem, state, *record_.first, *last, x));
  }
  Commit(FileAnswerSection(record_.problem, x, f));
  EndMethod();
}
