#pragma once

#include <string>
#include <string_view>

// The report's file name, in the current directory: fixed, and named on the wait screen too.
inline constexpr const char* kReportFileName = "FileOut.lst";

// The page that goes beside a report: its path with the extension ".lst" replaced by ".html"
// ("report.lst" gives "report.html"), or ".html" added to a path without it.
std::string PageFileName(std::string_view report_path);
