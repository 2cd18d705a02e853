// The answer key: what a teacher marks a variant by, for a person (key.html) and for a script (key.csv,
// key.json).

#include <charconv>

#include "page/html_text.h"
#include "page/page_markup.h"
#include "page/page_parts.h"
#include "variants/class_documents.h"

namespace {

// The outcome as the key names it: a word for a script, and the words for a person.
struct OutcomeNames {
  const char* word;
  const char* text;
};

OutcomeNames NamesOf(const VariantRun& run) {
  switch (run.outcome) {
    case MethodOutcome::kSolved:
      return {"optimal", "оптимум"};
    case MethodOutcome::kNoKeyRow:
      return {"unbounded", "F не ограничена"};
    default:
      return {"infeasible", "система ограничений несовместна"};
  }
}

std::string PlainFraction(const mpq_class& value) {
  std::string text;
  AppendPlainFraction(text, value);
  return text;
}

// The nearest double toward zero in its shortest text, the same on every machine.
std::string Decimal(const mpq_class& value) {
  char digits[32];
  const auto end = std::to_chars(digits, digits + sizeof digits, value.get_d());
  return std::string(digits, end.ptr);
}

std::string PivotsText(const VariantRun& run) {
  std::string text;
  for (const VariantPivot& pivot : run.pivots) {
    if (!text.empty()) text += "; ";
    text += SubscriptName(pivot.column) + ", стр. " + std::to_string(pivot.row) + " (" +
            SubscriptName(pivot.leaving) + ")";
  }
  return text;
}

std::string Quoted(const std::string& text) {
  return "\"" + text + "\"";
}

}  // namespace

std::string KeyHtml(const std::vector<Variant>& variants, const VariantRequest& request) {
  std::string html =
      "<!DOCTYPE html>\n<html lang=\"ru\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
      "<title>Ключ к вариантам</title>\n<style>" +
      PageStyle() +
      "table.answer .pivots { white-space: normal; text-align: left; min-width: 75mm; }\n"
      "@media print { table.key { break-inside: auto; } table.key tr { break-inside: avoid; } "
      "}\n</style>\n</head>\n<body>\n<main>\n"
      "<h1>Ключ к вариантам</h1>\n<p>Варианты: " +
      std::to_string(variants.size()) + "; параметры: <code>" + Escaped(RequestOptions(request)) +
      "</code>. Ключевые столбец и строка каждого шага: переменная, входящая в базис, номер строки и "
      "(в скобках) переменная, выходящая из базиса.</p>\n<table class=\"answer "
      "key\">\n<tr><th>Вариант</th><th>Исход</th>"
      "<th>F</th>";
  for (int j = 1; j <= request.variables; ++j) html += "<th>" + SubscriptName(TypedName(j)) + "</th>";
  html += "<th>Таблиц</th><th>Отсечений</th><th class=\"pivots\">Ключевые столбец и строка</th></tr>\n";
  for (std::size_t n = 0; n < variants.size(); ++n) {
    const VariantRun& run = variants[n].run;
    const bool solved = run.outcome == MethodOutcome::kSolved;
    html += "<tr><td>" + std::to_string(n + 1) + "</td><td>" + NamesOf(run).text + "</td><td>" +
            (solved ? FractionText(run.value) : "—") + "</td>";
    for (int j = 1; j <= request.variables; ++j)
      html += "<td>" + (solved ? FractionText(run.x[static_cast<std::size_t>(j)]) : "—") + "</td>";
    html += "<td>" + std::to_string(run.tables) + "</td><td>" + std::to_string(run.cuts) +
            "</td><td class=\"pivots\">" + PivotsText(run) + "</td></tr>\n";
  }
  return html + "</table>\n" + kPageClosing;
}

std::string KeyCsv(const std::vector<Variant>& variants, const VariantRequest& request) {
  std::string csv = "variant,outcome,F";
  for (int j = 1; j <= request.variables; ++j) csv += ",X" + std::to_string(j);
  csv += ",tables,cuts\n";
  for (std::size_t n = 0; n < variants.size(); ++n) {
    const VariantRun& run = variants[n].run;
    const bool solved = run.outcome == MethodOutcome::kSolved;
    csv += std::to_string(n + 1) + "," + NamesOf(run).word + "," + (solved ? PlainFraction(run.value) : "");
    for (int j = 1; j <= request.variables; ++j)
      csv += "," + (solved ? PlainFraction(run.x[static_cast<std::size_t>(j)]) : "");
    csv += "," + std::to_string(run.tables) + "," + std::to_string(run.cuts) + "\n";
  }
  return csv;
}

std::string KeyJson(const std::vector<Variant>& variants, const VariantRequest& request) {
  std::string json = "{\"seed\": " + std::to_string(request.seed) +
                     ", \"options\": " + Quoted(RequestOptions(request)) + ", \"variants\": [";
  for (std::size_t n = 0; n < variants.size(); ++n) {
    const VariantRun& run = variants[n].run;
    const bool solved = run.outcome == MethodOutcome::kSolved;
    json += std::string(n == 0 ? "" : ",") + "\n  {\"variant\": " + std::to_string(n + 1) +
            ", \"outcome\": " + Quoted(NamesOf(run).word);
    if (solved) {
      json += ", \"F\": " + Quoted(PlainFraction(run.value)) + ", \"F_decimal\": " + Decimal(run.value) +
              ", \"X\": [";
      std::string decimals;
      for (int j = 1; j <= request.variables; ++j) {
        const mpq_class& x = run.x[static_cast<std::size_t>(j)];
        json += (j > 1 ? ", " : "") + Quoted(PlainFraction(x));
        decimals += (j > 1 ? ", " : "") + Decimal(x);
      }
      json += "], \"X_decimal\": [" + decimals + "]";
    }
    json += ", \"tables\": " + std::to_string(run.tables) + ", \"cuts\": " + std::to_string(run.cuts) +
            ", \"pivots\": [";
    for (std::size_t p = 0; p < run.pivots.size(); ++p) {
      const VariantPivot& pivot = run.pivots[p];
      json += std::string(p == 0 ? "" : ", ") + "{\"column\": " + Quoted(pivot.column) +
              ", \"row\": " + std::to_string(pivot.row) + ", \"leaving\": " + Quoted(pivot.leaving) + "}";
    }
    json += "]}";
  }
  return json + "\n]}\n";
}
