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

// Where the screen's cells stand on a terminal of `size`: all in place on a full-sized one. On a smaller one
// the last line shows the screen's last (its messages and requests), the line above it the notice, and the
// lines above that as many of the screen's as fit, from the first, or from the one that keeps the cursor
// in view; the columns too are shown from the first, or, for a field of the form, from the one that keeps
// the field in view.
struct Viewport {
  bool small;
  int lines;
  int columns;
  int notice_line;  // 0: none
  int first_line = 1;
  int first_column = 1;

  int ScreenLineOf(int line) const {
    if (small && lines >= 2 && line == lines) return kScreenHeight;
    return line + first_line - 1;
  }
  // The last line's messages and requests begin at its first column, wherever the form's view stands.
  int FirstColumnOf(int screen_line) const {
    return small && lines >= 2 && screen_line == kScreenHeight ? 1 : first_column;
  }
  int TerminalLineOf(int screen_line) const {
    if (!small || lines < 2) return std::min(screen_line, lines);
    if (screen_line == kScreenHeight) return lines;
    return std::max(1, std::min(screen_line - first_line + 1, lines - 2));
  }
};

// Room kept to the right of the cursor: the rest of a field of the form, whose fields stand from line 5.
constexpr int kFieldRoom = 6;
constexpr int kFirstFieldLine = 4;

Viewport ViewportOf(const Screen& screen, TerminalSize size) {
  const bool small = size.columns < kScreenWidth || size.lines < kScreenHeight;
  const int lines = std::min(size.lines, kScreenHeight);
  const int columns = std::min(size.columns, kScreenWidth);
  Viewport view{small, lines, columns, !small ? 0 : lines >= 2 ? lines - 1 : lines};
  if (!small) return view;
  const int upper_lines = std::max(1, lines - 2);
  const int cursor_line = screen.CursorLine();
  if (lines >= 3 && cursor_line < kScreenHeight && cursor_line > upper_lines)
    view.first_line = std::min(cursor_line - upper_lines + 1, kScreenHeight - upper_lines);
  // The questions on the top lines keep their start in view; a field of the form below them is followed.
  const int cursor_column = std::min(screen.CursorColumn() + kFieldRoom - 1, kScreenWidth);
  if (cursor_line >= kFirstFieldLine && cursor_column > columns)
    view.first_column = cursor_column - columns + 1;
  return view;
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
  const Viewport view = ViewportOf(screen, size);
  // A view moved to follow the cursor is drawn anew.
  if (shown != nullptr) {
    const Viewport before = ViewportOf(*shown, size);
    if (before.first_line != view.first_line || before.first_column != view.first_column) shown = nullptr;
  }
  std::string cells;
  int current_attribute = -1;  // unknown at the start of every rendering
  for (int line = 1; line <= view.lines; ++line) {
    if (line == view.notice_line) continue;
    const int screen_line = view.ScreenLineOf(line);
    int next_column = 0;  // where the terminal's cursor stands after the last cell written on this line
    for (int column = 1; column <= view.columns; ++column) {
      const int screen_column = column + view.FirstColumnOf(screen_line) - 1;
      const Cell& cell = screen.At(screen_column, screen_line);
      if (shown != nullptr && shown->At(screen_column, screen_line) == cell) continue;
      if (column != next_column) AppendCursorPosition(cells, column, line);
      if (cell.attribute != current_attribute) {
        cells += AttributeSequence(cell.attribute);
        current_attribute = cell.attribute;
      }
      AppendUtf8(cells, cell.character);
      next_column = column + 1;
    }
  }
  if (view.small && shown == nullptr) AppendNotice(cells, view.notice_line, view.columns);
  const bool cursor_moved = shown == nullptr || shown->CursorColumn() != screen.CursorColumn() ||
                            shown->CursorLine() != screen.CursorLine();
  if (cells.empty() && !cursor_moved) return {};
  std::string out = "\x1b[?25l";
  if (shown == nullptr) out += "\x1b[0m\x1b[H\x1b[2J";
  out += cells;
  AppendCursorPosition(
      out,
      std::max(1,
               std::min(screen.CursorColumn() - view.FirstColumnOf(screen.CursorLine()) + 1, view.columns)),
      view.TerminalLineOf(screen.CursorLine()));
  out += "\x1b[?25h";
  return out;
}

int TerminalLineOf(const Screen& screen, TerminalSize size, int screen_line) {
  return ViewportOf(screen, size).TerminalLineOf(screen_line);
}

int NoticeLine(TerminalSize size) {
  return ViewportOf(Screen(), size).notice_line;
}
