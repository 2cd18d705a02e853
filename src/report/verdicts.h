#pragma once

#include "model/problem_state.h"
#include "report/report_writer.h"

// The sentences of the report besides the tables: the key line of a pivot, the verdict at an optimum, the
// result block and the sentences that close a run without a result. The steps that end the run only
// write; the method's outcome travels up to the entry point as a value. The sentence that opens an outcome
// (an optimum verdict, or a closing sentence without one) marks where the kept outcome text begins.

// "Ключевой столбец: " and KeyCol; the line stays open for the key row.
void WriteKeyColumn(ReportWriter& report, const ProblemState& state);

// "Ключевая строка: ", KeyRow and the line end.
void WriteKeyRow(ReportWriter& report, const ProblemState& state);

// Ends the open key line, then the sentence that no key row can be found.
void WriteNoKeyRow(ReportWriter& report);

// The entering variable already stands in the basis: two lines.
void WriteBasisConflict(ReportWriter& report);

// The two verdict lines of an optimal table: its iteration number and the direction it was solved in.
void WriteOptimumVerdict(ReportWriter& report, const ProblemState& state);

// The integral statement when NonInteger is 0, then the objective value and the basic variables. A
// converted maximum is shown as the maximum typed: Fmax and its objective value.
void WriteFinalResult(ReportWriter& report, const ProblemState& state);

// An artificial variable stays positive where the method can go no further: the constraints contradict
// each other (after cutting rows: no integer solution exists).
void WriteInconsistent(ReportWriter& report);

// The same in place of the no-key-row sentence: ends the open key line first.
void WriteInconsistentAtKeyColumn(ReportWriter& report);

// A basis came back: from here on the key column and key row follow Bland's rule.
void WriteCyclingDetected(ReportWriter& report);

// The pass counter wrapped.
void WriteIterationLimit(ReportWriter& report);
