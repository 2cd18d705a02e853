#include "page/page_report.h"

#include <algorithm>

#include "base/output_file.h"
#include "page/file_variables.h"
#include "page/html_text.h"
#include "page/page_markup.h"
#include "page/page_parts.h"
#include "page/practice_data.h"
#include "page/practice_script.h"
#include "report/sentences.h"

namespace {

constexpr std::string_view kLocation = "page file";

// The size up to which the page shows every table: the page so far with its data block. Past it the
// tables are in the report only (a search adds its tree alone), so that the page stays below 20 MB: the
// exact fractions of a problem with magnitudes from 1e-38 to 1e38 fill it before any node.
constexpr std::size_t kTablesBudget = 16 << 20;

// What a handled ending signal adds to the published page.
constexpr std::string_view kClosingAtSignal =
    "<section class=\"stop\"><h2>Расчёт остановлен</h2><p>Программа завершена сигналом; страница "
    "показывает то, что было получено до этого.</p></section>\n</main>\n</body>\n</html>\n";

mpq_class Exact(const Real& value) {
  return value.exact();
}

// The listing's one sentence on two lines.
const std::string kBasisConflict =
    std::string(sentence::kBasisConflictFirst) + std::string(sentence::kBasisConflictSecond);

// The optimum's sentence as the listing shows it, whose whole numbers have a space after them.
std::string OptimumSentence(int iteration) {
  return std::string(sentence::kOptimumAt) + std::to_string(iteration) + " " +
         std::string(sentence::kOptimumAfter);
}

std::string StopText(const RunEnd& end) {
  if (end.cause() == RunEnd::Cause::kInterrupt) {
    return VerdictParagraph("Расчёт прерван клавишей Ctrl-C.",
                            "Страница показывает таблицы, полученные до прерывания.");
  }
  std::string explanation;
  switch (end.error_number()) {
    case kDivisionByZeroError:
      explanation = "Деление на нуль; расчёт дальше невозможен.";
      break;
    default:
      explanation = "Файл отчёта не удалось записать (номер ошибки системы " +
                    std::to_string(end.error_number()) + "); страница показывает то, что было получено.";
  }
  return VerdictParagraph(end.ConsoleLine(), explanation);
}

}  // namespace

void FillPass(const ProblemState& state, int number, PageReport::Pass& pass) {
  FillExactTable(state, pass);
  pass.number = number;
  pass.iteration = state.Iter;
  pass.has_m_row = false;
  pass.ratio.clear();
  pass.key_column = 0;
  pass.key_row = 0;
  pass.notes.clear();
}

PageReport::Pass TakePass(const ProblemState& state, int number) {
  PageReport::Pass pass;
  FillPass(state, number, pass);
  return pass;
}

PageReport::PageReport(std::string path)
    : path_(std::move(path)), practice_(std::make_unique<PracticeData>()) {}

PageReport::~PageReport() {
  if (begun_) RegisterPageAtSignal("", nullptr, "");
}

void PageReport::Begin(const TypedProblem& problem) {
  begun_ = true;
  problem_ = problem;
  Commit(PageHead());
  Commit(ProblemSection(problem));
  Commit(FileVariablesSection(problem));
  summary_at_ = committed_.view().size();
  RegisterPageAtSignal(path_, &committed_, kClosingAtSignal);
}

void PageReport::Commit(std::string_view html) {
  committed_.Append(html);
}

void PageReport::FinishPass() {
  if (!pass_) return;
  practice_->Finish(*pass_);
  Commit(PassSection(*pass_));
  spare_ = std::move(*pass_);
  pass_.reset();
}

// The method has ended: its last table and what follows it are published, and a signal from here on closes
// the page without a stop.
void PageReport::EndMethod() {
  method_ended_ = true;
  FinishPass();
  RegisterPageAtSignal(path_, &committed_, kPageClosing);
}

void PageReport::AddNote(std::string_view html) {
  if (!node_shown_ || tables_summarised_) return;
  if (pass_) {
    pass_->notes += html;
  } else {
    Commit(html);
  }
}

