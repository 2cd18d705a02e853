/*
 * Does exact rational arithmetic on values held in one of two forms: two 64-bit integers, or a GMP
 * rational on the heap once either part no longer fits. Arithmetic tries overflow-checked 64-bit
 * steps first, falls back to GMP, and then shrinks the result if it fits again. Equality depends
 * on that last step, so code that writes a big result has to restore the small form wherever it
 * may fit. Typed text is split into digits and a power of ten, turned into a rational and only
 * then held to the limits of a typed number; computed results meet no such limits.
 */
#include "model/real.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <numeric>
#include <string>

#include "base/invariant.h"
#include "base/run_end.h"

// 48-bit real: significand below 2, exponents from 2^-128 to 2^126.
const double Real::kLargest = std::ldexp(2.0 - std::ldexp(1.0, -39), 126);
const double Real::kSmallest = std::ldexp(1.0, -128);

namespace {

// The limit becomes a rational once, on first use. The conversion from double is exact: (2 -
// 2^-39) × 2^126 is the whole number 2^127 - 2^87.
const mpq_class& Largest() {
  static const mpq_class largest(Real::kLargest);
  return largest;
}

const mpq_class& Smallest() {
  static const mpq_class smallest(Real::kSmallest);
  return smallest;
}

// A decimal number's text as its significant digits and a power of ten: ±digits × 10^power.
struct Decimal {
  bool negative = false;
  std::string digits;  // without leading zeros: empty for 0
  long long power = 0;
};

// "-0.050" gives negative, digits "50" and power -3; "2.5E3" gives digits "25" and power 3 - 1 =
// 2.
Decimal SplitDecimal(std::string_view text) {
  Decimal decimal;
  decimal.negative = !text.empty() && text.front() == '-';
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) text.remove_prefix(1);
  long long fraction_digits = 0;
  bool in_fraction = false;
  std::size_t at = 0;
  for (; at < text.size() && text[at] != 'E' && text[at] != 'e'; ++at) {
    if (text[at] == '.') {
      in_fraction = true;
      continue;
    }
    // A leading zero is dropped from the digits but still counted below when it follows the point,
    // otherwise 0.05 would come out as 0.5.
    if (!(decimal.digits.empty() && text[at] == '0')) decimal.digits += text[at];
    if (in_fraction) ++fraction_digits;
  }
  long long exponent = 0;  // held within ±10^9; beyond that a typed number is out of its limits either way
  if (at < text.size()) {
    std::string_view power = text.substr(at + 1);
    const bool negative_power = power.front() == '-';
    if (power.front() == '+' || power.front() == '-') power.remove_prefix(1);
    // Capping at every step, not at the end, keeps the product by 10 from overflowing however many
    // digits the exponent has.
    for (const char c : power) exponent = std::min(exponent * 10 + (c - '0'), 1000000000LL);
    if (negative_power) exponent = -exponent;
  }
  decimal.power = exponent - fraction_digits;
  return decimal;
}

mpq_class ValueOf(const Decimal& decimal) {
  // Zero has no digits to parse, and its sign is dropped here, so "-0" is plain 0.
  if (decimal.digits.empty()) return mpq_class();
  mpz_class scale;
  const long long power = decimal.power;
  mpz_ui_pow_ui(scale.get_mpz_t(), 10, static_cast<unsigned long>(power < 0 ? -power : power));
  // mpz_class reads a string in base 0 by default, where a leading 0 would mean octal. The digits
  // are read as decimal because SplitDecimal has dropped leading zeros.
  mpq_class value{mpz_class(decimal.digits)};
  if (power < 0) {
    value /= scale;
  } else {
    value *= scale;
  }
  if (decimal.negative) value = -value;
  return value;
}

// A typed number: above the largest magnitude none, below the smallest 0.
std::optional<Real> WithinTypedLimits(mpq_class value) {
  if (abs(value) > Largest()) return std::nullopt;
  if (abs(value) < Smallest()) return Real();
  return Real(std::move(value));
}

}  // namespace

