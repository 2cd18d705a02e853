// The answer key for a person: what a teacher marks a variant by, on A4.

#include "page/class_documents.h"
#include "page/html_text.h"
#include "page/page_markup.h"
#include "page/page_parts.h"

namespace {

const char* OutcomeText(VariantOutcome outcome) {
  switch (outcome) {
    case VariantOutcome::kOptimum:
      return "оптимум";
    case VariantOutcome::kUnbounded:
      return "F не ограничена";
    case VariantOutcome::kInfeasible:
      // Leaves the switch for the final return, which also gives any value outside the enumerators
      // a text.
      break;
  }
  return "система ограничений несовместна";
}

// Steps are joined in the order of variant.pivots: X1 entering at row 2 for X4, then X2 at row 1
// for X3, reads "X1, стр. 2 (X4); X2, стр. 1 (X3)", with the names as SubscriptName writes them.
// No pivots give an empty cell.
std::string PivotsText(const ClassVariant& variant) {
  std::string text;
  for (const VariantPivot& pivot : variant.pivots) {
    if (!text.empty()) text += "; ";
    text += SubscriptName(pivot.column) + ", стр. " + std::to_string(pivot.row) + " (" +
            SubscriptName(pivot.leaving) + ")";
  }
  return text;
}

}  // namespace

std::string KeyHtml(const ClassSet& set) {
  // The key's own rules follow PageStyle, so they win over its rules of equal specificity. In
  // print the table may run over several pages, but a variant's row is kept whole.
  std::string html =
      "<!DOCTYPE html>\n<html lang=\"ru\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
      "<title>Ключ к вариантам</title>\n<style>" +
      PageStyle() +
      "table.answer .pivots { white-space: normal; text-align: left; min-width: 75mm; }\n"
      "@media print { table.key { break-inside: auto; } table.key tr { break-inside: avoid; } "
      "}\n</style>\n</head>\n<body>\n<main>\n"
      "<h1>Ключ к вариантам</h1>\n<p>Варианты: " +
      std::to_string(set.variants.size()) + "; параметры: <code>" + Escaped(set.options) +
      "</code>. Ключевые столбец и строка каждого шага: переменная, входящая в базис, номер строки и "
      "(в скобках) переменная, выходящая из базиса.</p>\n<table class=\"answer "
      "key\">\n<tr><th>Вариант</th><th>Исход</th>"
      "<th>F</th>";
  // The header and each variant's row must have the same number of cells, set.variables + 6: with
  // two variables, eight.
  for (int j = 1; j <= set.variables; ++j) html += "<th>" + SubscriptName(TypedName(j)) + "</th>";
  html += "<th>Таблиц</th><th>Отсечений</th><th class=\"pivots\">Ключевые столбец и строка</th></tr>\n";
  for (const ClassVariant& variant : set.variants) {
    // F and x are read only at an optimum, so x needs entries 1 to set.variables only then. Other
    // outcomes show dashes there, but still list their tables, cuts and pivots.
    const bool solved = variant.outcome == VariantOutcome::kOptimum;
    html += "<tr><td>" + std::to_string(variant.number) + "</td><td>" + OutcomeText(variant.outcome) +
            "</td><td>" + (solved ? FractionText(variant.value) : "—") + "</td>";
    for (int j = 1; j <= set.variables; ++j)
      html += "<td>" + (solved ? FractionText(variant.x[static_cast<std::size_t>(j)]) : "—") + "</td>";
    html += "<td>" + std::to_string(variant.tables) + "</td><td>" + std::to_string(variant.cuts) +
            "</td><td class=\"pivots\">" + PivotsText(variant) + "</td></tr>\n";
  }
  return html + "</table>\n" + kPageClosing;
}