void PageReport::Table(const ProblemState& state) {
  if (!begun_) return;
  if (!searching_ && !tables_summarised_ && !WithinBudget()) SummariseTables();
  FinishPass();
  if (!node_shown_ || tables_summarised_) return;
  pass_.emplace(std::move(spare_));
  FillPass(state, ++tables_, *pass_);
  contents_.emplace_back("table-" + std::to_string(tables_), "Таблица " + std::to_string(tables_));
  NoteDroppedColumns();
  if (!first_) LearnFirstTable(state);
  // The picture follows the method to node 1; the nodes' own points are in their tables.
  if (problem_.variables == 2 && !searching_) {
    const std::vector<mpq_class> x = TypedValues(state, 2);
    auto same = [&](const VisitedPoint& p) { return p.x1 == x[1] && p.x2 == x[2]; };
    const auto known = std::find_if(visited_.begin(), visited_.end(), same);
    if (known == visited_.end()) {
      visited_.push_back({x[1], x[2], {tables_}});
    } else {
      known->tables.push_back(tables_);
    }
  }
}

bool PageReport::WithinBudget() const {
  return committed_.view().size() + practice_->TablesSize() < kTablesBudget;
}

// The table shown last ends the practice too, and one sentence says where the rest is.
void PageReport::SummariseTables() {
  practice_->Ending("stop");
  FinishPass();
  tables_summarised_ = true;
  Commit("<p class=\"tables-summarised\">Страница достигла " + std::to_string(kTablesBudget >> 20) +
         " МБ: таблицы начиная с таблицы " + std::to_string(tables_ + 1) +
         " не показаны (все таблицы есть в отчёте); итог расчёта — в начале страницы и ниже.</p>\n");
}

// An artificial column that has left the table since the last one is said, with why.
void PageReport::NoteDroppedColumns() {
  for (const std::string& name : last_columns_) {
    if (std::find(pass_->columns.begin(), pass_->columns.end(), name) != pass_->columns.end()) continue;
    pass_->notes += "<p class=\"dropped\">Столбец " + SubscriptName(name) +
                    " убран из таблицы: искусственная переменная " + SubscriptName(name) +
                    " вышла из базиса, равна 0 и в базис больше не вводится, так что её столбец больше не "
                    "нужен.</p>\n";
  }
  last_columns_ = pass_->columns;
}

// The first table is the canonical form: it is shown, kept for the dual values, and each slack variable
// is written in the typed variables from its row.
void PageReport::LearnFirstTable(const ProblemState& state) {
  first_ = *pass_;
  converted_ = state.OrigKind == 1;
  Commit(CanonicalSection(problem_, *first_, converted_));
  forms_ = SlackForms(state, problem_.variables);
}

void PageReport::IndexRow(const ProblemState& state) {
  if (!pass_) return;
  pass_->has_index = true;
  pass_->value = Exact(state.FVal);
  pass_->value_m = Exact(state.FValM);
  for (int j = 1; j <= state.NCols; ++j) {
    pass_->delta.push_back(Exact(state.Delta[j]));
    pass_->delta_m.push_back(Exact(state.DeltaM[j]));
    if (IsArtificialColumn(state, j)) pass_->has_m_row = true;
  }
  for (int i = 1; i <= state.NRows; ++i) {
    if (HasArtificialBasic(state, i)) pass_->has_m_row = true;
  }
  if (pass_->number == 1) pass_->notes += IndexRowWorked(*pass_);
  pass_->notes += BasicSolutionText(*pass_);
}

void PageReport::CyclingDetected(const ProblemState&) {
  AddNote(VerdictParagraph(
      sentence::kCycling,
      "Базис этой таблицы уже встречался: обычное правило могло бы повторять одни и те же таблицы "
      "бесконечно. Правило Бленда (первый по номеру подходящий столбец, а при равных отношениях — строка, "
      "базисная переменная которой стоит в столбце с меньшим номером) зацикливаться не может."));
}

void PageReport::KeyColumn(const ProblemState& state, KeyRule rule) {
  if (!pass_) return;
  pass_->key_column = state.KeyCol;
  practice_->Rule(rule);
  for (int i = 1; i <= state.NRows; ++i) {
    if (state.Tab[i][state.KeyCol] > 0.0) {
      pass_->ratio.emplace_back(Exact(state.RowAux[i]));
    } else {
      pass_->ratio.emplace_back();
    }
  }
  pass_->notes += CandidatesText(*pass_) + KeyColumnReason(*pass_, rule);
}