// 64-bit arithmetic on small fractions, each false when its result does not fit (Knuth's reductions by
// the common factors first, so that a result is in lowest terms without a division by the gcd of its
// products).
namespace small {

constexpr std::int64_t kLeast = std::numeric_limits<std::int64_t>::min();

bool Fits(std::int64_t num, std::int64_t den, std::int64_t (&out)[2]) {
  if (num == kLeast) return false;
  out[0] = num;
  // Zero is stored as 0/1 whatever the denominator, since equality compares field by field.
  out[1] = num == 0 ? 1 : den;
  return true;
}

// a/b + c/d = (a·(d/g) + c·(b/g)) / (b·d/g) with g = gcd(b, d); the sum t shares with b·d/g only factors of
// g.
bool Add(std::int64_t a, std::int64_t b, std::int64_t c, std::int64_t d, std::int64_t (&out)[2]) {
  // For 1/6 + 1/10: g = 2, left = 1·5, right = 1·3, t = 8, h = 2, and the result is (8/2) / (3·5)
  // = 4/15.
  const std::int64_t g = std::gcd(b, d);
  std::int64_t left = 0, right = 0, t = 0;
  // The least 64-bit number must be ruled out before the next gcd, which needs the magnitude of t
  // to be representable.
  if (__builtin_mul_overflow(a, d / g, &left) || __builtin_mul_overflow(c, b / g, &right) ||
      __builtin_add_overflow(left, right, &t) || t == kLeast) {
    return false;
  }
  const std::int64_t h = std::gcd(t, g);
  std::int64_t den = 0;
  if (__builtin_mul_overflow(b / g, d / h, &den)) return false;
  return Fits(t / h, den, out);
}

// (a/b)·(c/d) = ((a/g1)·(c/g2)) / ((b/g2)·(d/g1)) with g1 = gcd(a, d), g2 = gcd(c, b).
bool Multiply(std::int64_t a, std::int64_t b, std::int64_t c, std::int64_t d, std::int64_t (&out)[2]) {
  if (a == 0 || c == 0) return Fits(0, 1, out);
  // For 4/9 · 3/8: g1 = 4 and g2 = 3, so the result is (1·1) / (3·2) = 1/6.
  const std::int64_t g1 = std::gcd(a, d);
  const std::int64_t g2 = std::gcd(c, b);
  std::int64_t num = 0, den = 0;
  if (__builtin_mul_overflow(a / g1, c / g2, &num) || __builtin_mul_overflow(b / g2, d / g1, &den)) {
    return false;
  }
  return Fits(num, den, out);
}

}  // namespace small

// A small value's numerator and denominator as limbs of a read-only GMP rational.
struct Real::ReadOnly {
  mp_limb_t num;
  mp_limb_t den;
  // Its limb pointers refer to num and den above, so the struct must stay in place and outlive
  // every use of the view.
  __mpq_struct value;
};

// The conversions through mpz_get_si and mpq_set_si, and the one-limb views, rely on these sizes;
// a platform with a 32-bit long stops at compile time.
static_assert(sizeof(long) == sizeof(std::int64_t) && sizeof(mp_limb_t) == sizeof(std::int64_t),
              "a small value is a GMP long and a GMP limb");

mpq_srcptr Real::Get(ReadOnly& storage) const {
  if (IsBig()) return big_;
  storage.num = static_cast<mp_limb_t>(num_ < 0 ? -num_ : num_);
  storage.den = static_cast<mp_limb_t>(den_);
  // GMP carries the sign in the limb count: -1 for a negative number, 0 for zero, 1 for a positive
  // one.
  mpz_roinit_n(&storage.value._mp_num, &storage.num, num_ < 0 ? -1 : (num_ > 0 ? 1 : 0));
  mpz_roinit_n(&storage.value._mp_den, &storage.den, 1);
  return &storage.value;
}

// Overwrites num_, which shares its bytes with big_, so a caller that still needs the small value
// must have copied it. A value that is already big keeps its digits and storage.
mpq_ptr Real::MakeBig() {
  if (IsBig()) return big_;
  void* (*allocate)(std::size_t) = nullptr;
  mp_get_memory_functions(&allocate, nullptr, nullptr);
  big_ = static_cast<mpq_ptr>(allocate(sizeof(__mpq_struct)));
  den_ = 0;
  mpq_init(big_);
  return big_;
}

