#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The answer as the report states it: the report's text from the outcome's first sentence on (the last
// optimum verdict, or the sentence that closes a run without one) to its end, kept as it is written, so
// that the program can show it when the method has ended. The report writer hands it every item; the
// sentence writers mark where an outcome begins.
class OutcomeText {
 public:
  OutcomeText() { bytes_.reserve(kUsualCapacity); }
  // The outcome's first sentence follows: what was kept before it is dropped.
  void Begin();
  // Keeps the code page 866 bytes of an item once an outcome has begun.
  void Keep(std::string_view cp866);
  // Nothing kept and no outcome begun, as at the start of a report.
  void Clear();

  // The kept lines in UTF-8 with LF line ends; empty before any outcome.
  std::string Utf8() const;

 private:
  // Room, taken once, for the longest outcome of numbers of usual sizes: two verdict lines, the result block
  // of 30 rows, a closing sentence. Longer numbers make it grow.
  static constexpr std::size_t kUsualCapacity = 4096;
  std::string bytes_;
  bool begun_ = false;
};