void PageReport::KeyRow(const ProblemState& state, KeyRule rule) {
  if (!pass_) return;
  pass_->key_row = state.KeyRow;
  pass_->notes += KeyRowReason(*pass_, rule) + RectangleText(*pass_);
}

void PageReport::NoKeyRow(const ProblemState& state) {
  practice_->Ending("unbounded");
  AddNote(VerdictParagraph(sentence::kNoKeyRow,
                           "В ключевом столбце нет положительного элемента: переменную этого столбца можно "
                           "увеличивать без границы, не нарушая ни одной строки, и целевая функция растёт "
                           "(для минимума — убывает) неограниченно. Конечного оптимума нет."));
  ray_ = RayOf(state, problem_);
  if (ray_) {
    SetEnding(std::string("Целевая функция не ограничена ") + (problem_.maximum ? "сверху" : "снизу") +
                  ": конечного оптимума нет",
              sentence::kNoKeyRow);
    FinishPass();
    Commit(RaySection(problem_, *ray_));
  } else {
    SetEnding("Решения нет: целевая функция не ограничена, а в базисе осталась искусственная переменная",
              sentence::kNoKeyRow);
  }
  EndMethod();
}

void PageReport::InconsistentAtKeyColumn(const ProblemState&) {
  practice_->Ending("inconsistent");
  SetInconsistentEnding();
  AddNote(VerdictParagraph(sentence::kInconsistent,
                           "Часть при M уже не улучшается, а искусственная переменная осталась "
                           "положительной: ни одна точка не удовлетворяет всем строкам сразу."));
  EndMethod();
}

void PageReport::BasisConflict(const ProblemState&) {
  practice_->Ending("conflict");
  SetEnding("Расчёт остановлен: шаг не меняет базис", kBasisConflict);
  AddNote(VerdictParagraph(kBasisConflict,
                           "Переменная ключевого столбца уже стоит в базисе другой строки: такой шаг не "
                           "меняет базис, и программа останавливается."));
  EndMethod();
}

void PageReport::OptimumVerdict(const ProblemState& state) {
  const std::string_view direction =
      IsMaximum(state) ? sentence::kMaximumIndexRow : sentence::kMinimumIndexRow;
  std::string explanation =
      IsMaximum(state) ? "Ни одна оценка Δⱼ не отрицательна: ввод любой небазисной переменной не увеличит F, "
                         "таблица оптимальна."
                       : "Ни одна оценка Δⱼ не положительна: ввод любой небазисной переменной не уменьшит "
                         "целевую функцию, таблица оптимальна.";
  bool artificial_left = false;
  for (int i = 1; i <= state.NRows; ++i)
    artificial_left = artificial_left || (HasArtificialBasic(state, i) && state.B[i] > 0.0);
  if (artificial_left) {
    explanation =
        "Так отчёт говорит о последней таблице: индексная строка больше не даёт улучшения. Но в базисе "
        "осталась искусственная переменная больше 0, так что эта таблица — не решение исходной задачи "
        "(см. ниже).";
  }
  AddNote(VerdictParagraph(
      OptimumSentence(state.Iter) + "<br>" + std::string(sentence::kOptimumReason) + std::string(direction),
      explanation));
}

void PageReport::Inconsistent(const ProblemState&) {
  practice_->Ending("inconsistent");
  SetInconsistentEnding();
  AddNote(VerdictParagraph(sentence::kInconsistent,
                           "В оптимальной таблице искусственная переменная осталась положительной: исходные "
                           "строки нельзя выполнить одновременно (после отсекающих строк — нет ни одной "
                           "целочисленной точки)."));
  EndMethod();
}

void PageReport::BranchAndBoundStart(const ProblemState&, bool after_cuts) {
  searching_ = true;
  // The practice follows the method up to here: a node's tables come from its parent's, not by a pivot.
  practice_->Ending("stop");
  AddNote(VerdictParagraph(
      after_cuts ? sentence::kTableFull : "Решение продолжается методом ветвей и границ",
      std::string(after_cuts
                      ? "Следующая отсекающая строка не поместилась бы в таблицу программы (30 строк и "
                        "30 столбцов). "
                      : "") +
          "Метод ветвей и границ делит задачу по дробной переменной Xⱼ = b на две: с "
          "ограничением Xⱼ ≤ ⌊b⌋ и с ограничением Xⱼ ≥ ⌊b⌋ + 1; каждая решается тем же "
          "симплекс-методом от оптимальной таблицы родителя. Узел закрывается, когда решений нет, когда его "
          "F "
          "не лучше найденного целочисленного решения (рекорда) или когда решение целочисленное."));
}