// Releases the digits and then the struct, through the same GMP allocator MakeBig used. The caller
// must then overwrite the fields, which still mark the value as big.
void Real::FreeBig(mpq_ptr big) {
  mpq_clear(big);
  void (*free)(void*, std::size_t) = nullptr;
  mp_get_memory_functions(nullptr, nullptr, &free);
  free(big, sizeof(__mpq_struct));
}

void Real::SetSmall(Fraction value) {
  // The big number must go first, because writing num_ destroys the pointer to it.
  if (IsBig()) FreeBig(big_);
  num_ = value.num;
  den_ = value.den;
}

// The value as a small fraction, when it fits.
std::optional<Real::Fraction> Real::SmallOf(mpq_srcptr value) {
  if (!mpz_fits_slong_p(&value->_mp_num) || !mpz_fits_slong_p(&value->_mp_den)) return std::nullopt;
  const std::int64_t num = mpz_get_si(&value->_mp_num);
  // -2^63 fits a long but is kept big, so that negating a small numerator cannot overflow.
  if (num == small::kLeast) return std::nullopt;
  return Fraction{num, mpz_get_si(&value->_mp_den)};
}

void Real::SetExact(mpq_srcptr value) {
  if (const std::optional<Fraction> fits = SmallOf(value)) {
    SetSmall(*fits);
  } else {
    mpq_set(MakeBig(), value);
  }
}

void Real::MakeSmallIfItFits() {
  // Reads big_ unchecked, so the value must be in the big form on entry.
  if (const std::optional<Fraction> fits = SmallOf(big_)) SetSmall(*fits);
}

Real::Real(double value) {
  if (!std::isfinite(value)) FailInvariant("a number that is not finite");
  // Whole doubles below 2^53 convert exactly without text or GMP; den_ is already 1 from its
  // initializer.
  if (value == std::trunc(value) && std::fabs(value) < 0x1p53) {
    num_ = static_cast<std::int64_t>(value);
    return;
  }
  char text[32];
  const std::to_chars_result end = std::to_chars(text, text + sizeof text, value);
  mpq_class exact = ValueOf(SplitDecimal(std::string_view(text, end.ptr - text)));
  // Returning early leaves the initial 0/1 in place.
  if (abs(exact) < Smallest()) return;
  SetExact(exact.get_mpq_t());
}

Real::Real(mpq_class value) {
  SetExact(value.get_mpq_t());
}

Real::Real(const Real& other) {
  if (other.IsBig()) {
    SetExact(other.big_);
  } else {
    num_ = other.num_;
    den_ = other.den_;
  }
}

// The digits change owner: the moved-from Real is 0.
void Real::TakeFrom(Real& other) noexcept {
  // Whatever *this held is overwritten without being freed, so it must be small on entry.
  // Resetting the source to 0/1 leaves the digits with one owner.
  if (other.IsBig()) {
    big_ = other.big_;
    den_ = 0;
    other.num_ = 0;
    other.den_ = 1;
  } else {
    // A small source is simply copied and keeps its value.
    num_ = other.num_;
    den_ = other.den_;
  }
}

Real::Real(Real&& other) noexcept {
  TakeFrom(other);
}

Real& Real::operator=(const Real& other) {
  if (other.IsBig()) {
    if (this != &other) SetExact(other.big_);
  } else {
    SetSmall({other.num_, other.den_});
  }
  return *this;
}

Real& Real::operator=(Real&& other) noexcept {
  // Without this test a self-move would be cleared to 0 by the next line.
  if (this == &other) return *this;
  SetSmall({0, 1});
  TakeFrom(other);
  return *this;
}

mpq_class Real::exact() const {
  mpq_class value;
  ExactInto(value);
  return value;
}

void Real::ExactInto(mpq_class& into) const {
  if (IsBig()) {
    mpq_set(into.get_mpq_t(), big_);
  } else {
    // The parts are already in lowest terms with a positive denominator, so GMP needs no
    // canonicalizing call.
    mpq_set_si(into.get_mpq_t(), num_, static_cast<unsigned long>(den_));
  }
}

