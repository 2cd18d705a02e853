#include "report/outcome_text.h"

#include <algorithm>
#include <cstring>

#include "base/cp866.h"

void OutcomeText::Begin() {
  begun_ = true;
  length_ = 0;
}

void OutcomeText::Keep(std::string_view cp866) {
  if (!begun_) return;
  const std::size_t fitting = std::min(cp866.size(), kCapacity - length_);
  std::memcpy(bytes_ + length_, cp866.data(), fitting);
  length_ += fitting;
}

void OutcomeText::Clear() {
  begun_ = false;
  length_ = 0;
}

std::string OutcomeText::Utf8() const {
  return Cp866LinesToUtf8(std::string_view(bytes_, length_));
}
