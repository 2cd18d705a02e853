#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "model/real.h"

// A formatted number, held without allocating unless it is longer than its 64 characters of room (a value
// of more than 59 digits before the point: the numbers have no range).
class NumberText {
 public:
  std::string_view view() const { return long_.empty() ? std::string_view(chars_, size_) : long_; }
  // Room for a text of `size` characters, which the caller writes in full.
  char* Reserve(std::size_t size);

 private:
  static constexpr std::size_t kCapacity = 64;
  char chars_[kCapacity] = {};
  std::size_t size_ = 0;
  std::string long_;
};

// The two number formats of the report: fixed (4 decimals, right-aligned in 10 characters) and
// whole-number (no decimals, width 1), from the exact value. Halves round away from zero; at most 11
// significant digits come from the value and further positions are written as 0; a negative value that
// vanishes at the shown precision keeps its minus sign; a longer result, of any length, is written whole.
NumberText FormatFixed(const Real& value);
NumberText FormatWhole(const Real& value);
// The fixed format of an exact number of any size (the page's own results, which need not be Reals).
NumberText FormatFixed(const mpq_class& value);