void PageReport::CutRowRemoved(const ProblemState&, const VarName& surplus) {
  AddNote(CutRowRemovedParagraph(surplus.view()));
}

void PageReport::NodeStart(const SearchNode& node) {
  FinishPass();
  node_shown_ = WithinBudget();
  if (node_shown_) {
    Commit(NodeOpening(node));
  } else if (!nodes_summarised_) {
    nodes_summarised_ = true;
    Commit("<p class=\"nodes-summarised\">Страница достигла " + std::to_string(kTablesBudget >> 20) +
           " МБ: таблицы узлов начиная с узла " + std::to_string(node.number) +
           " не показаны, их итоги — в таблице дерева ниже (все таблицы есть в отчёте).</p>\n");
  }
}

void PageReport::NodeEnd(const SearchNode& node) {
  if (node.parent == 0) {
    AddNote(NodeEndParagraph(node));
    return;
  }
  FinishPass();
  if (node_shown_) Commit(NodeEndParagraph(node) + "</details>\n");
  node_shown_ = true;
}

void PageReport::NodeBranched(const SearchNode& node) {
  AddNote(BranchingParagraph(node));
  const std::string_view name = node.branch_variable.view();
  if (problem_.variables != 2 || (name != "X1" && name != "X2")) return;
  const std::size_t j = name == "X1" ? 1 : 2;
  const mpq_class value = node.branch_value.exact();
  mpq_class floor;
  mpz_fdiv_q(floor.get_num_mpz_t(), value.get_num_mpz_t(), value.get_den_mpz_t());
  TypedForm at_most(3), at_least(3);  // floor - Xj >= 0 and Xj - (floor + 1) >= 0
  at_most[0] = floor, at_most[j] = -1;
  at_least[0] = -(floor + 1), at_least[j] = 1;
  branches_.push_back(at_most);
  branches_.push_back(at_least);
}

void PageReport::SearchResult(const SearchTree& tree) {
  FinishPass();
  node_shown_ = true;
  Commit(SearchSection(tree));
  const std::string stopped = sentence::NodeLimit(tree.solved);
  best_node_ = tree.best;
  switch (tree.end) {
    case SearchEnd::kOptimum:
      break;
    case SearchEnd::kNoIntegerPoint:
      SetEnding("Целочисленного решения нет: ни один узел метода ветвей и границ не дал целой точки",
                sentence::kNoIntegerPoint);
      break;
    case SearchEnd::kNodeLimit:
      optimum_unproved_ = true;
      SetEnding(tree.best == 0
                    ? "Расчёт прерван: целочисленное решение не найдено за допустимое число узлов"
                    : "Расчёт прерван: целочисленное решение найдено, но его оптимальность не доказана",
                stopped);
      break;
  }
  if (tree.best == 0) EndMethod();
}

void PageReport::IterationLimit(const ProblemState&) {
  practice_->Ending("stop");
  SetEnding("Расчёт прерван: исчерпано число шагов", sentence::kIterationLimit);
  AddNote(VerdictParagraph(sentence::kIterationLimit, "Счётчик шагов исчерпан (65535 шагов) до оптимума."));
  EndMethod();
}

void PageReport::SetEnding(std::string verdict, std::string_view report_sentence) {
  ending_ = "<section class=\"ending\" id=\"ending\"><h2>Итог: " + verdict +
            "</h2>\n<p>В отчёте: " + Verdict(report_sentence) + "</p>\n</section>\n";
}

void PageReport::SetInconsistentEnding() {
  SetEnding(cut_count_ > 0 ? "Целочисленного решения нет: после отсечений не осталось ни одной целой точки"
                           : "Решения нет: строки задачи несовместны",
            sentence::kInconsistent);
}

void PageReport::Stopped(const RunEnd& end) {
  if (!begun_ || method_ended_) return;
  stop_ = StopText(end);
}

// A long run gets a table of contents under the verdict.
std::string PageReport::Contents() const {
  if (tables_ <= 6) return "";
  std::string html = "<nav class=\"contents\"><h2>Содержание</h2>\n<ol>\n";
  for (const auto& [id, title] : contents_) html += "<li><a href=\"#" + id + "\">" + title + "</a></li>\n";
  return html + "</ol>\n</nav>\n";
}

