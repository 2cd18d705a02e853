#pragma once

#include <cstddef>
#include <string_view>

#include "model/real.h"

// A formatted number, held without allocating (the largest Real has 39 digits before the point).
class NumberText {
 public:
  std::string_view view() const { return std::string_view(chars_ + start_, kCapacity - start_); }
  void Prepend(char c) { chars_[--start_] = c; }
  std::size_t size() const { return kCapacity - start_; }

 private:
  static constexpr std::size_t kCapacity = 64;
  char chars_[kCapacity] = {};
  std::size_t start_ = kCapacity;
};

// The two number formats of the report: fixed (4 decimals, right-aligned in 10 characters) and
// whole-number (no decimals, width 1), from the exact value. Halves round away from zero; at most 11
// significant digits come from the value and further positions are written as 0; a negative value that
// vanishes at the shown precision keeps its minus sign; a longer result is written whole.
NumberText FormatFixed(const Real& value);
NumberText FormatWhole(const Real& value);
