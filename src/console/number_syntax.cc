#include "console/number_syntax.h"

#include <string>

namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

int HexDigitValue(char c) {
  if (IsDigit(c)) return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Takes an optional sign off the front; true for a minus.
bool TakeSign(std::string_view& text) {
  if (text.empty() || (text.front() != '+' && text.front() != '-')) return false;
  const bool negative = text.front() == '-';
  text.remove_prefix(1);
  return negative;
}

// Takes one or more decimal digits off the front; false when there is none.
bool TakeDigits(std::string_view& text) {
  std::size_t count = 0;
  while (count < text.size() && IsDigit(text[count])) ++count;
  text.remove_prefix(count);
  return count > 0;
}

// A decimal comma is how a Russian user types a fraction: it stands for the point. The digits on one side
// of the point may be left out (".5", "5."), not on both.
std::optional<Real> ParseDecimal(std::string_view token) {
  std::string_view rest = token;
  TakeSign(rest);
  const bool whole_digits = TakeDigits(rest);
  const std::size_t point = token.size() - rest.size();
  bool fraction_digits = false;
  if (!rest.empty() && (rest.front() == '.' || rest.front() == ',')) {
    rest.remove_prefix(1);
    fraction_digits = TakeDigits(rest);
  }
  if (!whole_digits && !fraction_digits) return std::nullopt;
  if (!rest.empty() && (rest.front() == 'E' || rest.front() == 'e')) {
    rest.remove_prefix(1);
    TakeSign(rest);
    if (!TakeDigits(rest)) return std::nullopt;
  }
  if (!rest.empty()) return std::nullopt;
  std::string digits(token);
  if (point < digits.size() && digits[point] == ',') digits[point] = '.';
  return RealFromDecimal(digits);
}

// Two whole numbers, the first with an optional sign: "-2/7".
std::optional<Real> ParseFraction(std::string_view token, std::size_t slash) {
  const std::string_view numerator = token.substr(0, slash);
  const std::string_view denominator = token.substr(slash + 1);
  std::string_view rest = numerator;
  TakeSign(rest);
  if (!TakeDigits(rest) || !rest.empty()) return std::nullopt;
  rest = denominator;
  if (!TakeDigits(rest) || !rest.empty()) return std::nullopt;
  return RealFromFraction(numerator, denominator);
}

}  // namespace

std::optional<std::int32_t> ParseInteger(std::string_view token) {
  const bool negative = TakeSign(token);
  const bool hexadecimal = !token.empty() && token.front() == '$';
  if (hexadecimal) token.remove_prefix(1);
  if (token.empty()) return std::nullopt;
  const std::int64_t base = hexadecimal ? 16 : 10;
  const std::int64_t limit = negative ? 2147483648LL : 2147483647LL;
  std::int64_t magnitude = 0;
  for (const char c : token) {
    const int digit = hexadecimal ? HexDigitValue(c) : (IsDigit(c) ? c - '0' : -1);
    if (digit < 0) return std::nullopt;
    magnitude = magnitude * base + digit;
    if (magnitude > limit) return std::nullopt;
  }
  return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

std::optional<Real> ParseReal(std::string_view token) {
  const std::size_t slash = token.find('/');
  return slash == std::string_view::npos ? ParseDecimal(token) : ParseFraction(token, slash);
}
