/*
 * Keeps a grid of character cells in memory and turns text output into edits of it. Write sends
 * each byte to PutCharacter or NewLine, and either can end in ScrollUp, which moves only the
 * window's lines. The cursor is held relative to the window and turned into screen coordinates
 * just before a cell is set, while the colour setters affect only cells written later.
 */
#include "console/screen.h"

#include <algorithm>
#include <array>

#include "base/cp866.h"

Screen::Screen(unsigned char attribute) : attribute_(attribute) {
  for (auto& line : cells_) line.fill(Cell{' ', attribute});
}

void Screen::SetWindow(int x1, int y1, int x2, int y2) {
  if (x1 > x2 || y1 > y2 || x1 < 1 || y1 < 1 || x2 > kScreenWidth || y2 > kScreenHeight) return;
  window_ = ScreenWindow{x1, y1, x2, y2};
  // The cursor counts from the window's corner, so a position kept from a larger window could lie
  // outside the new one.
  cursor_x_ = 1;
  cursor_y_ = 1;
}

void Screen::Clear() {
  // One blank line, copied into each line of the window as a block of bytes: filled in place, the
  // two-byte cells are written one byte at a time.
  std::array<Cell, kScreenWidth> blank;
  blank.fill(Cell{' ', attribute_});
  const auto width = static_cast<std::size_t>(window_.x2 - window_.x1 + 1);
  for (int line = window_.y1; line <= window_.y2; ++line) {
    auto& cells = cells_[static_cast<std::size_t>(line - 1)];
    std::copy_n(blank.begin(), width, cells.begin() + (window_.x1 - 1));
  }
  cursor_x_ = 1;
  cursor_y_ = 1;
}

void Screen::SetTextColor(int color) {
  // Blink is worked out anew on each call, so a colour up to 15 also ends earlier blinking. Colour
  // 20 over 0x30 gives 0x30 | 0x04 | 0x80 = 0xB4.
  const unsigned char blink = color > 15 ? kBlinkBit : 0;
  attribute_ = static_cast<unsigned char>((attribute_ & 0x70) | (color & 0x0F) | blink);
}

void Screen::SetBackground(int color) {
  attribute_ = static_cast<unsigned char>((attribute_ & 0x8F) | ((color & 0x07) << 4));
}

void Screen::LowVideo() {
  attribute_ = static_cast<unsigned char>(attribute_ & ~kIntensityBit);
}

void Screen::GoTo(int x, int y) {
  if (x < 1 || y < 1 || x > window_.width() || y > window_.height()) return;
  cursor_x_ = x;
  cursor_y_ = y;
}

void Screen::Write(std::string_view cp866) {
  for (const char c : cp866) {
    if (c == '\n') {
      NewLine();
    } else {
      PutCharacter(static_cast<unsigned char>(c));
    }
  }
}

void Screen::EraseBack() {
  if (cursor_x_ > 1) {
    --cursor_x_;
  } else if (cursor_y_ > 1) {
    --cursor_y_;
    // Stepping back over a line start lands in the last column, even if a line end and not a wrap
    // began the lower line.
    cursor_x_ = window_.width();
  } else {
    return;
  }
  SetCell(CursorColumn(), CursorLine(), Cell{' ', attribute_});
}

int Screen::LastWrittenLine() const {
  for (int line = kScreenHeight; line >= 1; --line) {
    for (int column = 1; column <= kScreenWidth; ++column) {
      // Only the character counts: a blank with a coloured background is still unwritten.
      if (At(column, line).character != ' ') return line;
    }
  }
  return 0;
}

std::string Screen::Text(int line, int from, int to) const {
  std::string cp866;
  for (int column = from; column <= to; ++column)
    cp866.push_back(static_cast<char>(At(column, line).character));
  return Cp866ToUtf8(cp866);
}

void Screen::PutCharacter(unsigned char character) {
  SetCell(CursorColumn(), CursorLine(), Cell{character, attribute_});
  // The wrap comes as soon as the last column is filled, so the cursor never rests beyond the
  // edge, and filling the bottom right cell scrolls at once.
  if (++cursor_x_ > window_.width()) NewLine();
}

void Screen::NewLine() {
  cursor_x_ = 1;
  if (cursor_y_ < window_.height()) {
    ++cursor_y_;
  } else {
    ScrollUp();
  }
}

void Screen::ScrollUp() {
  // Going from top to bottom reads each line before it is overwritten. A window of one line skips
  // this loop and is just blanked.
  for (int line = window_.y1; line < window_.y2; ++line) {
    for (int column = window_.x1; column <= window_.x2; ++column) SetCell(column, line, At(column, line + 1));
  }
  for (int column = window_.x1; column <= window_.x2; ++column)
    SetCell(column, window_.y2, Cell{' ', attribute_});
}