double Real::ToDouble() const {
  ReadOnly storage;
  return mpq_get_d(Get(storage));
}

int Real::Sign() const {
  if (IsBig()) return mpq_sgn(big_);
  return (num_ > 0) - (num_ < 0);
}

Real::Real(Operation operation, const Real& a, const Real& b) {
  Compute(operation, a, b);
}

void Real::Compute(Operation operation, const Real& a, const Real& b) {
  if (!a.IsBig() && !b.IsBig()) {
    const Fraction x{a.num_, a.den_}, y{b.num_, b.den_};
    std::int64_t out[2];
    bool fits = false;
    switch (operation) {
      case Operation::kAdd:
        fits = small::Add(x.num, x.den, y.num, y.den, out);
        break;
      case Operation::kSubtract:
        fits = small::Add(x.num, x.den, -y.num, y.den, out);
        break;
      case Operation::kMultiply:
        fits = small::Multiply(x.num, x.den, y.num, y.den, out);
        break;
      case Operation::kDivide:  // by y's reciprocal, the sign in its numerator
        // Dividing by -2/3 multiplies by -3/2. A zero divisor must be caught beforehand, as both
        // division operators do: it would yield denominator 0, the mark of the big form.
        fits = small::Multiply(x.num, x.den, y.num < 0 ? -y.den : y.den, y.num < 0 ? -y.num : y.num, out);
        break;
    }
    if (fits) {
      SetSmall({out[0], out[1]});
      return;
    }
  }
  // Reached when an operand is big or a 64-bit step overflowed. If *this is a big operand, GMP
  // reads and writes the same number, which it allows.
  ReadOnly x_storage, y_storage;
  mpq_srcptr x = a.Get(x_storage), y = b.Get(y_storage);
  // The read-only views hold copies of small operands, so that *this can take the big form first.
  const mpq_ptr result = MakeBig();
  switch (operation) {
    case Operation::kAdd:
      mpq_add(result, x, y);
      break;
    case Operation::kSubtract:
      mpq_sub(result, x, y);
      break;
    case Operation::kMultiply:
      mpq_mul(result, x, y);
      break;
    case Operation::kDivide:
      mpq_div(result, x, y);
      break;
  }
  // Two big operands can give a small result, and a 64-bit step can overflow although the reduced
  // result fits.
  MakeSmallIfItFits();
}

Real Real::operator-() const {
  Real negated;
  if (IsBig()) {
    // No shrinking is needed: the small range is symmetric, so the negation of a big value is big
    // too. The same holds in Abs.
    mpq_neg(negated.MakeBig(), big_);
  } else {
    negated.num_ = -num_;
    negated.den_ = den_;
  }
  return negated;
}

Real& Real::operator+=(const Real& other) {
  Compute(Operation::kAdd, *this, other);
  return *this;
}

Real& Real::operator-=(const Real& other) {
  Compute(Operation::kSubtract, *this, other);
  return *this;
}

Real& Real::operator*=(const Real& other) {
  Compute(Operation::kMultiply, *this, other);
  return *this;
}

Real& Real::operator/=(const Real& other) {
  if (other.Sign() == 0) RaiseRuntimeError(kDivisionByZeroError);
  Compute(Operation::kDivide, *this, other);
  return *this;
}

Real operator/(const Real& a, const Real& b) {
  if (b.Sign() == 0) RaiseRuntimeError(kDivisionByZeroError);
  return Real(Real::Operation::kDivide, a, b);
}

// One value has one form: a small and a big value differ.
bool operator==(const Real& a, const Real& b) {
  if (a.IsBig() != b.IsBig()) return false;
  if (a.IsBig()) return mpq_equal(a.big_, b.big_) != 0;
  return a.num_ == b.num_ && a.den_ == b.den_;
}

