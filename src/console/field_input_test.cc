/*
 * Drives a field editor with lists of keys and checks the text, the cursor column and the cells
 * that result on a screen in memory. Tables hold the cases, and a failing row reports its own
 * description or key. The editing helper gives all keys before it shows the field once, while the
 * scrolling test shows it after each key, because the offset of the view carries over from one
 * showing to the next. The last test needs no screen: it asks only where a key leads from a field.
 */
#include "console/field_input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A field of 5 columns at column 4 of line 5, as the form's first coefficient.
constexpr FieldPlace kPlace{4, 5, 5};

struct Edited {
  std::string text;
  int cursor_column;
  std::string shown;  // columns 4 to 9: the field and the cell after it
};

// The input edits `text` through a reference, and `text` is this function's own copy, so the
// result can be returned while the caller's case stays as it was.
Edited EditWith(std::string text, const std::vector<Key>& keys) {
  Screen screen;
  FieldInput input(screen, kPlace, text);
  for (const Key key : keys) input.Edit(key);
  input.Show();
  return Edited{text, screen.CursorColumn(), screen.Text(5, 4, 9)};
}

TEST(FieldInput, KeysEditTheTextAtTheCursor) {
  struct Case {
    const char* what;
    std::string text;  // before
    std::vector<Key> keys;
    std::string after;
    int cursor_column;
  };
  // The column is 4 plus the cursor's offset in the text. With "12", Left takes the offset from 2
  // to 1 and '5' goes in there, which gives "152", offset 2 and column 6. No text here is wider
  // than the field, so none scrolls.
  const Case cases[] = {
      {"characters go in at the end", "", {'1', '2'}, "12", 6},
      {"Left then a character inserts before the last one", "12", {kLeftKey, '5'}, "152", 6},
      {"Home then a character puts it first", "12", {kHomeKey, '-'}, "-12", 5},
      {"End after Home goes back behind the text", "12", {kHomeKey, kEndKey, '3'}, "123", 7},
      {"Left stops at the beginning", "1", {kLeftKey, kLeftKey, kLeftKey, '0'}, "01", 5},
      {"Right stops at the end", "1", {kRightKey, kRightKey, '2'}, "12", 6},
      {"Backspace deletes the character before the cursor", "123", {kLeftKey, kBackspaceKey}, "13", 5},
      {"Backspace at the beginning does nothing", "12", {kHomeKey, kBackspaceKey}, "12", 4},
      {"Delete deletes the character under the cursor", "123", {kHomeKey, kDeleteKey}, "23", 4},
      {"Delete at the end does nothing", "12", {kDeleteKey}, "12", 6},
      {"Esc empties the field", "123", {kLeftKey, kEscapeKey, '7'}, "7", 5},
      {"control, function and movement keys change nothing",
       "1,5",
       {kFunctionKey, kTabKey, kUpKey, kDownKey, kBackTabKey, kEnterKey, 0x7F, 0x01},
       "1,5",
       7},
      {"Cyrillic letters are characters too", "", {0x8D}, "\x8D", 5},
  };
  for (const Case& c : cases) {
    const Edited edited = EditWith(c.text, c.keys);
    EXPECT_EQ(edited.text, c.after) << c.what;
    EXPECT_EQ(edited.cursor_column, c.cursor_column) << c.what;
  }
}

TEST(FieldInput, AFieldShowsItsTextPaddedWithBlanksInTheAttribute) {
  Screen screen;
  screen.GoTo(1, 5);
  screen.Write(std::string(20, 'x'));  // what stood there is overwritten within the field only
  // Set after the x's are written, so that the attribute tells the field's cells from those around
  // it.
  screen.SetTextColor(14);
  std::string text = "123";
  FieldInput input(screen, kPlace, text);
  input.Edit(kBackspaceKey);
  input.Show();
  // The field covers columns 4 to 8: "12" and three blanks. Columns 9 and 10 keep their x's.
  EXPECT_EQ(screen.Text(5, 1, 10), "xxx12   xx");
  EXPECT_EQ(screen.At(6, 5).attribute, 0x0E);
  EXPECT_EQ(screen.At(9, 5).attribute, kStartUpAttribute);
}

