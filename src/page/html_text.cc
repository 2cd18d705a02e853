#include "page/html_text.h"

#include "model/real.h"
#include "report/number_format.h"

namespace {

constexpr std::string_view kMinus = "−";  // the true minus sign, of a number and of an operation

std::string Trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  return std::string(text);
}

// The coefficient of M as a factor: "M", "2M", "3/2·M", without its sign.
std::string MFactor(const mpq_class& magnitude) {
  if (magnitude == 1) return "M";
  const std::string number = FractionText(magnitude);
  return number + (magnitude.get_den() == 1 ? "M" : "·M");
}

// The value has a finite decimal expansion: its denominator has no prime factor but 2 and 5.
bool IsFiniteDecimal(const mpq_class& value) {
  mpz_class rest = value.get_den();
  mpz_remove(rest.get_mpz_t(), rest.get_mpz_t(), mpz_class(2).get_mpz_t());
  mpz_remove(rest.get_mpz_t(), rest.get_mpz_t(), mpz_class(5).get_mpz_t());
  return rest == 1;
}

}  // namespace

void AppendEscaped(std::string& out, std::string_view text) {
  for (const char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
}

std::string Escaped(std::string_view text) {
  std::string out;
  AppendEscaped(out, text);
  return out;
}

std::string FractionText(const mpq_class& value) {
  if (value < 0) return std::string(kMinus) + mpq_class(-value).get_str();
  return value.get_str();
}

std::string BigMText(const mpq_class& m, const mpq_class& v) {
  if (m == 0) return FractionText(v);
  const std::string m_term = MFactor(abs(m));
  if (v == 0) return (m < 0 ? std::string(kMinus) : "") + m_term;
  return FractionText(v) + " " + std::string(m < 0 ? kMinus : "+") + " " + m_term;
}

std::string ReportDecimal(const mpq_class& value) {
  // The page's own results (a dual value) may lie beyond the report's range, where a Real would end the run.
  static const mpq_class largest(Real::kLargest);
  if (abs(value) > largest) return FractionText(value);
  std::string text = Trimmed(FormatFixed(Real(value)).view());
  if (text.starts_with('-')) text.replace(0, 1, kMinus);
  return text;
}

std::string ReportDecimalBigM(const mpq_class& m, const mpq_class& v) {
  if (m == 0) return ReportDecimal(v);
  const std::string m_term = ReportDecimal(abs(m)) + "M";
  if (v == 0) return (m < 0 ? std::string(kMinus) : "") + m_term;
  return ReportDecimal(v) + " " + std::string(m < 0 ? kMinus : "+") + " " + m_term;
}

std::string TypedNumberText(const mpq_class& value) {
  if (value.get_den() == 1 || !IsFiniteDecimal(value)) return FractionText(value);
  // Just enough decimals for the exact value.
  mpq_class scaled = abs(value);
  int places = 0;
  while (scaled.get_den() != 1) {
    scaled *= 10;
    ++places;
  }
  std::string digits = scaled.get_num().get_str();
  if (digits.size() <= static_cast<std::size_t>(places)) {
    digits.insert(0, static_cast<std::size_t>(places) + 1 - digits.size(), '0');
  }
  digits.insert(digits.size() - static_cast<std::size_t>(places), ".");
  return (value < 0 ? std::string(kMinus) : "") + digits;
}

std::string SubscriptName(std::string_view name) {
  static constexpr const char* kDigits[] = {"₀", "₁", "₂", "₃", "₄", "₅", "₆", "₇", "₈", "₉"};
  std::string out;
  for (const char c : name) {
    if (c >= '0' && c <= '9') {
      out += kDigits[c - '0'];
    } else {
      AppendEscaped(out, std::string_view(&c, 1));
    }
  }
  return out;
}

std::string TermText(const mpq_class& coefficient, std::string_view name, bool first) {
  if (coefficient == 0) return "";
  std::string out;
  if (first) {
    if (coefficient < 0) out += kMinus;
  } else {
    out += coefficient < 0 ? " " + std::string(kMinus) + " " : " + ";
  }
  const mpq_class magnitude = abs(coefficient);
  if (magnitude != 1) {
    const std::string text = TypedNumberText(magnitude);
    out += text;
    if (text.find('/') != std::string::npos) out += "·";
  }
  out += SubscriptName(name);
  return out;
}