std::strong_ordering operator<=>(const Real& a, const Real& b) {
  if (!a.IsBig() && !b.IsBig()) {
    // The cross products of two 64-bit fractions fit in 128 bits.
    __extension__ using Wide = __int128;
    // Both denominators are positive, so cross-multiplying keeps the order: 1/3 < 1/2 because 1·2
    // < 1·3.
    return static_cast<Wide>(a.num_) * b.den_ <=> static_cast<Wide>(b.num_) * a.den_;
  }
  Real::ReadOnly a_storage, b_storage;
  return mpq_cmp(a.Get(a_storage), b.Get(b_storage)) <=> 0;
}

std::strong_ordering operator<=>(const Real& a, double b) {
  if (b == std::trunc(b) && std::fabs(b) < 0x1p53) {
    const auto whole = static_cast<std::int64_t>(b);
    if (!a.IsBig()) {
      __extension__ using Wide = __int128;
      return static_cast<Wide>(a.num_) <=> static_cast<Wide>(whole) * a.den_;
    }
    return mpq_cmp_si(a.big_, whole, 1) <=> 0;
  }
  // A fractional literal is compared by its decimal text, so 1/10 equals 0.1; a non-finite one
  // fails in the constructor.
  return a <=> Real(b);
}

std::optional<Real> RealFromDecimal(std::string_view text) {
  const Decimal decimal = SplitDecimal(text);
  // Zero is settled before the size tests, so that "0E99" is 0 and not out of range.
  if (decimal.digits.empty()) return Real();
  // 10^(size - 1 + power) <= value < 10^(size + power): decided before a huge power is computed.
  const auto size = static_cast<long long>(decimal.digits.size());
  // "1E39" gives 1 - 1 + 39 = 39 and is refused, while "1E38" goes on to the exact test. Below,
  // "5E-40" gives 1 - 40 = -39 and is 0.
  if (size - 1 + decimal.power > 38) return std::nullopt;
  if (size + decimal.power < -38) return Real();
  return WithinTypedLimits(ValueOf(decimal));
}

std::optional<Real> RealFromFraction(std::string_view numerator, std::string_view denominator) {
  const Decimal p = SplitDecimal(numerator);
  const Decimal q = SplitDecimal(denominator);
  // GMP raises a division by zero as a fatal error, so q is tested first. The limits then apply to
  // the quotient, not to p or q alone.
  if (q.digits.empty()) return std::nullopt;
  return WithinTypedLimits(ValueOf(p) / ValueOf(q));
}

Real Abs(const Real& x) {
  Real magnitude;
  if (x.IsBig()) {
    mpq_abs(magnitude.MakeBig(), x.big_);
  } else {
    magnitude.num_ = x.num_ < 0 ? -x.num_ : x.num_;
    magnitude.den_ = x.den_;
  }
  return magnitude;
}

Real Int(const Real& x) {
  Real whole;
  if (!x.IsBig()) {
    whole.num_ = x.num_ / x.den_;  // C++ divides toward zero
    return whole;
  }
  // Only the numerator is written: whole was small, so MakeBig has just initialized it to 0/1 and
  // the denominator stays 1.
  mpz_tdiv_q(mpq_numref(whole.MakeBig()), &x.big_->_mp_num, &x.big_->_mp_den);
  whole.MakeSmallIfItFits();
  return whole;
}

Real Frac(const Real& x) {
  return x - Int(x);
}

Real Floor(const Real& x) {
  Real whole;
  if (!x.IsBig()) {
    const std::int64_t quotient = x.num_ / x.den_;
    // The remainder takes the sign of the numerator: -7/2 gives quotient -3 and remainder -1,
    // hence -4, while -4/1 leaves no remainder and stays -4.
    whole.num_ = x.num_ % x.den_ < 0 ? quotient - 1 : quotient;
    return whole;
  }
  mpz_fdiv_q(mpq_numref(whole.MakeBig()), &x.big_->_mp_num, &x.big_->_mp_den);
  whole.MakeSmallIfItFits();
  return whole;
}

bool IsWhole(const Real& x) {
  // Denominator 1 is a sufficient test only because both forms are kept in lowest terms.
  if (x.IsBig()) return mpz_cmp_ui(&x.big_->_mp_den, 1) == 0;
  return x.den_ == 1;
}
