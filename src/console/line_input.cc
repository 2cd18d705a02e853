/*
 * Reads numbers and strings from a line typed key by key, which is echoed and can be corrected
 * until Enter. A read first takes what is left of the current line and has a new one typed only
 * when nothing is. The position, the pending line end and the mark of a cut line carry over to the
 * next read, unless the caller asks to skip the rest.
 */
#include "console/line_input.h"

#include <algorithm>

#include "base/run_end.h"
#include "console/number_syntax.h"

namespace {

bool IsBlankOrControl(char c) {
  return static_cast<unsigned char>(c) <= ' ';
}

bool TypesCharacter(Key key) {
  return key >= ' ' && key != 0x7F;
}

}  // namespace

std::optional<std::int32_t> LineInput::ReadInteger(LineSkip skip) {
  const std::optional<std::string_view> token = NextToken();
  const std::optional<std::int32_t> value = token ? ParseInteger(*token) : std::nullopt;
  // Runs after a failed parse too, so that with kSkip the next read does not meet the same bad
  // line again.
  Finish(skip);
  return value;
}

std::optional<Real> LineInput::ReadReal(LineSkip skip) {
  const std::optional<std::string_view> token = NextToken();
  const std::optional<Real> value = token ? ParseReal(*token) : std::nullopt;
  Finish(skip);
  return value;
}

std::string LineInput::ReadString(LineSkip skip, std::size_t longest) {
  if (NothingLeft()) TypeLine();
  // With `longest` 3 and 5 characters left, 3 are taken and 2 stay for the next read, unless kSkip
  // drops them.
  const std::size_t count = std::min(longest, length_ - position_);
  std::string text(line_.data() + position_, count);
  position_ += count;
  Finish(skip);
  return text;
}

void LineInput::TypeLine() {
  length_ = 0;
  position_ = 0;
  cut_ = false;
  for (;;) {
    const std::optional<Key> read = read_key_();
    // Input that ends behind some characters counts as Enter, so a last line without a line end is
    // still read.
    if (!read && length_ == 0) RaiseRuntimeError(kInputEndedError);
    const Key key = read.value_or(kEnterKey);
    if (key == kEnterKey) {
      echo_.Write("\n");
      line_end_left_ = true;
      return;
    }
    if (key == kBackspaceKey) {
      DeleteLastCharacter();
    } else if (key == kEscapeKey) {
      while (length_ > 0) DeleteLastCharacter();
      cut_ = false;
    } else if (TypesCharacter(key) && length_ < kLongestLine) {
      line_[length_++] = static_cast<char>(key);
      echo_.Write(std::string_view(&line_[length_ - 1], 1));
    } else if (TypesCharacter(key) && key != ' ') {
      // A blank that does not fit is no part of a token, so it does not mark the line as cut.
      cut_ = true;
    }
  }
}

void LineInput::DeleteLastCharacter() {
  if (length_ == 0) return;
  --length_;
  echo_.EraseBack();
}

// A cut line ends the search: the token sought, or the rest of the one found, may be among the characters
// that did not fit.
std::optional<std::string_view> LineInput::NextToken() {
  for (;;) {
    while (position_ < length_ && IsBlankOrControl(line_[position_])) ++position_;
    if (position_ < length_) break;
    if (cut_) return std::nullopt;
    // A line of blanks takes two rounds: the first passes its pending end, the second has a new
    // line typed.
    if (line_end_left_) {
      line_end_left_ = false;
    } else {
      TypeLine();
    }
  }
  const std::size_t start = position_;
  while (position_ < length_ && !IsBlankOrControl(line_[position_])) ++position_;
  if (cut_ && position_ == length_) return std::nullopt;
  return std::string_view(line_.data() + start, position_ - start);
}

void LineInput::DropLine() {
  position_ = length_;
  line_end_left_ = false;
  cut_ = false;
}

void LineInput::Finish(LineSkip skip) {
  if (skip == LineSkip::kSkip) DropLine();
}
