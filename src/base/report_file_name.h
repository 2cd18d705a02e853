#pragma once

#include <string>
#include <string_view>

// The report's file name, in the current directory unless an option names another.
inline constexpr const char* kReportFileName = "FileOut.lst";

// A file that goes beside a report, the problem solved (".lp") or the page (".html"): the report's path
// with `extension` in place of its own ("report.lst" gives "report.html"), or added to a name without one
// ("report" gives "report.html"). It is the report's own path when the report has that extension already.
std::string BesideReport(std::string_view report_path, std::string_view extension);

// The page beside a report.
inline std::string PageFileName(std::string_view report_path) {
  return BesideReport(report_path, ".html");
}