std::vector<std::string_view> PageReport::Pieces(std::string& summary, std::string& tail) const {
  const std::string_view committed = committed_.view();
  const std::size_t at = std::min(summary_at_, committed.size());
  summary = ending_ + Contents();
  if (pass_) tail += PassSection(*pass_);
  if (!stop_.empty()) tail += "<section class=\"stop\"><h2>Расчёт остановлен</h2>" + stop_ + "</section>\n";
  if (problem_.variables == 2)
    tail += PictureSection({&problem_, &visited_, &cuts_, &answer_, &ray_, &branches_});
  // The data of the practice mode and its script, which puts the switch "Решать самому" on the page;
  // without script the page is the worked solution alone.
  const std::string block = practice_->Block(problem_, pass_ ? &*pass_ : nullptr);
  std::vector<std::string_view> pieces = {committed.substr(0, at), summary, committed.substr(at)};
  if (block.empty()) {
    pieces.push_back(tail);
  } else {
    tail += block;
    tail += "<script>";
    pieces.insert(pieces.end(), {tail, kPracticeScript, "</script>\n"});
  }
  pieces.push_back(kPageClosing);
  return pieces;
}

std::string PageReport::Html() const {
  std::string summary, tail;
  const std::vector<std::string_view> pieces = Pieces(summary, tail);
  std::size_t size = 0;
  for (const std::string_view piece : pieces) size += piece.size();
  std::string html;
  html.reserve(size);
  for (const std::string_view piece : pieces) html += piece;
  return html;
}

// The pieces go to the file as they are, the published text and the script not copied into one string.
void PageReport::Write() const {
  if (!begun_) return;
  std::string summary, tail;
  WriteWholeFile(path_, Pieces(summary, tail), kLocation);
}

void PageReport::CutRow(const ProblemState& state) {
  if (!pass_) return;
  CutPart part = CutSection(state, problem_.variables, forms_, ++cut_count_);
  contents_.emplace_back("cut-" + std::to_string(cut_count_), "Отсечение " + std::to_string(cut_count_));
  if (part.typed) {
    forms_.emplace_back(std::string(state.ColName[state.NCols - 1].view()), *part.typed);
    cuts_.push_back(*part.typed);
  }
  AddNote(part.html);
  const int n = state.NRows;
  std::vector<mpq_class> parts;
  for (int j = 1; j <= state.NCols - 2; ++j) parts.push_back(Exact(state.TabNext[n][j]));
  practice_->Ending("cut");
  practice_->Cut(state.KeyRow, Exact(state.BNext[n]), parts);
}

void PageReport::FinalResult(const ProblemState& state) {
  const std::vector<mpq_class> x = TypedValues(state, problem_.variables);
  answer_ = x;
  mpq_class f = TypedObjective(state).exact();
  if (!optimum_unproved_) {
    // After a rewrite the file's objective comes first, the tables' beside it.
    const std::string name = problem_.maximum ? "Fmax" : "Fmin";
    std::string headline =
        "Оптимум найден: " + name + " = " + Number(problem_.objective_constant.exact() + f);
    if (RewritesTheAnswer(problem_)) headline += " (в таблицах " + name + " = " + Number(f) + ")";
    SetEnding(headline, searching_ ? sentence::BestNode(best_node_) : OptimumSentence(state.Iter));
  }
  // After branch and bound the state holds the record's table, which the page may not have shown, as after
  // the tables were summarised.
  const std::optional<Pass> last =
      searching_ || tables_summarised_ ? std::optional<Pass>(TakePass(state, tables_)) : pass_;
  practice_->Ending("optimal");
  practice_->Answer(f, x);
  FinishPass();
  // The answer in the file's own terms leads where a rewrite made the tables' another problem.
  const bool file_first = RewritesTheAnswer(problem_);
  if (file_first) Commit(FileAnswerSection(problem_, x, TypedObjective(state).exact()));
  if (first_ && last) {
    contents_.emplace_back("answer", "Ответ");
    Commit(AnswerSection(problem_, state, *first_, *last, x));
  }
  if (!file_first) Commit(FileAnswerSection(problem_, x, TypedObjective(state).exact()));
  EndMethod();
}
