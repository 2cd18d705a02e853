#include "report/verdicts.h"

#include "report/outcome_text.h"
#include "report/report_file.h"

void WriteKeyColumn(const ProblemState& state) {
  WriteText("Ключевой столбец: ");
  WriteWholeNumber(state.KeyCol);
}

void WriteKeyRow(const ProblemState& state) {
  WriteText("Ключевая строка: ");
  WriteWholeNumber(state.KeyRow);
  WriteLineEnd();
}

void WriteNoKeyRow() {
  WriteLineEnd();
  KeptOutcome().Begin();
  WriteTextLine("РЕШЕНИЙ НЕТ т.к. невозможно определить ключевую строку");
}

void WriteBasisConflict() {
  KeptOutcome().Begin();
  WriteTextLine("РЕШЕНИЙ НЕТ т.к. в базисном столбце уже есть ");
  WriteTextLine("такая переменная.");
}

void WriteOptimumVerdict(const ProblemState& state) {
  KeptOutcome().Begin();
  WriteText("В ");
  WriteWholeNumber(state.Iter);
  WriteTextLine("-й итерации было получено оптимальное решение");
  WriteText("т.к. при исследовании на ");
  if (state.Kind == 1) {
    WriteTextLine("МАКСИМУМ индексная строка не содержит отицательных элементов.");
  } else {
    WriteTextLine("МИНИМУМ индексная строка не содержит положительных элементов.");
  }
}

void WriteFinalResult(ProblemState& state) {
  if (state.NonInteger == 0.0) WriteTextLine("Данное решение является целочисленым.");
  WriteTextLine("При этом:");
  if (state.OrigKind == 1) {
    state.FVal = -state.FVal;
    state.Kind = state.OrigKind;
  }
  WriteText(state.Kind == 1 ? "Fmax=" : "Fmin=");
  WriteNumber(state.FVal);
  WriteLineEnd();
  for (int i = 1; i <= state.NRows; ++i) {
    WriteText("  ");
    WriteText(state.BasisName[i].view());
    WriteText("=");
    WriteNumber(state.B[i]);
    WriteLineEnd();
  }
}

void WriteInconsistent() {
  WriteTextLine("РЕШЕНИЙ НЕТ т.к. система ограничений несовместна");
}

void WriteInconsistentAtKeyColumn() {
  WriteLineEnd();
  KeptOutcome().Begin();
  WriteInconsistent();
}

void WriteCapacityReached() {
  WriteTextLine("РАСЧЁТ ПРЕРВАН т.к. таблица превысила 30 строк или 30 столбцов");
}

void WriteCyclingDetected() {
  WriteTextLine(
      "Обнаружено зацикливание: далее ключевой столбец и ключевая строка выбираются по правилу Бленда");
}

void WriteIterationLimit() {
  KeptOutcome().Begin();
  WriteTextLine("РАСЧЁТ ПРЕРВАН т.к. превышено допустимое число итераций");
}
