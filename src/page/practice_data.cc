/*
 * Builds the JSON record of a solving run, one table at a time, and wraps it in a script element.
 * Rule, Ending and Cut set what is known of the current table, and Finish turns that state and the
 * pass into one string, keeps it and clears the ending and the cut. The setters must therefore run
 * before the Finish of the table they describe. Block joins the kept strings in order, adds a
 * pending table and the answer where there are any, and changes no state.
 */
#include "page/practice_data.h"

#include "page/html_text.h"

namespace {

// A number of the block: an exact fraction "p/q" or a whole number "p", as a JSON string.
void AppendFractionJson(std::string& json, const mpq_class& value) {
  json += '"';
  AppendPlainFraction(json, value);
  json += '"';
}

std::string Fraction(const mpq_class& value) {
  std::string json;
  AppendFractionJson(json, value);
  return json;
}

std::string Text(std::string_view text) {
  std::string json = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') json += '\\';
    if (c == '<') {
      json += "\\u003c";  // no "</script>" can close the block early
      continue;
    }
    json += c;
  }
  return json + "\"";
}

// A JSON array, each value appended to it by `append`.
template <typename T, typename Append>
std::string List(const std::vector<T>& values, Append append) {
  std::string json = "[";
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i > 0) json += ",";
    append(json, values[i]);
  }
  return json + "]";
}

std::string Fractions(const std::vector<mpq_class>& values) {
  return List(values, AppendFractionJson);
}

std::string Flags(const std::vector<bool>& values) {
  return List(values, [](std::string& json, bool v) { json += v ? "true" : "false"; });
}

std::string Texts(const std::vector<std::string>& values) {
  return List(values, [](std::string& json, const std::string& v) { json += Text(v); });
}

// The names are part of the data's format: whatever reads the block compares these exact strings.
std::string RuleName(KeyRule rule) {
  switch (rule) {
    case KeyRule::kUsual:
      return "usual";
    case KeyRule::kDantzig:
      return "dantzig";
    case KeyRule::kBland:
      return "bland";
  }
  return "usual";
}

}  // namespace

void PracticeData::Cut(int source, const mpq_class& free_part, const std::vector<mpq_class>& parts) {
  // Kept as finished JSON, which TableJson inserts unchanged. Row 1 with free part 1/2 and parts
  // 2/3 and 0 gives {"row":1,"h":"1/2","parts":["2/3","0"]}.
  cut_ = "{\"row\":" + std::to_string(source) + ",\"h\":" + Fraction(free_part) +
         ",\"parts\":" + Fractions(parts) + "}";
}

void PracticeData::Finish(const PageReport::Pass& pass) {
  // Once a table has ended in a stop, later passes are dropped, yet their ending and cut are still
  // cleared below.
  if (!stopped_) {
    tables_.push_back(TableJson(pass, ending_.empty() ? "pivot" : ending_));
    tables_size_ += tables_.back().size();
    stopped_ = ending_ == "stop";
  }
  // rule_ is not reset: it holds its value until the next Rule call, and TableJson writes it only
  // for a table with a key column.
  ending_.clear();
  cut_.clear();
}

void PracticeData::Answer(const mpq_class& value, const std::vector<mpq_class>& x) {
  // Index 0 is skipped, so {0, 3, 1/2} becomes ["3","1/2"]. The test for an empty x keeps the
  // start of the range from passing its end.
  answer_ = "{\"f\":" + Fraction(value) +
            ",\"x\":" + Fractions(std::vector<mpq_class>(x.begin() + (x.empty() ? 0 : 1), x.end())) + "}";
}

std::string PracticeData::TableJson(const PageReport::Pass& pass, std::string_view ending) const {
  std::string json =
      "{\"number\":" + std::to_string(pass.number) + ",\"maximum\":" + (pass.maximum ? "true" : "false") +
      ",\"columns\":" + Texts(pass.columns) + ",\"artificial\":" + Flags(pass.artificial_column) +
      ",\"basis\":" + Texts(pass.basis) + ",\"basicCost\":" + Fractions(pass.basic_cost) +
      ",\"artificialBasic\":" + Flags(pass.artificial_basic) + ",\"h\":" + Fractions(pass.free_term) +
      ",\"entry\":" +
      List(pass.entry, [](std::string& json, const std::vector<mpq_class>& row) { json += Fractions(row); });
  // Without an index row these fields are absent, not null or zero.
  if (pass.has_index) {
    json += ",\"value\":" + Fraction(pass.value) + ",\"valueM\":" + Fraction(pass.value_m) +
            ",\"delta\":" + Fractions(pass.delta) + ",\"deltaM\":" + Fractions(pass.delta_m) +
            ",\"mRow\":" + (pass.has_m_row ? "true" : "false");
  }
  json += ",\"keyColumn\":" + std::to_string(pass.key_column) + ",\"keyRow\":" + std::to_string(pass.key_row);
  // Key column 0 means that no key was chosen, so there is neither a rule nor ratios to write.
  if (pass.key_column != 0) {
    json += ",\"rule\":" + Text(RuleName(rule_)) +
            ",\"ratio\":" + List(pass.ratio, [](std::string& json, const std::optional<mpq_class>& r) {
              // A row without a ratio is written as null, so the ratios after it keep their
              // positions.
              if (r) {
                AppendFractionJson(json, *r);
              } else {
                json += "null";
              }
            });
  }
  if (!cut_.empty()) json += ",\"cut\":" + cut_;
  return json + ",\"ending\":" + Text(ending) + "}";
}

std::string PracticeData::Block(const TypedProblem& problem, const PageReport::Pass* pending,
                                std::string_view id) const {
  if (tables_.empty() && !pending) return "";
  std::string json = "{\"maximum\":" + std::string(problem.maximum ? "true" : "false") +
                     ",\"integer\":" + (problem.integer ? "true" : "false") + ",\"tables\":[";
  for (std::size_t i = 0; i < tables_.size(); ++i) json += (i > 0 ? "," : "") + tables_[i];
  // The pending table never went through Finish, so the rule and cut still set are its own. It is
  // left out when a kept table has already ended in a stop.
  if (pending && !stopped_) json += (tables_.empty() ? "" : ",") + TableJson(*pending, "stop");
  json += "]";
  if (!answer_.empty()) json += ",\"answer\":" + answer_;
  return "<script type=\"application/json\" id=\"" + std::string(id) + "\">" + json + "}</script>\n";
}
