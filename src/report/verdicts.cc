/*
 * Writes the key line of a pivot, the verdicts and the result block as text and number items.
 * Functions whose sentence opens an outcome call BeginOutcome just before it, so the kept text
 * starts exactly there.
 */
#include "report/verdicts.h"

#include <cstdio>

#include "report/report_writer.h"
#include "report/sentences.h"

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
  // Ends the line WriteKeyColumn left open; done before BeginOutcome, so this line end stays out
  // of the outcome.
  report.WriteLineEnd();
  report.BeginOutcome();
  report.WriteTextLine(sentence::kNoKeyRow);
}

void WriteBasisConflict(ReportWriter& report) {
  report.BeginOutcome();
  report.WriteTextLine(sentence::kBasisConflictFirst);
  report.WriteTextLine(sentence::kBasisConflictSecond);
}

void WriteOptimumVerdict(ReportWriter& report, const ProblemState& state) {
  report.BeginOutcome();
  report.WriteText(sentence::kOptimumAt);
  report.WriteWholeNumber(state.Iter);
  report.WriteTextLine(sentence::kOptimumAfter);
  report.WriteText(sentence::kOptimumReason);
  // Names the direction the table was solved in, which for a converted maximum differs from the
  // typed one used in WriteFinalResult.
  report.WriteTextLine(IsMaximum(state) ? sentence::kMaximumIndexRow : sentence::kMinimumIndexRow);
}

void WriteFinalResult(ReportWriter& report, const ProblemState& state) {
  if (state.NonInteger == 0.0) report.WriteTextLine(sentence::kIntegral);
  report.WriteTextLine("При этом:");
  report.WriteText(IsTypedMaximum(state) ? "Fmax=" : "Fmin=");
  report.WriteNumber(TypedObjective(state));
  report.WriteLineEnd();
  // Rows count from 1; variables outside the basis are not listed, their value being 0.
  for (int i = 1; i <= state.NRows; ++i) {
    report.WriteText("  ");
    report.WriteText(state.BasisName[i].view());
    report.WriteText("=");
    report.WriteNumber(state.B[i]);
    report.WriteLineEnd();
  }
}

// Begins no outcome itself: a caller whose outcome opens with this sentence must do so first, as
// WriteInconsistentAtKeyColumn does.
void WriteInconsistent(ReportWriter& report) {
  report.WriteTextLine(sentence::kInconsistent);
}

void WriteInconsistentAtKeyColumn(ReportWriter& report) {
  report.WriteLineEnd();
  report.BeginOutcome();
  WriteInconsistent(report);
}

void WriteCyclingDetected(ReportWriter& report) {
  report.WriteTextLine(sentence::kCycling);
}

void WriteIterationLimit(ReportWriter& report) {
  report.BeginOutcome();
  report.WriteTextLine(sentence::kIterationLimit);
}
