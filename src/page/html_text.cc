#include "page/html_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <limits>

#include "base/cp866.h"
#include "model/real.h"
#include "report/number_format.h"

namespace {

constexpr std::string_view kMinus = "−";  // the true minus sign, of a number and of an operation

// The digits of n, with '-' before a negative one, appended to `out`.
void AppendDigits(std::string& out, const mpz_class& n) {
  if (mpz_sizeinbase(n.get_mpz_t(), 2) <= 64) {  // most numbers: without GMP's conversion
    char digits[24];
    if (sgn(n) < 0) out += '-';
    out.append(digits, std::to_chars(digits, std::end(digits), mpz_get_ui(n.get_mpz_t())).ptr);
    return;
  }
  const std::size_t at = out.size();
  // mpz_sizeinbase may count one digit too many; the text is cut to what mpz_get_str wrote.
  out.resize(at + mpz_sizeinbase(n.get_mpz_t(), 10) + 2);
  mpz_get_str(out.data() + at, 10, n.get_mpz_t());
  out.resize(at + std::char_traits<char>::length(out.data() + at));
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

// A number of units of 10^-places, written with `places` decimals and at least one digit before the
// point: 5 units of 0.01 are "0.05".
void AppendUnits(std::string& out, unsigned long long units, std::size_t places) {
  char digits[24] = "0000";
  char* const start = digits + places;
  const std::size_t count =
      static_cast<std::size_t>(std::to_chars(start, std::end(digits), units).ptr - start);
  const std::string_view shown(count <= places ? start + count - (places + 1) : start,
                               std::max(count, places + 1));
  out += shown.substr(0, shown.size() - places);
  out += '.';
  out += shown.substr(shown.size() - places);
}

// The report's fixed format (four decimals, halves away from zero) of a number whose magnitude n/d fits
// 64-bit arithmetic: n below 2^48, so that 2·n·10^4 + d cannot overflow, and a whole part below 10^7, so
// that the fourth decimal is the last digit shown. Most of the page's numbers are such; false for others.
bool AppendSmallDecimal(std::string& out, const mpq_class& value) {
  static_assert(std::numeric_limits<unsigned long>::digits >= 64);
  if (mpz_sizeinbase(value.get_num_mpz_t(), 2) > 48 || mpz_sizeinbase(value.get_den_mpz_t(), 2) > 62) {
    return false;
  }
  const unsigned long n = mpz_get_ui(value.get_num_mpz_t());  // the magnitude
  const unsigned long d = mpz_get_ui(value.get_den_mpz_t());
  if (n / d >= 10'000'000) return false;
  if (sgn(value) < 0) out += kMinus;  // also of a value that vanishes at four decimals, as in the report
  AppendUnits(out, (2 * n * 10'000 + d) / (2 * d), 4);
  return true;
}

}  // namespace

void AppendEscaped(std::string& out, std::string_view text) {
  // A name from a file may hold any bytes; the page is UTF-8 throughout.
  std::string valid;
  for (const char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) {
      valid = ValidUtf8(text);
      text = valid;
      break;
    }
  }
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

void AppendPlainFraction(std::string& out, const mpq_class& value) {
  AppendDigits(out, value.get_num());
  if (value.get_den() != 1) {
    out += '/';
    AppendDigits(out, value.get_den());
  }
}

void AppendFraction(std::string& out, const mpq_class& value) {
  const std::size_t at = out.size();
  AppendPlainFraction(out, value);
  if (sgn(value) < 0) out.replace(at, 1, kMinus);
}

std::size_t FractionWidth(const mpq_class& value) {
  // A whole number of 64 bits has its digits counted; a longer one is written into a scratch text kept
  // from call to call.
  auto digits = [](const mpz_class& n) -> std::size_t {
    if (mpz_sizeinbase(n.get_mpz_t(), 2) <= 64) {
      std::size_t count = 1;
      for (unsigned long rest = mpz_get_ui(n.get_mpz_t()); rest >= 10; rest /= 10) ++count;
      return count;
    }
    static std::string scratch;
    scratch.clear();
    AppendDigits(scratch, n);
    return scratch.size() - (sgn(n) < 0 ? 1 : 0);
  };
  const std::size_t width = (sgn(value) < 0 ? 1 : 0) + digits(value.get_num());
  return value.get_den() == 1 ? width : width + 1 + digits(value.get_den());
}

std::string FractionText(const mpq_class& value) {
  std::string text;
  AppendFraction(text, value);
  return text;
}

std::string BigMText(const mpq_class& m, const mpq_class& v) {
  if (m == 0) return FractionText(v);
  const std::string m_term = MFactor(abs(m));
  if (v == 0) return (m < 0 ? std::string(kMinus) : "") + m_term;
  return FractionText(v) + " " + std::string(m < 0 ? kMinus : "+") + " " + m_term;
}

void AppendReportDecimal(std::string& out, const mpq_class& value) {
  // The page's own results (a dual value) may lie beyond the report's range, where a Real would end the run.
  static const mpq_class largest(Real::kLargest), least(-Real::kLargest);
  if (value > largest || value < least) {
    AppendFraction(out, value);
    return;
  }
  if (AppendSmallDecimal(out, value)) return;
  const NumberText text = FormatFixed(value);
  std::string_view digits = text.view();
  while (!digits.empty() && digits.front() == ' ') digits.remove_prefix(1);
  if (digits.starts_with('-')) {
    out += kMinus;
    digits.remove_prefix(1);
  }
  out += digits;
}

std::string ReportDecimal(const mpq_class& value) {
  std::string text;
  AppendReportDecimal(text, value);
  return text;
}

void AppendReportDecimalBigM(std::string& out, const mpq_class& m, const mpq_class& v) {
  if (m == 0) {
    AppendReportDecimal(out, v);
    return;
  }
  if (v != 0) {
    AppendReportDecimal(out, v);
    out += sgn(m) < 0 ? " − " : " + ";
  } else if (sgn(m) < 0) {
    out += kMinus;
  }
  // The magnitude of m, written as the report writes it.
  const std::size_t at = out.size();
  AppendReportDecimal(out, m);
  if (sgn(m) < 0) out.erase(at, kMinus.size());
  out += 'M';
}

std::string ReportDecimalBigM(const mpq_class& m, const mpq_class& v) {
  std::string text;
  AppendReportDecimalBigM(text, m, v);
  return text;
}

std::string FixedTwoDecimals(double v) {
  // v·100 is exact in a 64-bit significand (53 + 7 bits), so that rounding it to a whole number in the
  // default mode, to nearest with ties to even, rounds v itself; to_chars is the general way. Adding 2^63
  // and taking it away again rounds so (the sum's last digit is the units'), as nearbyint would, without
  // the cost of its call.
  if constexpr (std::numeric_limits<long double>::digits == 64) {
    if (std::isfinite(v) && std::fabs(v) < 1e15) {
      constexpr long double kUnitsDigit = 0x1p63L;
      const long double hundredths = std::fabs(static_cast<long double>(v) * 100);
      const auto units = static_cast<unsigned long long>((hundredths + kUnitsDigit) - kUnitsDigit);
      std::string text = std::signbit(v) ? "-" : "";
      AppendUnits(text, units, 2);
      return text;
    }
  }
  char text[352];  // the longest fixed form of a double with two decimals
  return std::string(text, std::to_chars(text, text + sizeof text, v, std::chars_format::fixed, 2).ptr);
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
