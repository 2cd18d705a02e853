#include "page/page_report.h"

#include "base/output_file.h"
#include "page/html_text.h"
#include "page/page_parts.h"

namespace {

constexpr std::string_view kLocation = "page file";

// The size up to which the page shows the tables of every node of branch and bound.
constexpr std::size_t kNodeTablesBudget = 16 << 20;

// What a handled ending signal adds to the published page.
constexpr std::string_view kClosingAtSignal =
    "<section class=\"stop\"><h2>Расчёт остановлен</h2><p>Программа завершена сигналом; страница "
    "показывает то, что было получено до этого.</p></section>\n</main>\n</body>\n</html>\n";

mpq_class Exact(const Real& value) {
  return value.exact();
}

PageReport::Pass TakePass(const ProblemState& state, int number) {
  PageReport::Pass pass;
  pass.number = number;
  pass.iteration = state.Iter;
  pass.maximum = IsMaximum(state);
  for (int j = 1; j <= state.NCols; ++j) {
    pass.columns.emplace_back(state.ColName[j].view());
    pass.artificial_column.push_back(IsArtificialColumn(state, j));
    pass.cost.push_back(Exact(state.C(j)));
  }
  for (int i = 1; i <= state.NRows; ++i) {
    pass.basis.emplace_back(state.BasisName[i].view());
    pass.basic_cost.push_back(Exact(state.CB[i]));
    pass.artificial_basic.push_back(HasArtificialBasic(state, i));
    pass.free_term.push_back(Exact(state.B[i]));
    std::vector<mpq_class> row;
    for (int j = 1; j <= state.NCols; ++j) row.push_back(Exact(state.Tab[i][j]));
    pass.entry.push_back(std::move(row));
  }
  return pass;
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

PageReport::PageReport(std::string path) : path_(std::move(path)) {}

PageReport::~PageReport() {
  if (begun_) RegisterPageAtSignal("", nullptr, "");
}

void PageReport::Begin(const TypedProblem& problem) {
  begun_ = true;
  problem_ = problem;
  Commit(PageHead());
  Commit(ProblemSection(problem));
  RegisterPageAtSignal(path_, &committed_, kClosingAtSignal);
}

void PageReport::Commit(std::string_view html) {
  committed_.Append(html);
}

void PageReport::FinishPass() {
  if (!pass_) return;
  Commit(PassSection(*pass_));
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
  if (!node_shown_) return;
  if (pass_) {
    pass_->notes += html;
  } else {
    Commit(html);
  }
}

void PageReport::Table(const ProblemState& state) {
  if (!begun_) return;
  FinishPass();
  if (!node_shown_) return;
  pass_ = TakePass(state, ++tables_);
  if (!first_) LearnFirstTable(state);
  // The picture follows the method to node 1; the nodes' own points are in their tables.
  if (problem_.variables == 2 && !searching_) {
    const std::vector<mpq_class> x = TypedValues(state, 2);
    if (visited_.empty() || visited_.back() != std::pair(x[1], x[2])) visited_.emplace_back(x[1], x[2]);
  }
}

// The first table is the canonical form: it is shown, kept for the dual values, and each slack variable
// is written in the typed variables from its row.
void PageReport::LearnFirstTable(const ProblemState& state) {
  first_ = *pass_;
  converted_ = state.OrigKind == 1;
  Commit(CanonicalSection(problem_, *first_, converted_));
  const int n = problem_.variables;
  for (int c = n + 1; c <= state.NCols; ++c) {
    if (IsArtificialColumn(state, c)) continue;
    for (int i = 1; i <= state.NRows; ++i) {
      const mpq_class sign = Exact(state.Tab[i][c]);
      if (sign == 0) continue;
      TypedForm form(n + 1);
      form[0] = Exact(state.B[i]) / sign;
      for (int j = 1; j <= n; ++j) form[j] = -Exact(state.Tab[i][j]) / sign;
      forms_.emplace_back(std::string(state.ColName[c].view()), std::move(form));
    }
  }
}

std::optional<PageReport::TypedForm> PageReport::FormOf(const std::string& name) const {
  const int n = problem_.variables;
  if (name.size() >= 2 && name[0] == 'X') {
    const int j = std::stoi(name.substr(1));
    if (j >= 1 && j <= n) {
      TypedForm form(n + 1);
      form[j] = 1;
      return form;
    }
  }
  for (const auto& [known, form] : forms_) {
    if (known == name) return form;
  }
  return std::nullopt;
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
}

void PageReport::CyclingDetected(const ProblemState&) {
  AddNote(VerdictParagraph(
      "Обнаружено зацикливание: далее ключевой столбец и ключевая строка выбираются по правилу Бленда",
      "Базис этой таблицы уже встречался: обычное правило могло бы повторять одни и те же таблицы "
      "бесконечно. Правило Бленда (первый по номеру подходящий столбец, а при равных отношениях — строка, "
      "базисная переменная которой стоит в столбце с меньшим номером) зацикливаться не может."));
}

void PageReport::KeyColumn(const ProblemState& state, KeyRule rule) {
  if (!pass_) return;
  pass_->key_column = state.KeyCol;
  for (int i = 1; i <= state.NRows; ++i) {
    if (state.Tab[i][state.KeyCol] > 0.0) {
      pass_->ratio.emplace_back(Exact(state.RowAux[i]));
    } else {
      pass_->ratio.emplace_back();
    }
  }
  pass_->notes += KeyColumnReason(*pass_, rule);
}

void PageReport::KeyRow(const ProblemState& state, KeyRule rule) {
  if (!pass_) return;
  pass_->key_row = state.KeyRow;
  pass_->notes += KeyRowReason(*pass_, rule);
}

void PageReport::NoKeyRow(const ProblemState&) {
  AddNote(VerdictParagraph("РЕШЕНИЙ НЕТ т.к. невозможно определить ключевую строку",
                           "В ключевом столбце нет положительного элемента: переменную этого столбца можно "
                           "увеличивать без границы, не нарушая ни одной строки, и целевая функция растёт "
                           "(для минимума — убывает) неограниченно. Конечного оптимума нет."));
  EndMethod();
}

void PageReport::InconsistentAtKeyColumn(const ProblemState&) {
  AddNote(VerdictParagraph("РЕШЕНИЙ НЕТ т.к. система ограничений несовместна",
                           "Часть при M уже не улучшается, а искусственная переменная осталась "
                           "положительной: ни одна точка не удовлетворяет всем строкам сразу."));
  EndMethod();
}

void PageReport::BasisConflict(const ProblemState&) {
  AddNote(VerdictParagraph("РЕШЕНИЙ НЕТ т.к. в базисном столбце уже есть такая переменная.",
                           "Переменная ключевого столбца уже стоит в базисе другой строки: такой шаг не "
                           "меняет базис, и программа останавливается."));
  EndMethod();
}

void PageReport::OptimumVerdict(const ProblemState& state) {
  const std::string direction = IsMaximum(state)
                                    ? "МАКСИМУМ индексная строка не содержит отицательных элементов."
                                    : "МИНИМУМ индексная строка не содержит положительных элементов.";
  const std::string explanation =
      IsMaximum(state) ? "Ни одна оценка Δⱼ не отрицательна: ввод любой небазисной переменной не увеличит F, "
                         "таблица оптимальна."
                       : "Ни одна оценка Δⱼ не положительна: ввод любой небазисной переменной не уменьшит "
                         "целевую функцию, таблица оптимальна.";
  AddNote(VerdictParagraph("В " + std::to_string(state.Iter) +
                               " -й итерации было получено оптимальное решение<br>т.к. при исследовании на " +
                               direction,
                           explanation));
}

void PageReport::Inconsistent(const ProblemState&) {
  AddNote(VerdictParagraph("РЕШЕНИЙ НЕТ т.к. система ограничений несовместна",
                           "В оптимальной таблице искусственная переменная осталась положительной: исходные "
                           "строки нельзя выполнить одновременно (после отсекающих строк — нет ни одной "
                           "целочисленной точки)."));
  EndMethod();
}

void PageReport::BranchAndBoundStart(const ProblemState&, bool after_cuts) {
  searching_ = true;
  AddNote(VerdictParagraph(
      after_cuts ? "Таблица заполнена: решение продолжается методом ветвей и границ"
                 : "Решение продолжается методом ветвей и границ",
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
  node_shown_ = committed_.view().size() < kNodeTablesBudget;
  if (node_shown_) {
    Commit(NodeOpening(node));
  } else if (!nodes_summarised_) {
    nodes_summarised_ = true;
    Commit("<p class=\"nodes-summarised\">Страница достигла " + std::to_string(kNodeTablesBudget >> 20) +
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
  if (tree.best == 0) EndMethod();
}

void PageReport::IterationLimit(const ProblemState&) {
  AddNote(VerdictParagraph("РАСЧЁТ ПРЕРВАН т.к. превышено допустимое число итераций",
                           "Счётчик шагов исчерпан (65535 шагов) до оптимума."));
  EndMethod();
}

void PageReport::Stopped(const RunEnd& end) {
  if (!begun_ || method_ended_) return;
  stop_ = StopText(end);
}

std::string PageReport::Html() const {
  std::string html(committed_.view());
  if (pass_) html += PassSection(*pass_);
  if (!stop_.empty()) html += "<section class=\"stop\"><h2>Расчёт остановлен</h2>" + stop_ + "</section>\n";
  if (problem_.variables == 2) html += PictureSection({&problem_, &visited_, &cuts_, &answer_, &branches_});
  html += kPageClosing;
  return html;
}

void PageReport::Write() const {
  if (begun_) WriteWholeFile(path_, Html(), kLocation);
}

// The cut is told after its row and columns are in the next table: row NRows, with its slack and
// artificial columns last; the source row KeyRow is still in the current table.
void PageReport::CutRow(const ProblemState& state) {
  if (!pass_) return;
  const int s = state.KeyRow;
  const int n = state.NRows;
  const int columns = state.NCols - 2;
  const std::string slack(state.ColName[state.NCols - 1].view());
  const std::string artificial(state.ColName[state.NCols].view());
  std::string html =
      "<section class=\"cut\"><h3>Отсекающая строка</h3>\n<p>Оптимум не целочисленный. "
      "Источник отсечения — строка " +
      std::to_string(s) + " (базисная переменная " + SubscriptName(state.BasisName[s].view()) + " = " +
      FractionText(Exact(state.B[s])) +
      "): у её свободного члена наибольшая дробная "
      "часть {" +
      FractionText(Exact(state.B[s])) + "} = " + FractionText(Exact(state.BNext[n])) +
      " (при равных берётся последняя строка).</p>\n";
  html += std::string("<table class=\"fractions") + (columns > kWideTable ? " wide" : "") +
          "\"><tr><th></th><th>H</th>";
  for (int j = 1; j <= columns; ++j) html += "<th>" + Escaped(state.ColName[j].view()) + "</th>";
  html +=
      "</tr>\n<tr><th>строка " + std::to_string(s) + "</th><td>" + FractionText(Exact(state.B[s])) + "</td>";
  for (int j = 1; j <= columns; ++j) html += "<td>" + FractionText(Exact(state.Tab[s][j])) + "</td>";
  html += "</tr>\n<tr><th>дробные части</th><td>" + FractionText(Exact(state.BNext[n])) + "</td>";
  for (int j = 1; j <= columns; ++j) html += "<td>" + FractionText(Exact(state.TabNext[n][j])) + "</td>";
  html += "</tr></table>\n";
  // Σ {a_sj}·v_j >= {b_s}: every integer point satisfies it, the fractional optimum does not.
  std::string sum;
  const int typed = problem_.variables;
  std::optional<TypedForm> in_typed = TypedForm(typed + 1);
  (*in_typed)[0] = -Exact(state.BNext[n]);
  for (int j = 1; j <= columns; ++j) {
    const mpq_class f = Exact(state.TabNext[n][j]);
    if (f == 0) continue;
    sum += TermText(f, state.ColName[j].view(), sum.empty());
    const std::optional<TypedForm> form = FormOf(std::string(state.ColName[j].view()));
    if (!form || !in_typed) {
      in_typed.reset();
      continue;
    }
    for (int k = 0; k <= typed; ++k) (*in_typed)[k] += f * (*form)[k];
  }
  if (sum.empty()) sum = "0";
  html += "<p>Отсечение: <span class=\"formula\">" + sum + " ≥ " + FractionText(Exact(state.BNext[n])) +
          "</span>. Ему удовлетворяет каждая целочисленная точка, а текущий оптимум — нет (там все "
          "небазисные переменные равны 0). В таблицу оно входит строкой <span class=\"formula\">" +
          sum + " − " + SubscriptName(slack) + " + " + SubscriptName(artificial) + " = " +
          FractionText(Exact(state.BNext[n])) + "</span> с дополнительной переменной " +
          SubscriptName(slack) + " и искусственной " + SubscriptName(artificial) + ".</p>\n";
  if (in_typed) {
    std::string typed_sum;
    for (int j = 1; j <= typed; ++j)
      typed_sum += TermText((*in_typed)[j], "X" + std::to_string(j), typed_sum.empty());
    if (typed_sum.empty()) typed_sum = "0";
    html += "<p>В исходных переменных: <span class=\"formula typed-cut\">" + typed_sum + " ≥ " +
            FractionText(-(*in_typed)[0]) + "</span>.</p>\n";
    forms_.emplace_back(slack, *in_typed);
    cuts_.push_back(*in_typed);
  } else {
    html +=
        "<p>В исходных переменных X это отсечение не записывается: в нём есть искусственная "
        "переменная.</p>\n";
  }
  html += "</section>\n";
  AddNote(html);
}

void PageReport::FinalResult(const ProblemState& state) {
  const std::vector<mpq_class> x = TypedValues(state, problem_.variables);
  answer_ = x;
  FinishPass();
  if (first_) Commit(AnswerSection(problem_, state, *first_, x));
  EndMethod();
}
