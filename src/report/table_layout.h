#pragma once

#include "model/problem_state.h"
#include "report/report_writer.h"

// The fixed-width layout of a simplex table in the report: the header of column names, one line per row
// (cost, basis name, free term, coefficients) and the index row.

// The header line and the row lines of the current table.
void WriteTable(ReportWriter& report, const ProblemState& state);

// The objective value and the index row; when the table still has an artificial column or an artificial
// basic variable, a second line with the coefficients of M follows.
void WriteIndexRow(ReportWriter& report, const ProblemState& state);
