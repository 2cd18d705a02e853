/*
 * Writes a class's set of variants as text for a script, once as CSV and once as JSON, each
 * appended piece by piece to one string. Exact numbers go out as the p/q text of mpq_class, and
 * the JSON sets decimals beside them. F and the X have values only for an optimum: for any other
 * outcome the CSV leaves their fields empty, so that its lines keep the header's columns, and the
 * JSON omits those members.
 */
#include "variants/answer_key.h"

#include <charconv>

namespace {

const char* OutcomeWord(VariantOutcome outcome) {
  switch (outcome) {
    case VariantOutcome::kOptimum:
      return "optimal";
    case VariantOutcome::kUnbounded:
      return "unbounded";
    case VariantOutcome::kInfeasible:
      break;
  }
  return "infeasible";
}

// The nearest double toward zero in its shortest text, the same on every machine.
std::string Decimal(const mpq_class& value) {
  // The shortest text of a double takes at most 24 characters, so the result needs no check for
  // overflow. to_chars writes no terminating zero, hence the end pointer below.
  char digits[32];
  const auto end = std::to_chars(digits, digits + sizeof digits, value.get_d());
  return std::string(digits, end.ptr);
}

// Nothing is escaped, so the text must hold no quote, backslash or control character.
std::string Quoted(const std::string& text) {
  return "\"" + text + "\"";
}

}  // namespace

std::string KeyCsv(const ClassSet& set) {
  std::string csv = "variant,outcome,F";
  for (int j = 1; j <= set.variables; ++j) csv += ",X" + std::to_string(j);
  csv += ",tables,cuts\n";
  for (const ClassVariant& variant : set.variants) {
    const bool solved = variant.outcome == VariantOutcome::kOptimum;
    csv += std::to_string(variant.number) + "," + OutcomeWord(variant.outcome) + "," +
           (solved ? variant.value.get_str() : "");
    for (int j = 1; j <= set.variables; ++j)
      csv += "," + (solved ? variant.x[static_cast<std::size_t>(j)].get_str() : "");
    csv += "," + std::to_string(variant.tables) + "," + std::to_string(variant.cuts) + "\n";
  }
  return csv;
}

std::string KeyJson(const ClassSet& set) {
  std::string json = "{\"seed\": " + std::to_string(set.seed) + ", \"options\": " + Quoted(set.options) +
                     ", \"variants\": [";
  for (const ClassVariant& variant : set.variants) {
    // The comma hangs on the number, not on the position: the first variant must be number 1 and
    // no other may be.
    json += std::string(variant.number == 1 ? "" : ",") +
            "\n  {\"variant\": " + std::to_string(variant.number) +
            ", \"outcome\": " + Quoted(OutcomeWord(variant.outcome));
    if (variant.outcome == VariantOutcome::kOptimum) {
      json += ", \"F\": " + Quoted(variant.value.get_str()) + ", \"F_decimal\": " + Decimal(variant.value) +
              ", \"X\": [";
      // Collected in the same pass as the exact values, since the decimals form a second array
      // after the first is closed.
      std::string decimals;
      for (int j = 1; j <= set.variables; ++j) {
        const mpq_class& x = variant.x[static_cast<std::size_t>(j)];
        json += (j > 1 ? ", " : "") + Quoted(x.get_str());
        decimals += (j > 1 ? ", " : "") + Decimal(x);
      }
      json += "], \"X_decimal\": [" + decimals + "]";
    }
    json += ", \"tables\": " + std::to_string(variant.tables) +
            ", \"cuts\": " + std::to_string(variant.cuts) + ", \"pivots\": [";
    for (std::size_t p = 0; p < variant.pivots.size(); ++p) {
      const VariantPivot& pivot = variant.pivots[p];
      json += std::string(p == 0 ? "" : ", ") + "{\"column\": " + Quoted(pivot.column) +
              ", \"row\": " + std::to_string(pivot.row) + ", \"leaving\": " + Quoted(pivot.leaving) + "}";
    }
    json += "]}";
  }
  return json + "\n]}\n";
}
