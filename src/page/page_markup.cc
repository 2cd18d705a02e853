/*
 * Turns exact fractions, costs, relation signs and quoted sentences into HTML fragments. A number
 * carries two forms at once, the fraction as its text and the report's decimal in its title,
 * either in a span for running text or in a table cell. The Append functions write into the
 * caller's string, which spares a temporary for each cell; the others return a new string.
 */
#include "page/page_markup.h"

#include "page/html_text.h"
#include "page/page_parts.h"

void AppendNumber(std::string& out, const mpq_class& value) {
  out += "<span class=\"num\" title=\"";
  AppendReportDecimal(out, value);
  out += "\"><span class=\"q\">";
  AppendFraction(out, value);
  out += "</span></span>";
}

std::string Number(const mpq_class& value) {
  std::string html;
  // The fixed markup takes 57 bytes, so 23 are left for the two forms of the number before the
  // string has to grow.
  html.reserve(80);
  AppendNumber(html, value);
  return html;
}

// 0 and 4 stay bare, while −4 and 1/2 get parentheses. The test for a whole number relies on the
// fraction being in lowest terms: an unreduced 4/2 would be bracketed.
std::string Operand(const mpq_class& value) {
  return value >= 0 && value.get_den() == 1 ? Number(value) : "(" + Number(value) + ")";
}

std::string NumberBigM(const mpq_class& m, const mpq_class& v) {
  return "<span class=\"num\" title=\"" + ReportDecimalBigM(m, v) + "\"><span class=\"q\">" + BigMText(m, v) +
         "</span></span>";
}

std::string NumberTerm(const mpq_class& coefficient, std::string_view name, bool first) {
  if (coefficient == 0) return "";
  std::string out;
  if (first) {
    if (coefficient < 0) out += "−";
  } else {
    out += coefficient < 0 ? " − " : " + ";
  }
  // The sign is already written, so only the size is left to show. A size of 1 is dropped, and the
  // dot follows only a fraction: −1 gives " − X₁", 2 gives " + 2X₁", 3/4 gives " + 3/4·X₁".
  const mpq_class magnitude = abs(coefficient);
  if (magnitude != 1) {
    AppendNumber(out, magnitude);
    if (magnitude.get_den() != 1) out += "·";
  }
  return out + SubscriptName(name);
}

void AppendNumberCell(std::string& html, const mpq_class& value, std::string_view classes) {
  html += "<td class=\"";
  html += classes;
  html += "\" title=\"";
  AppendReportDecimal(html, value);
  html += "\"><span class=\"q\">";
  AppendFraction(html, value);
  html += "</span></td>";
}

void AppendBigMCell(std::string& html, const mpq_class& m, const mpq_class& v, std::string_view classes) {
  html += "<td class=\"";
  html += classes;
  html += "\" title=\"";
  AppendReportDecimalBigM(html, m, v);
  html += "\"><span class=\"q\">";
  html += BigMText(m, v);
  html += "</span></td>";
}

// Only the title is escaped. The content goes in as markup, so plain text has to be escaped by the
// caller.
std::string Cell(const std::string& content, const std::string& classes, const std::string& title) {
  std::string html = "<td";
  if (!classes.empty()) html += " class=\"" + classes + "\"";
  if (!title.empty()) html += " title=\"" + Escaped(title) + "\"";
  return html + ">" + content + "</td>";
}

// Only the sign of an artificial variable's cost is used; its size does not appear in the text.
std::string CostText(bool artificial, const mpq_class& cost) {
  if (artificial) return cost < 0 ? "−M" : "+M";
  return FractionText(cost);
}

std::string CostMarkup(bool artificial, const mpq_class& cost) {
  return artificial ? CostText(true, cost) : Number(cost);
}

std::string SignSymbol(RelationSign sign) {
  switch (sign) {
    case RelationSign::kLessEqual:
      return "≤";
    case RelationSign::kGreaterEqual:
      return "≥";
    case RelationSign::kEqual:
      return "=";
  }
  return "=";
}

bool Holds(RelationSign sign, const mpq_class& left, const mpq_class& right) {
  switch (sign) {
    case RelationSign::kLessEqual:
      return left <= right;
    case RelationSign::kGreaterEqual:
      return left >= right;
    case RelationSign::kEqual:
      return left == right;
  }
  return false;
}

std::string TypedName(int j) {
  return "X" + std::to_string(j);
}

// Coefficients are read from index 1, and `variables` must not exceed kMaxTypedCount. A term
// counts as first while the sum is still empty, so the leading plus is left out even where X1 does
// not occur.
std::string TypedSum(const std::array<Real, kMaxTypedCount + 1>& coefficients, int variables) {
  std::string sum;
  for (int j = 1; j <= variables; ++j) sum += TermText(coefficients[j].exact(), TypedName(j), sum.empty());
  return sum.empty() ? "0" : sum;
}

// The sentence is not escaped: OptimumVerdict passes one with a line break tag in it.
std::string Verdict(std::string_view sentence) {
  return "<q class=\"said\">" + std::string(sentence) + "</q>";
}

std::string VerdictParagraph(std::string_view sentence, std::string_view explanation) {
  return "<div class=\"verdict\"><p>" + Verdict(sentence) + "</p><p class=\"plain\">" +
         std::string(explanation) + "</p></div>\n";
}