TEST(FieldInput, ALongTextScrollsToKeepTheCursorInView) {
  struct Case {
    const char* what;
    std::vector<Key> keys;
    std::string shown;
    int cursor_column;
  };
  const std::vector<Key> typed = {'1', '2', '3', '4', '5', '6', '7', '8'};
  // Starts each case from the same state: eight digits typed, the cursor behind them and the view
  // at offset 3.
  auto then = [&](std::vector<Key> more) {
    std::vector<Key> keys = typed;
    keys.insert(keys.end(), more.begin(), more.end());
    return keys;
  };
  // Five Lefts after the eight digits bring the cursor to offset 3, where the view begins, under
  // the left mark. The view moves back to offset 2, so "34567" shows as "◄456►" with the cursor in
  // column 5. After Home, the fourth Right puts the cursor on the right mark, and the view moves
  // from 0 to 1.
  const Case cases[] = {
      {"five characters fill the field, the cursor after them", {'1', '2', '3', '4', '5'}, "12345 ", 9},
      {"the end of a longer text shows while typing, marked where more lies", typed, "◄5678 ", 9},
      {"Home shows the beginning", then({kHomeKey}), "1234► ", 4},
      {"Left within the view does not scroll", then({kLeftKey, kLeftKey}), "◄5678 ", 7},
      {"Left onto the mark scrolls by one, the cursor off the mark",
       then({kLeftKey, kLeftKey, kLeftKey, kLeftKey, kLeftKey}), "◄456► ", 5},
      {"Left on to the beginning", then({kLeftKey, kLeftKey, kLeftKey, kLeftKey, kLeftKey, kLeftKey}),
       "◄345► ", 5},
      {"Right onto the right mark scrolls", then({kHomeKey, kRightKey, kRightKey, kRightKey, kRightKey}),
       "◄345► ", 7},
      {"deleting at the end shows as much as fits", then({kBackspaceKey, kBackspaceKey}), "◄3456 ", 9},
  };
  for (const Case& c : cases) {
    Screen screen;
    std::string text;
    FieldInput input(screen, kPlace, text);
    for (const Key key : c.keys) {
      input.Edit(key);
      input.Show();  // as the console shows the field before each key
    }
    EXPECT_EQ(screen.Text(5, 4, 9), c.shown) << c.what;
    EXPECT_EQ(screen.CursorColumn(), c.cursor_column) << c.what;
  }
  // Left, the field shows the beginning of its text; the cursor stays where it was.
  Screen screen;
  // Column 1 lies outside the field, so a cursor left behind by the writing would be noticed.
  screen.GoTo(1, 1);
  FieldInput::ShowLeft(screen, kPlace, "12345678");
  EXPECT_EQ(screen.Text(5, 4, 9), "1234► ");
  EXPECT_EQ(screen.CursorColumn(), 1);
}

TEST(FieldInput, KeysThatLeaveAField) {
  struct Case {
    Key key;
    bool empty;
    std::optional<FieldMove> move;
  };
  // Backspace stands here both with an empty and a filled field, since its move depends on that.
  const Case cases[] = {
      {kEnterKey, false, FieldMove::kNext},
      {kTabKey, false, FieldMove::kNext},
      {kBackTabKey, false, FieldMove::kPrevious},
      {kBackspaceKey, true, FieldMove::kPrevious},
      {kBackspaceKey, false, std::nullopt},
      {kUpKey, false, FieldMove::kUp},
      {kDownKey, true, FieldMove::kDown},
      {kLeftKey, true, std::nullopt},
      {kRightKey, true, std::nullopt},
      {kHomeKey, true, std::nullopt},
      {kEndKey, true, std::nullopt},
      {kDeleteKey, true, std::nullopt},
      {kEscapeKey, true, std::nullopt},
      {'1', true, std::nullopt},
      {kFunctionKey, true, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(MoveOf(c.key, c.empty), c.move) << c.key << (c.empty ? " empty" : "");
}

}  // namespace
