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
  const char32_t code = Cp866ToUnicode(character);
  if (code < ' ' || code == 0x7F) character = ' ';
  out += Cp866ToUtf8(std::string_view(reinterpret_cast<const char*>(&character), 1));
}

// The small terminal's notice on its last line, in the terminal's own colours reversed, cut to its width.
void AppendNotice(std::string& out, int line, int columns) {
  AppendCursorPosition(out, 1, line);
  out += "\x1b[0;7m";
  const std::string_view notice = kSmallTerminalNotice;
  int shown = 0;
  for (std::size_t at = 0; at < notice.size(); ++at) {
    const bool starts_character = (static_cast<unsigned char>(notice[at]) & 0xC0) != 0x80;
    if (starts_character && shown++ == columns) break;
    out += notice[at];
  }
}

}  // namespace

std::string AttributeSequence(unsigned char attribute, unsigned char found) {
  const int text = TextColorOf(attribute);
  std::string out = "\x1b[0;";
  AppendNumber(
      out, (found & kFoundText) != 0 ? 39 : ((text & kIntensityBit) != 0 ? 90 : 30) + kAnsiOfPc[text & 7]);
  out += ';';
  AppendNumber(out, (found & kFoundBackground) != 0 ? 49 : 40 + kAnsiOfPc[BackgroundOf(attribute)]);
  if (BlinksIn(attribute)) out += ";5";
  out += 'm';
  return out;
}

std::string RenderScreen(const Screen* shown, const Screen& screen, TerminalSize size) {
  const int columns = std::min(size.columns, kScreenWidth);
  const int lines = std::min(size.lines, kScreenHeight);
  const bool small = size.columns < kScreenWidth || size.lines < kScreenHeight;
  const int notice_line = small ? lines : 0;
  std::string cells;
  int current_attribute = -1;  // unknown at the start of every rendering
  for (int line = 1; line <= lines; ++line) {
    if (line == notice_line) continue;
    int next_column = 0;  // where the terminal's cursor stands after the last cell written on this line
    for (int column = 1; column <= columns; ++column) {
      const Cell& cell = screen.At(column, line);
      const unsigned char found = screen.FoundColorsAt(column, line);
      if (shown != nullptr && shown->At(column, line) == cell && shown->FoundColorsAt(column, line) == found)
        continue;
      if (column != next_column) AppendCursorPosition(cells, column, line);
      const int attribute = cell.attribute | found << 8;
      if (attribute != current_attribute) {
        cells += AttributeSequence(cell.attribute, found);
        current_attribute = attribute;
      }
      AppendUtf8(cells, cell.character);
      next_column = column + 1;
    }
  }
  if (small && shown == nullptr) AppendNotice(cells, notice_line, columns);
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
