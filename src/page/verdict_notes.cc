// The verdicts of the method as the page explains them, and the ending each sets at the top of the page.

#include "page/html_text.h"
#include "page/page_markup.h"
#include "page/page_parts.h"
#include "page/page_sections.h"
#include "report/sentences.h"

namespace {

// The listing's one sentence on two lines.
std::string BasisConflictSentence() {
  // The halves are joined with nothing between them, so any space has to be in the constants. The
  // note and the ending both use this text and therefore quote the same sentence.
  return std::string(sentence::kBasisConflictFirst) + std::string(sentence::kBasisConflictSecond);
}

// The optimum's sentence as the listing shows it, whose whole numbers have a space after them.
std::string OptimumSentence(int iteration) {
  // OptimumNote and OptimumEnding both take the sentence from here, which keeps the paragraph and
  // the top of the page in step.
  return std::string(sentence::kOptimumAt) + std::to_string(iteration) + " " +
         std::string(sentence::kOptimumAfter);
}

}  // namespace

// The sentence is the report's own; the second argument explains it to the reader. The other notes
// below are built in the same way.
std::string CyclingNote() {
  return VerdictParagraph(
      sentence::kCycling,
      "Базис этой таблицы уже встречался: обычное правило могло бы повторять одни и те же таблицы "
      "бесконечно. Правило Бленда (первый по номеру подходящий столбец, а при равных отношениях — строка, "
      "базисная переменная которой стоит в столбце с меньшим номером) зацикливаться не может.");
}

std::string NoKeyRowNote() {
  return VerdictParagraph(sentence::kNoKeyRow,
                          "В ключевом столбце нет положительного элемента: переменную этого столбца можно "
                          "увеличивать без границы, не нарушая ни одной строки, и целевая функция растёт "
                          "(для минимума — убывает) неограниченно. Конечного оптимума нет.");
}

// Quotes the same sentence as InconsistentNote but explains a different moment: here the M part
// has stopped improving, there the table is already optimal.
std::string InconsistentAtKeyColumnNote() {
  return VerdictParagraph(sentence::kInconsistent,
                          "Часть при M уже не улучшается, а искусственная переменная осталась "
                          "положительной: ни одна точка не удовлетворяет всем строкам сразу.");
}

std::string BasisConflictNote() {
  return VerdictParagraph(BasisConflictSentence(),
                          "Переменная ключевого столбца уже стоит в базисе другой строки: такой шаг не "
                          "меняет базис, и программа останавливается.");
}

std::string OptimumNote(const ProblemState& state) {
  // This choice and the explanation below must follow the same test, or the quoted index row rule
  // would contradict its explanation.
  const std::string_view direction =
      IsMaximum(state) ? sentence::kMaximumIndexRow : sentence::kMinimumIndexRow;
  std::string explanation =
      IsMaximum(state) ? "Ни одна оценка Δⱼ не отрицательна: ввод любой небазисной переменной не увеличит F, "
                         "таблица оптимальна."
                       : "Ни одна оценка Δⱼ не положительна: ввод любой небазисной переменной не уменьшит "
                         "целевую функцию, таблица оптимальна.";
  // Only an artificial variable strictly above zero counts. One that stays basic at 0 leaves the
  // typed rows satisfied, so the usual explanation stands.
  bool artificial_left = false;
  for (int i = 1; i <= state.NRows; ++i)
    artificial_left = artificial_left || (HasArtificialBasic(state, i) && state.B[i] > 0.0);
  if (artificial_left) {
    // Replaces the explanation only; the quoted sentence still reports an optimum, which is why
    // this text says how to take it.
    explanation =
        "Так отчёт говорит о последней таблице: индексная строка больше не даёт улучшения. Но в базисе "
        "осталась искусственная переменная больше 0, так что эта таблица — не решение исходной задачи "
        "(см. ниже).";
  }
  return VerdictParagraph(
      OptimumSentence(state.Iter) + "<br>" + std::string(sentence::kOptimumReason) + std::string(direction),
      explanation);
}

std::string InconsistentNote() {
  return VerdictParagraph(sentence::kInconsistent,
                          "В оптимальной таблице искусственная переменная осталась положительной: исходные "
                          "строки нельзя выполнить одновременно (после отсекающих строк — нет ни одной "
                          "целочисленной точки).");
}

