/*
 * Checks the page's number and text writers in two ways. Small tables hold the expected text for
 * escaping, fractions, index values with M and terms of a sum. Where a writer has a fast
 * arithmetic path, its output is compared with that of a slower formatter, over chosen edge values
 * and then thousands of pseudo-random ones. The seeds are fixed, so a run repeats the same
 * sequence of values.
 */
#include "page/html_text.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "model/real.h"
#include "page/page_markup.h"
#include "page/page_parts.h"
#include "report/number_format.h"

namespace {

// GMP does not reduce a fraction read from text, and its arithmetic and comparisons expect lowest
// terms. Without canonicalize "6/2" would keep the denominator 2 and be written as "6/2", not "3".
mpq_class Q(const char* text) {
  mpq_class q(text);
  q.canonicalize();
  return q;
}

TEST(HtmlText, EscapesEveryMarkupCharacter) {
  EXPECT_EQ(Escaped("<b>x & \"y\"</b>"), "&lt;b&gt;x &amp; &quot;y&quot;&lt;/b&gt;");
  // The bytes of a multi-byte UTF-8 character are all above the ASCII range, so none can match an
  // escaped character.
  EXPECT_EQ(Escaped("Б ≤ 4"), "Б ≤ 4");
}

TEST(HtmlText, ExactNumbers) {
  // 1/8 ends as a decimal and is typed as 0.125; 71929 has a prime factor other than 2 and 5, so
  // −1/71929 stays a fraction. Its four decimals vanish, but the minus is kept.
  const struct {
    const char* value;
    const char* fraction;
    const char* typed;
    const char* decimal;
  } cases[] = {
      {"-3/7", "−3/7", "−3/7", "−0.4286"},
      {"6/2", "3", "3", "3.0000"},
      {"0", "0", "0", "0.0000"},
      {"1/2", "1/2", "0.5", "0.5000"},
      {"-1/8", "−1/8", "−0.125", "−0.1250"},
      {"1/1000", "1/1000", "0.001", "0.0010"},
      {"17/8", "17/8", "2.125", "2.1250"},
      {"-1/71929", "−1/71929", "−1/71929", "−0.0000"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FractionText(Q(c.value)), c.fraction) << c.value;
    EXPECT_EQ(TypedNumberText(Q(c.value)), c.typed) << c.value;
    EXPECT_EQ(ReportDecimal(Q(c.value)), c.decimal) << c.value;
  }
}

// The page writes most decimals in 64-bit arithmetic: each as the report's formatter writes it, by a table
// of halves, vanishing values and the edges of that arithmetic, and by many fractions around them. The
// width of a fraction, counted without writing it, and the practice data's fraction, are checked on them.
TEST(HtmlText, TheReportsDecimalAndTheFractionOfEveryNumber) {
  // The formatter pads with spaces and writes an ASCII minus; both are brought to the page's form
  // before comparing.
  auto report = [](const mpq_class& value) {
    std::string text(FormatFixed(Real(value)).view());
    text.erase(0, text.find_first_not_of(' '));
    if (text.starts_with('-')) text.replace(0, 1, "−");
    return text;
  };
  // 1/20000 is exactly half a unit of the fourth decimal and goes up: (2·1·10000 + 20000) / 40000
  // = 1, "0.0001"; 1/20001 gives 40001 / 40002 = 0. 199999999999999/20000000 has a whole part
  // below 10^7 yet rounds to 10000000.0000.
  std::vector<mpq_class> values;
  for (const char* text :
       {"1/20000", "-1/20000", "3/20000", "1/20001", "-1/20001", "99999999999/10000",
        "199999999999999/20000000", "9999999", "10000000", "-10000000", "281474976710655/3",
        "281474976710656/3", "281474976710655/28147497671", "1/4611686018427387903", "5/4611686018427387904",
        "-7/9223372036854775807", "123456789012/7"}) {
    values.push_back(Q(text));
  }
  gmp_randclass random(gmp_randinit_default);
  random.seed(19);
  for (int k = 0; k < 20000; ++k) {
    const unsigned long bits = 1 + static_cast<unsigned long>(k % 60);
    // The difference gives both signs and zero; the + 1 keeps the denominator from being zero.
    mpq_class q(random.get_z_bits(bits) - random.get_z_bits(bits), random.get_z_bits(1 + k % 50) + 1);
    q.canonicalize();
    values.push_back(q);
  }
  for (const mpq_class& value : values) {
    EXPECT_EQ(ReportDecimal(value), report(value)) << value;
    // The true minus takes three bytes in UTF-8 but counts as one character of width.
    EXPECT_EQ(FractionWidth(value), TextWidth(FractionText(value))) << value;
    std::string plain;
    AppendPlainFraction(plain, value);
    EXPECT_EQ(plain, value.get_str());
  }
}

// The picture's coordinates, as to_chars writes them: ties (exact in binary) to even, a negative zero or
// a negative value that vanishes with its minus, large and random values.
TEST(HtmlText, TwoDecimalsAsToChars) {
  // 0.125 is 12.5 hundredths and goes to the even 12, 0.375 is 37.5 and goes to 38. 1e15 and
  // beyond take the to_chars path.
  std::vector<double> values = {0.0,
                                -0.0,
                                0.125,
                                0.375,
                                -0.125,
                                2.5 / 100,
                                0.005,
                                -0.004,
                                1e-300,
                                99.995,
                                1e14,
                                -1e15,
                                1e16,
                                1e300,
                                4503599627370495.5,
                                999999999999999.9,
                                -500000000000000.25};
  std::mt19937_64 random(19);
  for (int k = 0; k < 20000; ++k) {
    // The shift leaves 53 bits, which a double holds exactly.
    values.push_back(std::ldexp(static_cast<double>(random() >> 11), static_cast<int>(random() % 80) - 90));
    // Odd eighths are exact ties: k/8 is 12.5·k hundredths.
    values.push_back(-static_cast<double>(random() % 200000) / 8);
  }
  for (const double v : values) {
    char text[352];
    const std::string expected(text,
                               std::to_chars(text, text + sizeof text, v, std::chars_format::fixed, 2).ptr);
    EXPECT_EQ(FixedTwoDecimals(v), expected) << v;
  }
}

TEST(HtmlText, ANumberBeyondTheReportsRangeIsWrittenAsAFractionWithoutEndingTheRun) {
  // Four times the largest Real, so the range must be tested before any conversion to Real.
  const mpq_class huge = mpq_class(Real::kLargest) * 4;
  EXPECT_EQ(ReportDecimal(huge), FractionText(huge));
  EXPECT_EQ(ReportDecimal(mpq_class(Real::kLargest)).substr(0, 6), "170141");
}

TEST(HtmlText, BigMValuesInOneText) {
  // A coefficient of 1 is dropped in the fraction form but written out as 1.0000M in the decimal
  // one. A zero v leaves only the M term, with its minus unspaced.
  const struct {
    const char* m;
    const char* v;
    const char* text;
    const char* decimal;
  } cases[] = {
      {"-2", "5", "5 − 2M", "5.0000 − 2.0000M"},
      {"-1", "0", "−M", "−1.0000M"},
      {"1", "3/2", "3/2 + M", "1.5000 + 1.0000M"},
      {"0", "-3/7", "−3/7", "−0.4286"},
      {"3/2", "0", "3/2·M", "1.5000M"},
      {"4", "-1", "−1 + 4M", "−1.0000 + 4.0000M"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(BigMText(Q(c.m), Q(c.v)), c.text) << c.m << " " << c.v;
    EXPECT_EQ(ReportDecimalBigM(Q(c.m), Q(c.v)), c.decimal) << c.m << " " << c.v;
  }
}

// The sign is taken out before the magnitude is written, and the dot appears only after a
// fraction: 1/2 becomes 0.5 and needs none, 2/3 does.
TEST(HtmlText, TermsOfASum) {
  EXPECT_EQ(SubscriptName("X1"), "X₁");
  EXPECT_EQ(SubscriptName("x10"), "x₁₀");
  EXPECT_EQ(TermText(Q("3"), "X1", true), "3X₁");
  EXPECT_EQ(TermText(Q("-1"), "X2", true), "−X₂");
  EXPECT_EQ(TermText(Q("-1"), "X2", false), " − X₂");
  EXPECT_EQ(TermText(Q("1/2"), "x3", false), " + 0.5x₃");
  EXPECT_EQ(TermText(Q("-2/3"), "X1", false), " − 2/3·X₁");
  EXPECT_EQ(TermText(Q("0"), "X1", false), "");
  // The numbers the method computed: exact fractions that the decimals switch turns into the report's.
  EXPECT_EQ(NumberTerm(Q("-1/16"), "x13", false),
            " − <span class=\"num\" title=\"0.0625\"><span class=\"q\">1/16</span></span>·x₁₃");
  EXPECT_EQ(NumberTerm(Q("2"), "X1", true),
            "<span class=\"num\" title=\"2.0000\"><span class=\"q\">2</span></span>X₁");
  EXPECT_EQ(NumberTerm(Q("-1"), "X2", true), "−X₂");
}

}  // namespace
