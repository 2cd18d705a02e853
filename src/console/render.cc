#include "console/render.h"

#include <algorithm>
#include <string_view>

#include "base/cp866.h"

namespace {

// ANSI colour numbers of the PC colours 0-7: black, blue, green, cyan, red, magenta, brown, light grey.
constexpr int kAnsiOfPc[8] = {0, 4, 2, 6, 1, 5, 3, 7};

void AppendNumber(std::string& out, int number) {
  out += std::to_string(number);
}

void AppendCursorPosition(std::string& out, int column, int line) {
  out += "\x1b[";
  AppendNumber(out, line);
  out += ';';
  AppendNumber(out, column);
  out += 'H';
}

void AppendUtf8(std::string& out, unsigned char character) {
  // Control bytes would move the terminal's cursor: they show as blanks.
  if (character < ' ' || character == 0x7F) character = ' ';
  out += Cp866ToUtf8(std::string_view(reinterpret_cast<const char*>(&character), 1));
}

}  // namespace

std::string AttributeSequence(unsigned char attribute) {
  const int text = TextColorOf(attribute);
  std::string out = "\x1b[0;";
  AppendNumber(out, ((text & kIntensityBit) != 0 ? 90 : 30) + kAnsiOfPc[text & 7]);
  out += ';';
  AppendNumber(out, 40 + kAnsiOfPc[BackgroundOf(attribute)]);
  if (BlinksIn(attribute)) out += ";5";
  out += 'm';
  return out;
}

std::string RenderScreen(const Screen* shown, const Screen& screen, TerminalSize size) {
  const int columns = std::min(size.columns, kScreenWidth);
  const int lines = std::min(size.lines, kScreenHeight);
  std::string cells;
  int current_attribute = -1;  // unknown at the start of every rendering
  for (int line = 1; line <= lines; ++line) {
    int next_column = 0;  // where the terminal's cursor stands after the last cell written on this line
    for (int column = 1; column <= columns; ++column) {
      const Cell& cell = screen.At(column, line);
      if (shown != nullptr && shown->At(column, line) == cell) continue;
      if (column != next_column) AppendCursorPosition(cells, column, line);
      if (cell.attribute != current_attribute) {
        cells += AttributeSequence(cell.attribute);
        current_attribute = cell.attribute;
      }
      AppendUtf8(cells, cell.character);
      next_column = column + 1;
    }
  }
  const bool cursor_moved = shown == nullptr || shown->CursorColumn() != screen.CursorColumn() ||
                            shown->CursorLine() != screen.CursorLine();
  if (cells.empty() && !cursor_moved) return {};
  std::string out = "\x1b[?25l";
  if (shown == nullptr) out += "\x1b[0m\x1b[H\x1b[2J";
  out += cells;
  AppendCursorPosition(out, std::min(screen.CursorColumn(), columns), std::min(screen.CursorLine(), lines));
  out += "\x1b[?25h";
  return out;
}