// The flag picks both the quoted sentence and the opening remark on table size. The 30 by 30 limit
// is plain text here and has to be kept equal to the real one by hand. For the split, b = 7/2
// gives Xⱼ ≤ 3 and Xⱼ ≥ 4.
std::string BranchAndBoundNote(bool after_cuts) {
  return VerdictParagraph(
      after_cuts ? sentence::kTableFull : sentence::kNotIntegerSoBranchAndBound,
      std::string(after_cuts
                      ? "Следующая отсекающая строка не поместилась бы в таблицу программы (30 строк и "
                        "30 столбцов). "
                      : "") +
          "Метод ветвей и границ делит задачу по дробной переменной Xⱼ = b на две: с "
          "ограничением Xⱼ ≤ ⌊b⌋ и с ограничением Xⱼ ≥ ⌊b⌋ + 1; каждая решается тем же "
          "симплекс-методом от оптимальной таблицы родителя. Узел закрывается, когда решений нет, когда его "
          "F "
          "не лучше найденного целочисленного решения (рекорда) или когда решение целочисленное.");
}

std::string IterationLimitNote() {
  // The step count is written out in the text, so a changed limit needs a change here too.
  return VerdictParagraph(sentence::kIterationLimit, "Счётчик шагов исчерпан (65535 шагов) до оптимума.");
}

PageEnding UnboundedEnding(const TypedProblem& problem, bool has_ray) {
  // Without a ray an artificial variable is still basic, so the headline says there is no solution
  // instead of giving a direction of growth. The quoted sentence is the same in both cases.
  if (!has_ray) {
    return {"Решения нет: целевая функция не ограничена, а в базисе осталась искусственная переменная",
            std::string(sentence::kNoKeyRow)};
  }
  return {std::string("Целевая функция не ограничена ") + (problem.maximum ? "сверху" : "снизу") +
              ": конечного оптимума нет",
          std::string(sentence::kNoKeyRow)};
}

PageEnding InconsistentEnding(int cuts) {
  // With no cuts the typed rows themselves conflict; after at least one, the headline speaks only
  // of integer points.
  return {cuts > 0 ? "Целочисленного решения нет: после отсечений не осталось ни одной целой точки"
                   : "Решения нет: строки задачи несовместны",
          std::string(sentence::kInconsistent)};
}

PageEnding BasisConflictEnding() {
  return {"Расчёт остановлен: шаг не меняет базис", BasisConflictSentence()};
}

PageEnding IterationLimitEnding() {
  return {"Расчёт прерван: исчерпано число шагов", std::string(sentence::kIterationLimit)};
}

// Returns an ending only for a search that stopped without a proven optimum. An empty result
// leaves the headline to other code; OptimumEnding has the wording for a finished search.
std::optional<PageEnding> SearchEnding(const SearchTree& tree) {
  switch (tree.end) {
    case SearchEnd::kOptimum:
      break;
    case SearchEnd::kNoIntegerPoint:
      return PageEnding{"Целочисленного решения нет: ни один узел метода ветвей и границ не дал целой точки",
                        std::string(sentence::kNoIntegerPoint)};
    case SearchEnd::kNodeLimit:
      return PageEnding{
          tree.best == 0 ? "Расчёт прерван: целочисленное решение не найдено за допустимое число узлов"
                         : "Расчёт прерван: целочисленное решение найдено, но его оптимальность не доказана",
          sentence::NodeLimit(tree.solved)};
  }
  return std::nullopt;
}

// After a rewrite the file's objective comes first, the tables' beside it.
PageEnding OptimumEnding(const PageRecord& record, const mpq_class& value, int iteration) {
  const std::string name = record.problem.maximum ? "Fmax" : "Fmin";
  // The tables work without the objective's constant, so it is added back here: a constant of 5
  // and a table value of 12 give "Fmax = 17".
  std::string headline =
      "Оптимум найден: " + name + " = " + Number(record.problem.objective_constant.exact() + value);
  // The bracket shows the bare table value, 12 in that example, so the reader can match the
  // headline to the last table.
  if (RewritesTheAnswer(record.problem)) headline += " (в таблицах " + name + " = " + Number(value) + ")";
  // After a search the optimum belongs to a node, so the node is quoted and the iteration is
  // ignored.
  return {headline, record.searching() ? sentence::BestNode(record.best_node) : OptimumSentence(iteration)};
}
