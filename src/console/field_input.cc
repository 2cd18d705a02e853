#include "console/field_input.h"

#include <algorithm>

namespace {

// The PC's triangles ◄ and ►, at the edge beyond which the text goes on.
constexpr char kMoreLeft = 0x11;
constexpr char kMoreRight = 0x10;

bool TypesCharacter(Key key) {
  return key >= ' ' && key != 0x7F && key <= 0xFF;
}

}  // namespace

std::optional<FieldMove> MoveOf(Key key, bool field_empty) {
  switch (key) {
    case kEnterKey:
    case kTabKey:
      return FieldMove::kNext;
    case kBackTabKey:
      return FieldMove::kPrevious;
    case kBackspaceKey:
      if (field_empty) return FieldMove::kPrevious;
      return std::nullopt;
    case kUpKey:
      return FieldMove::kUp;
    case kDownKey:
      return FieldMove::kDown;
    default:
      return std::nullopt;
  }
}

FieldInput::FieldInput(Screen& screen, const FieldPlace& place, std::string& text)
    : screen_(screen), place_(place), text_(text), cursor_(text.size()) {}

void FieldInput::Edit(Key key) {
  switch (key) {
    case kLeftKey:
      if (cursor_ > 0) --cursor_;
      break;
    case kRightKey:
      if (cursor_ < text_.size()) ++cursor_;
      break;
    case kHomeKey:
      cursor_ = 0;
      break;
    case kEndKey:
      cursor_ = text_.size();
      break;
    case kBackspaceKey:
      if (cursor_ > 0) text_.erase(--cursor_, 1);
      break;
    case kDeleteKey:
      if (cursor_ < text_.size()) text_.erase(cursor_, 1);
      break;
    case kEscapeKey:
      text_.clear();
      cursor_ = 0;
      break;
    default:
      if (TypesCharacter(key)) text_.insert(cursor_++, 1, static_cast<char>(key));
      break;
  }
}

// The cursor may stand on the cell just after the field, behind a text that fills it.
void FieldInput::Show() {
  const std::size_t width = static_cast<std::size_t>(place_.width);
  first_shown_ = std::min(first_shown_, cursor_);
  if (cursor_ > first_shown_ + width) first_shown_ = cursor_ - width;
  // A text that got shorter shows as much of itself as fits.
  if (text_.size() < first_shown_ + width) first_shown_ = text_.size() > width ? text_.size() - width : 0;
  // The cursor stays off an edge's mark, so that the character under it is seen.
  if (first_shown_ > 0 && cursor_ == first_shown_) {
    --first_shown_;
  } else if (text_.size() > first_shown_ + width && cursor_ + 1 >= first_shown_ + width && width > 2) {
    first_shown_ = cursor_ + 2 - width;
  }
  ShowFrom(screen_, place_, text_, first_shown_);
  screen_.GoTo(place_.column + static_cast<int>(cursor_ - first_shown_), place_.line);
}

void FieldInput::ShowLeft(Screen& screen, const FieldPlace& place, const std::string& text) {
  const int column = screen.cursor_x();
  const int line = screen.cursor_y();
  ShowFrom(screen, place, text, 0);
  screen.GoTo(column, line);
}

void FieldInput::ShowFrom(Screen& screen, const FieldPlace& place, const std::string& text,
                          std::size_t first) {
  const std::size_t width = static_cast<std::size_t>(place.width);
  std::string shown = text.substr(std::min(first, text.size()), width);
  shown.resize(width, ' ');
  if (width > 1 && first > 0) shown.front() = kMoreLeft;
  if (width > 1 && text.size() > first + width) shown.back() = kMoreRight;
  screen.GoTo(place.column, place.line);
  screen.Write(shown);
}
