/*
 * Turns the outcome of each problem file into a row, and rows into text: a tab-separated line, a
 * closing count by status and a CSV table. The formatters work from finished rows alone and keep
 * no state between calls. A value a row lacks stays an empty optional until it is written, as "-"
 * in the tabbed line and as an empty field in the CSV.
 */
#include "call_summary.h"

#include <algorithm>
#include <cstdio>

#include "base/shown_text.h"
#include "file_answer.h"
#include "solution_file.h"

namespace {

std::string ExactText(const Real& value) {
  return value.exact().get_str();
}

// The nearest double, which reads back as itself.
std::string DecimalText(const Real& value) {
  // The longest result, such as -1.7976931348623157e+308, takes 24 characters and the terminating
  // null, so 32 bytes hold it.
  char decimal[32];
  std::snprintf(decimal, sizeof decimal, "%.17g", value.exact().get_d());
  return decimal;
}

// An unset flag gives an empty field, which keeps "not known" apart from "false".
std::string FlagText(const std::optional<bool>& flag) {
  return flag ? (*flag ? "true" : "false") : "";
}

// A field as CSV writes it: quoted where it holds a comma, a quote or a line end, its quotes doubled.
std::string CsvField(const std::string& text) {
  // Text with none of these characters goes out bare; otherwise a"b becomes "a""b".
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (const char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

std::string CsvLine(const std::vector<std::string>& fields) {
  std::string line;
  // The comma depends on the line having text already, so the first field must not be empty; the
  // callers put "file" or the problem's name there.
  for (const std::string& field : fields) line += (line.empty() ? "" : ",") + CsvField(field);
  return line + "\r\n";
}

}  // namespace

SummaryRow SummaryRowWithout(const std::string& problem_path, const std::string& status) {
  return {problem_path, status, std::nullopt, {}, std::nullopt, std::nullopt};
}

SummaryRow SummaryRowOf(const std::string& problem_path, MethodOutcome outcome, const TypedProblem& problem,
                        const ProblemState& state) {
  SummaryRow row = SummaryRowWithout(problem_path, SolutionStatus(outcome, problem, state));
  // The reason becomes part of the status, so OutcomeCountLine counts runs stopped for different
  // reasons apart.
  if (const std::string reason = SolutionStopReason(outcome); !reason.empty()) row.status += ": " + reason;
  if (outcome != MethodOutcome::kSolved) return row;
  row.objective = FileObjective(problem, state);
  for (const FileValue& value : FileValues(problem, ColumnValues(problem, state)))
    row.variables.emplace_back(value.name, value.value);
  const OptimumFlags flags = OptimumFlagsOf(problem, state);
  row.unique = flags.unique;
  row.degenerate = flags.degenerate;
  return row;
}

std::string SummaryLine(const SummaryRow& row) {
  const std::string value = row.objective ? ExactAndDecimal(*row.objective) : "-";
  return ShownText(row.problem) + "\t" + row.status + "\t" + value + "\n";
}

// Statuses are listed in the order they first occur: optimal, refused, optimal gives "3 files: 2
// optimal, 1 refused".
std::string OutcomeCountLine(const std::vector<SummaryRow>& rows) {
  std::vector<std::pair<std::string, int>> counts;
  for (const SummaryRow& row : rows) {
    auto counted = counts.begin();
    while (counted != counts.end() && counted->first != row.status) ++counted;
    if (counted == counts.end()) {
      counts.emplace_back(row.status, 1);
    } else {
      ++counted->second;
    }
  }
  std::string line = std::to_string(rows.size()) + (rows.size() == 1 ? " file: " : " files: ");
  for (std::size_t k = 0; k < counts.size(); ++k)
    line += (k > 0 ? ", " : "") + std::to_string(counts[k].second) + " " + counts[k].first;
  return line + "\n";
}

std::string SummaryCsv(const std::vector<SummaryRow>& rows) {
  std::vector<std::string> names;
  for (const SummaryRow& row : rows) {
    for (const auto& [name, value] : row.variables) {
      // The names are kept as the rows hold them, because the fields are looked up by them below;
      // only the headings are escaped.
      if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    }
  }
  std::vector<std::string> header = {"file", "outcome", "F_exact", "F_decimal", "unique", "degenerate"};
  // The search covers the fixed columns and the variables already placed, so two names that look
  // alike once escaped still get different headings. The prefix repeats until the heading is free:
  // "variable F_exact", then "variable variable F_exact".
  for (const std::string& name : names) {
    // A variable named as another column (F_exact, file) would be the one a reader by name takes.
    std::string column = ShownText(name);
    while (std::find(header.begin(), header.end(), column) != header.end()) column = "variable " + column;
    header.push_back(column);
  }
  std::string csv = CsvLine(header);
  for (const SummaryRow& row : rows) {
    std::vector<std::string> fields = {ShownText(row.problem),
                                       row.status,
                                       row.objective ? ExactText(*row.objective) : "",
                                       row.objective ? DecimalText(*row.objective) : "",
                                       FlagText(row.unique),
                                       FlagText(row.degenerate)};
    // Going through the names in the header's order keeps each value under its heading; a variable
    // at zero is written out, while a missing one stays empty.
    for (const std::string& name : names) {
      std::string field;
      for (const auto& [variable, value] : row.variables) {
        if (variable == name) field = ExactText(value);
      }
      fields.push_back(field);
    }
    csv += CsvLine(fields);
  }
  return csv;
}
