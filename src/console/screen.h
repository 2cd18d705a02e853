#pragma once

#include <array>
#include <string>
#include <string_view>

// The 80 x 25 text screen as a value: every cell a code page 866 character and an attribute. The
// dialogue draws on it through the console; the renderer shows it on a terminal; tests read it cell by
// cell. Columns and lines count from 1.

inline constexpr int kScreenWidth = 80;
inline constexpr int kScreenHeight = 25;

// Attribute bits: text colour 0-3 (8 is the intensity bit), background 4-6, blink 7.
inline constexpr unsigned char kIntensityBit = 0x08;
inline constexpr unsigned char kBlinkBit = 0x80;
// Light grey on black, the colours of the PC screen the dialogue's colours were chosen for. The screen
// starts in them over its whole area whatever the terminal's theme: its light text colours keep their
// contrast on a light theme too.
inline constexpr unsigned char kStartUpAttribute = 0x07;

inline int TextColorOf(unsigned char attribute) {
  return attribute & 0x0F;
}
inline int BackgroundOf(unsigned char attribute) {
  return (attribute >> 4) & 0x07;
}
inline bool BlinksIn(unsigned char attribute) {
  return (attribute & kBlinkBit) != 0;
}

struct Cell {
  unsigned char character = ' ';
  unsigned char attribute = kStartUpAttribute;
  friend bool operator==(const Cell&, const Cell&) = default;
};

// A rectangle of the screen, corners inclusive.
struct ScreenWindow {
  int x1 = 1, y1 = 1, x2 = kScreenWidth, y2 = kScreenHeight;
  int width() const { return x2 - x1 + 1; }
  int height() const { return y2 - y1 + 1; }
  friend bool operator==(const ScreenWindow&, const ScreenWindow&) = default;
};

class Screen {
 public:
  // Blank cells in `attribute`, the colours found at start, the whole screen as the window, the cursor in
  // its top-left corner.
  explicit Screen(unsigned char attribute = kStartUpAttribute);

  // Ignored when x1 > x2, y1 > y2 or a corner lies off the screen; otherwise the cursor goes to (1, 1).
  void SetWindow(int x1, int y1, int x2, int y2);
  // Blanks in the current attribute over the window; cursor to (1, 1).
  void Clear();
  // Colours 16 and above blink in colour c mod 16; the background stays.
  void SetTextColor(int color);
  void SetBackground(int color);
  void LowVideo();
  // Within the window; a position outside it is ignored.
  void GoTo(int x, int y);
  // Code page 866 bytes at the cursor, wrapping at the window's right edge and scrolling it at its bottom;
  // "\n" is a line end (column 1 of the next line).
  void Write(std::string_view cp866);
  // The line input's Backspace: the cell before the cursor, on the line above after a wrap, is blanked and
  // the cursor stands on it. Nothing happens in the window's top-left corner.
  void EraseBack();

  // One cell set directly, the cursor and the window untouched: a message over what the screen shows.
  void Put(int column, int line, const Cell& cell) { SetCell(column, line, cell); }

  const Cell& At(int column, int line) const { return cells_[line - 1][column - 1]; }
  const ScreenWindow& window() const { return window_; }
  unsigned char attribute() const { return attribute_; }
  // The cursor relative to the window, from 1.
  int cursor_x() const { return cursor_x_; }
  int cursor_y() const { return cursor_y_; }
  // The cursor on the whole screen.
  int CursorColumn() const { return window_.x1 + cursor_x_ - 1; }
  int CursorLine() const { return window_.y1 + cursor_y_ - 1; }

  // The lowest screen line holding a character other than a blank, 0 when there is none.
  int LastWrittenLine() const;
  // The characters of columns `from` to `to` of a line, as UTF-8 (for tests and messages).
  std::string Text(int line, int from = 1, int to = kScreenWidth) const;

  friend bool operator==(const Screen&, const Screen&) = default;

 private:
  void SetCell(int column, int line, const Cell& cell) { cells_[line - 1][column - 1] = cell; }
  void PutCharacter(unsigned char character);
  void NewLine();
  void ScrollUp();

  std::array<std::array<Cell, kScreenWidth>, kScreenHeight> cells_;
  ScreenWindow window_;
  int cursor_x_ = 1;
  int cursor_y_ = 1;
  unsigned char attribute_;
};
