/*
 * Gathers outcome bytes behind one flag: Begin drops and opens, Keep appends while open, Clear
 * closes.
 */
#include "report/outcome_text.h"

#include "base/cp866.h"

void OutcomeText::Begin() {
  begun_ = true;
  bytes_.clear();
}

void OutcomeText::Keep(std::string_view cp866) {
  if (begun_) bytes_.append(cp866);
}

void OutcomeText::Clear() {
  begun_ = false;
  bytes_.clear();
}

std::string OutcomeText::Utf8() const {
  return Cp866LinesToUtf8(bytes_);
}
