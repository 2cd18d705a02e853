#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "console/key.h"
#include "console/screen.h"

// Where a form's field stands on the screen: its first column, its line, and how many columns show its
// text.
struct FieldPlace {
  int column = 1;
  int line = 1;
  int width = 1;
};

// Where the key that leaves a field goes.
enum class FieldMove { kNext, kPrevious, kUp, kDown };

// Enter and Tab go to the next field, Shift-Tab to the previous one, and so does Backspace when the field
// is empty; Up and Down to the field above or below. Every other key stays in the field.
std::optional<FieldMove> MoveOf(Key key, bool field_empty);

// One field's text, code page 866 characters, edited at its place on the screen in the current
// attribute: a character is inserted at the cursor, Left, Right, Home and End move the cursor within the
// text, Backspace deletes the character before it and Delete the one under it, Esc the whole text; other
// keys do nothing. A text wider than the field scrolls within it so that the cursor stays in view; a
// field that is not being edited shows the beginning of its text. Where the text goes on beyond an edge,
// the edge's cell shows a triangle pointing there (◄, ►) in place of its character.
class FieldInput {
 public:
  // The cursor at the end of the text.
  FieldInput(Screen& screen, const FieldPlace& place, std::string& text);

  void Edit(Key key);
  // The field's cells and the cursor as the text and the cursor stand.
  void Show();
  // The field as one that is not being edited shows it; the cursor stays where it is.
  static void ShowLeft(Screen& screen, const FieldPlace& place, const std::string& text);

 private:
  static void ShowFrom(Screen& screen, const FieldPlace& place, const std::string& text, std::size_t first);

  Screen& screen_;
  FieldPlace place_;
  std::string& text_;
  std::size_t cursor_;
  std::size_t first_shown_ = 0;
};
