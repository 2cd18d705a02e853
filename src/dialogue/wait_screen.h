#pragma once

#include <string>
#include <string_view>

#include "base/report_file_name.h"
#include "console/console.h"

// Shown once the problem is in canonical form, before the first basis: a blinking request to wait and the
// name of the report file.
void ShowWaitScreen(Console& console, std::string_view report_name = kReportFileName);

// When the method has ended: the request to wait becomes the steady "Расчёт окончен.", and the answer as
// the report states it (its lines, LF-separated) follows below the wait screen's lines, the cursor below
// the answer, each line too long for the columns shown broken at a blank. It stays visible after the run.
void ShowAnswer(Console& console, std::string_view answer_lines);

// The line below the screen once the terminal is given back: where the solution is, the page first,
// ("Решение: FileOut.html (в браузере), отчёт: FileOut.lst, задача: FileOut.lp"), with an LF. An empty
// name leaves its part out; control characters of a name are shown, never obeyed. Broken at a blank where
// it is wider than the terminal's `width` columns, as the answer is.
std::string WhereTheSolutionIs(const std::string& page, const std::string& report, const std::string& problem,
                               int width);
