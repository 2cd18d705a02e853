#pragma once

#include <gmpxx.h>

#include <string>
#include <string_view>

// The page's texts: escaping and the ways a number is written there.

// `text` (UTF-8) appended with &, <, > and " escaped, so that no typed or generated text can make markup;
// a byte that is not part of valid UTF-8 (a file's name may hold any) as U+FFFD.
void AppendEscaped(std::string& out, std::string_view text);
std::string Escaped(std::string_view text);

// An exact number as a fraction in lowest terms, with the true minus sign: "−3/7", a whole number without
// denominator ("5", "0").
std::string FractionText(const mpq_class& value);
void AppendFraction(std::string& out, const mpq_class& value);
// The characters of FractionText(value), without writing it.
std::size_t FractionWidth(const mpq_class& value);
// The fraction as GMP writes it, with an ASCII minus: "-3/7", "5" (the practice mode's data).
void AppendPlainFraction(std::string& out, const mpq_class& value);

// An index value v + m·M in one text: "5 − 2M", "-M", "3/2 + M", or the fraction of v when m is 0.
std::string BigMText(const mpq_class& m, const mpq_class& v);

// The number as the report writes it (four decimals, rounded as there), without the padding; beyond the
// report's range, as a fraction.
std::string ReportDecimal(const mpq_class& value);
void AppendReportDecimal(std::string& out, const mpq_class& value);
// The same for v + m·M: "5.0000 − 2.0000M".
std::string ReportDecimalBigM(const mpq_class& m, const mpq_class& v);
void AppendReportDecimalBigM(std::string& out, const mpq_class& m, const mpq_class& v);

// A coordinate of the picture: `v` with two decimals, correctly rounded (ties to even), as
// std::to_chars writes it in fixed form.
std::string FixedTwoDecimals(double v);

// A typed number as typed: a finite decimal in decimals ("0.5", "-12"), any other as a fraction.
std::string TypedNumberText(const mpq_class& value);

// A variable's name with its number as a subscript: "X1" gives "X₁", "x10" gives "x₁₀".
std::string SubscriptName(std::string_view name);

// coefficient × name as a term of a sum: "3X₁", "−X₂", "0.5X₁", "2/3·X₁"; `first` omits the " + " and
// writes a leading minus as "−". Returns "" for a coefficient 0.
std::string TermText(const mpq_class& coefficient, std::string_view name, bool first);
