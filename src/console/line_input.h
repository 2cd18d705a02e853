#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "console/key.h"
#include "console/screen.h"
#include "model/real.h"

// Whether a read discards the rest of the typed line (and its end) after its value, or leaves it for the
// next read.
enum class LineSkip { kSkip, kKeep };

// The typed line and the reads from it. A line is typed only when a read finds nothing left of the last
// one: its keys are echoed at the cursor, Backspace deletes the last character, Esc the whole line, Enter
// ends it and moves the cursor to column 1 of the next line; other control and function keys are ignored,
// and a line holds at most 126 characters. The end of the input ends a line that has characters in it, as
// Enter would; a line that finds none there is run-time error 100.
//
// What is typed beyond the 126 characters is neither kept nor echoed, but a number is never cut by it: when
// more than blanks went beyond the line, a number read that reaches the line's end finds no number there
// (what it would read may be among the characters lost).
class LineInput {
 public:
  static constexpr std::size_t kLongestLine = 126;

  // `read_key` gives nothing when the input has ended.
  LineInput(Screen& echo, std::function<std::optional<Key>()> read_key)
      : echo_(echo), read_key_(std::move(read_key)) {}

  // A number read skips blanks, control characters and line ends (typing new lines as needed) and takes
  // the next token of non-blank characters; nothing when the token is not a number of its kind or may go
  // on beyond the line.
  std::optional<std::int32_t> ReadInteger(LineSkip skip);
  std::optional<Real> ReadReal(LineSkip skip);
  // The characters up to the line end, at most `longest`, blanks included.
  std::string ReadString(LineSkip skip, std::size_t longest);
  // Drops what is left of the typed line, its end included: the next read types a new line.
  void DropLine();

 private:
  bool NothingLeft() const { return position_ == length_ && !line_end_left_; }
  void TypeLine();
  void DeleteLastCharacter();
  std::optional<std::string_view> NextToken();
  void Finish(LineSkip skip);

  Screen& echo_;
  std::function<std::optional<Key>()> read_key_;
  std::array<char, kLongestLine> line_{};
  std::size_t length_ = 0;
  std::size_t position_ = 0;
  bool line_end_left_ = false;
  bool cut_ = false;  // more than blanks was typed beyond kLongestLine
};
