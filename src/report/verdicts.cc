/*
 * Turns values of the problem state into the sentences of the report, appending to the
 * ReportWriter passed in and leaving the state unchanged. A key line takes two calls:
 * WriteKeyColumn leaves it open, and WriteKeyRow, WriteNoKeyRow or WriteInconsistentAtKeyColumn
 * has to follow to end it. Where a sentence opens an outcome, BeginOutcome is called before its
 * first word, so that the kept text includes it.
 */
#include "report/verdicts.h"

#include <cstdio>

#include "report/report_writer.h"

void WriteKeyColumn(ReportWriter& report, const ProblemState& state) {
  report.WriteText("Ключевой столбец: ");
  report.WriteWholeNumber(state.KeyCol);
}

void WriteKeyRow(ReportWriter& report, const ProblemState& state) {
  report.WriteText("Ключевая строка: ");
  report.WriteWholeNumber(state.KeyRow);
  report.WriteLineEnd();
}

void WriteNoKeyRow(ReportWriter& report) {
  // The open key line ends before BeginOutcome, which keeps it out of the outcome text.
  report.WriteLineEnd();
  report.BeginOutcome();
  report.WriteTextLine("РЕШЕНИЙ НЕТ т.к. невозможно определить ключевую строку");
}

void WriteBasisConflict(ReportWriter& report) {
  report.BeginOutcome();
  report.WriteTextLine("РЕШЕНИЙ НЕТ т.к. в базисном столбце уже есть ");
  report.WriteTextLine("такая переменная.");
}

void WriteOptimumVerdict(ReportWriter& report, const ProblemState& state) {
  report.BeginOutcome();
  report.WriteText("В ");
  report.WriteWholeNumber(state.Iter);
  report.WriteTextLine("-й итерации было получено оптимальное решение");
  report.WriteText("т.к. при исследовании на ");
  // The wording follows the direction solved in: a maximum converted to a minimum reads МИНИМУМ
  // here, yet WriteFinalResult shows it as Fmax.
  if (IsMaximum(state)) {
    report.WriteTextLine("МАКСИМУМ индексная строка не содержит отицательных элементов.");
  } else {
    report.WriteTextLine("МИНИМУМ индексная строка не содержит положительных элементов.");
  }
}

void WriteFinalResult(ReportWriter& report, const ProblemState& state) {
  if (state.NonInteger == 0.0) report.WriteTextLine("Данное решение является целочисленым.");
  report.WriteTextLine("При этом:");
  report.WriteText(IsTypedMaximum(state) ? "Fmax=" : "Fmin=");
  report.WriteNumber(TypedObjective(state));
  report.WriteLineEnd();
  // Only basic variables are listed, in row order from 1; with NRows 0 the block ends after the
  // objective value.
  for (int i = 1; i <= state.NRows; ++i) {
    report.WriteText("  ");
    report.WriteText(state.BasisName[i].view());
    report.WriteText("=");
    report.WriteNumber(state.B[i]);
    report.WriteLineEnd();
  }
}

// Leaves the start of the outcome text where it was; WriteInconsistentAtKeyColumn sets it first.
void WriteInconsistent(ReportWriter& report) {
  report.WriteTextLine("РЕШЕНИЙ НЕТ т.к. система ограничений несовместна");
}

void WriteInconsistentAtKeyColumn(ReportWriter& report) {
  report.WriteLineEnd();
  report.BeginOutcome();
  WriteInconsistent(report);
}

// The run goes on after this sentence, so it opens no outcome.
void WriteCyclingDetected(ReportWriter& report) {
  report.WriteTextLine(
      "Обнаружено зацикливание: далее ключевой столбец и ключевая строка выбираются по правилу Бленда");
}

void WriteIterationLimit(ReportWriter& report) {
  report.BeginOutcome();
  report.WriteTextLine("РАСЧЁТ ПРЕРВАН т.к. превышено допустимое число итераций");
}
