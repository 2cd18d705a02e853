#include "console/render.h"

#include <algorithm>
#include <string_view>

#include "base/cp866.h"

namespace {

// ANSI colour numbers of the PC colours 0-7: black, blue, green, cyan, red, magenta, brown, light grey.
constexpr int kAnsiOfPc[8] = {0, 4, 2, 6, 1, 5, 3, 7};
// Black on light grey: the start-up colours reversed, for the small terminal's notice.
constexpr unsigned char kNoticeAttribute = 0x70;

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

// The small terminal's notice over its whole last line, cut to its width.
void AppendNotice(std::string& out, int line, int columns) {
  AppendCursorPosition(out, 1, line);
  out += AttributeSequence(kNoticeAttribute);
  const std::string_view notice = kSmallTerminalNotice;
  int shown = 0;
  for (std::size_t at = 0; at < notice.size(); ++at) {
    const bool starts_character = (static_cast<unsigned char>(notice[at]) & 0xC0) != 0x80;
    if (starts_character && shown++ == columns) break;
    out += notice[at];
  }
  if (shown < columns) out.append(static_cast<std::size_t>(columns - shown), ' ');
}

// Where the screen's lines stand on a terminal of `lines` lines: all in place on a full-sized one; on a
// smaller one the last line shows the screen's last (its messages and requests), the line above it the
// notice, and the lines above that the screen's first ones.
struct LinePlan {
  bool small;
  int lines;
  int notice_line;  // 0: none

  int ScreenLineOf(int line) const {
    if (small && lines >= 2 && line == lines) return kScreenHeight;
    return line;
  }
  int TerminalLineOf(int screen_line) const {
    if (!small || lines < 2) return std::min(screen_line, lines);
    if (screen_line == kScreenHeight) return lines;
    return std::max(1, std::min(screen_line, lines - 2));
  }
};

LinePlan PlanLines(TerminalSize size) {
  const bool small = size.columns < kScreenWidth || size.lines < kScreenHeight;
  const int lines = std::min(size.lines, kScreenHeight);
  return LinePlan{small, lines, !small ? 0 : lines >= 2 ? lines - 1 : lines};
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
  const LinePlan plan = PlanLines(size);
  std::string cells;
  int current_attribute = -1;  // unknown at the start of every rendering
  for (int line = 1; line <= plan.lines; ++line) {
    if (line == plan.notice_line) continue;
    const int screen_line = plan.ScreenLineOf(line);
    int next_column = 0;  // where the terminal's cursor stands after the last cell written on this line
    for (int column = 1; column <= columns; ++column) {
      const Cell& cell = screen.At(column, screen_line);
      if (shown != nullptr && shown->At(column, screen_line) == cell) continue;
      if (column != next_column) AppendCursorPosition(cells, column, line);
      if (cell.attribute != current_attribute) {
        cells += AttributeSequence(cell.attribute);
        current_attribute = cell.attribute;
      }
      AppendUtf8(cells, cell.character);
      next_column = column + 1;
    }
  }
  if (plan.small && shown == nullptr) AppendNotice(cells, plan.notice_line, columns);
  const bool cursor_moved = shown == nullptr || shown->CursorColumn() != screen.CursorColumn() ||
                            shown->CursorLine() != screen.CursorLine();
  if (cells.empty() && !cursor_moved) return {};
  std::string out = "\x1b[?25l";
  if (shown == nullptr) out += "\x1b[0m\x1b[H\x1b[2J";
  out += cells;
  AppendCursorPosition(out, std::min(screen.CursorColumn(), columns),
                       plan.TerminalLineOf(screen.CursorLine()));
  out += "\x1b[?25h";
  return out;
}
