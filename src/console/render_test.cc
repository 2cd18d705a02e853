#include "console/render.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "base/cp866.h"

namespace {

// The (line, column) of every cursor position sequence in the bytes.
std::vector<std::pair<int, int>> CursorPositions(const std::string& bytes) {
  std::vector<std::pair<int, int>> positions;
  for (std::size_t at = bytes.find("\x1b["); at != std::string::npos; at = bytes.find("\x1b[", at + 1)) {
    std::size_t end = at + 2;
    while (end < bytes.size() && (std::isdigit(static_cast<unsigned char>(bytes[end])) || bytes[end] == ';'))
      ++end;
    const std::string parameters = bytes.substr(at + 2, end - at - 2);
    const std::size_t semicolon = parameters.find(';');
    if (end < bytes.size() && bytes[end] == 'H' && semicolon != std::string::npos) {
      positions.emplace_back(std::stoi(parameters.substr(0, semicolon)),
                             std::stoi(parameters.substr(semicolon + 1)));
    }
  }
  return positions;
}

#define CSI "\x1b["
#define HIDE_CURSOR CSI "?25l"
#define SHOW_CURSOR CSI "?25h"
#define CLEAR_TERMINAL CSI "0m" CSI "H" CSI "2J"
#define AT(line, column) CSI #line ";" #column "H"
#define LIGHT_GREY_ON_BLACK CSI "0;37;40m"
#define WHITE_ON_BLACK CSI "0;97;40m"
#define BLACK_ON_LIGHT_GREY CSI "0;30;47m"
#define YELLOW_ON_BLUE CSI "0;93;44m"
#define BLINKING_WHITE_ON_BLACK CSI "0;97;40;5m"

TEST(Render, PcColoursBecomeTheTerminalsBasicColours) {
  struct Case {
    unsigned char attribute;
    const char* sequence;
  };
  // PC text colours: 0 black, 1 blue, 2 green, 3 cyan, 4 red, 5 magenta, 6 brown, 7 light grey, 8-15 the
  // light forms. ANSI orders them black, red, green, yellow (brown), blue, magenta, cyan, white.
  const Case cases[] = {
      {0x07, LIGHT_GREY_ON_BLACK}, {0x00, CSI "0;30;40m"}, {0x01, CSI "0;34;40m"},
      {0x02, CSI "0;32;40m"},      {0x03, CSI "0;36;40m"}, {0x04, CSI "0;31;40m"},
      {0x05, CSI "0;35;40m"},      {0x06, CSI "0;33;40m"}, {0x08, CSI "0;90;40m"},
      {0x09, CSI "0;94;40m"},      {0x0A, CSI "0;92;40m"}, {0x0B, CSI "0;96;40m"},
      {0x0C, CSI "0;91;40m"},      {0x0D, CSI "0;95;40m"}, {0x1E, YELLOW_ON_BLUE},
      {0x0F, CSI "0;97;40m"},      {0x31, CSI "0;34;46m"}, {0x8F, BLINKING_WHITE_ON_BLACK},
      {0x24, CSI "0;31;42m"},      {0x4C, CSI "0;91;41m"}, {0x70, CSI "0;30;47m"},
      {0x60, CSI "0;30;43m"},      {0x50, CSI "0;30;45m"}, {0xFE, CSI "0;93;47;5m"},
  };
  for (const Case& c : cases) EXPECT_EQ(AttributeSequence(c.attribute), c.sequence) << int(c.attribute);
}

TEST(Render, AFirstRenderingClearsTheTerminalAndDrawsEveryCell) {
  Screen screen;
  screen.Write(ToCp866("Иx"));
  const std::string bytes = RenderScreen(nullptr, screen, {});
  const std::string start = HIDE_CURSOR CLEAR_TERMINAL AT(1, 1) LIGHT_GREY_ON_BLACK "Иx   ";
  EXPECT_EQ(bytes.substr(0, start.size()), start);
  // Every line is placed once; the cursor goes last.
  EXPECT_NE(bytes.find(AT(25, 1)), std::string::npos);
  const std::string end = AT(1, 3) SHOW_CURSOR;
  EXPECT_EQ(bytes.substr(bytes.size() - end.size()), end);
  EXPECT_EQ(bytes.find(CSI "0;", start.size()), std::string::npos);  // one attribute throughout
}

TEST(Render, OnlyChangedCellsAreDrawn) {
  Screen shown;
  Screen screen = shown;
  screen.GoTo(10, 3);
  screen.SetTextColor(14);
  screen.SetBackground(1);
  screen.Write(ToCp866("░╔"));
  screen.GoTo(40, 3);
  screen.SetTextColor(31);
  screen.SetBackground(0);
  screen.Write("!");
  EXPECT_EQ(RenderScreen(&shown, screen, {}), HIDE_CURSOR AT(3, 10) YELLOW_ON_BLUE "░╔" AT(3, 40)
                                                  BLINKING_WHITE_ON_BLACK "!" AT(3, 41) SHOW_CURSOR);
}

TEST(Render, NothingChangedIsNothingToSendAndACursorMoveIsOnlyTheCursor) {
  Screen shown;
  shown.Write("abc");
  Screen screen = shown;
  EXPECT_EQ(RenderScreen(&shown, screen, {}), "");
  screen.GoTo(7, 9);
  EXPECT_EQ(RenderScreen(&shown, screen, {}), HIDE_CURSOR AT(9, 7) SHOW_CURSOR);
}

TEST(Render, ControlBytesInCellsShowAsBlanks) {
  // The screen never takes them from a write, but a cell must never move the terminal's cursor.
  Screen shown;
  Screen screen = shown;
  screen.Write(std::string("\x1b", 1));
  EXPECT_EQ(RenderScreen(&shown, screen, {}),
            HIDE_CURSOR AT(1, 1) LIGHT_GREY_ON_BLACK " " AT(1, 2) SHOW_CURSOR);
}

// The program writes four of the PC's glyphs of control bytes: the triangles and the arrows.
TEST(Render, EveryControlByteButTheGlyphsTheProgramWritesShowsAsABlank) {
  for (int byte = 0; byte < 0x20; ++byte) {
    if (byte == '\n') continue;  // a line end, not a cell
    Screen shown;
    Screen screen = shown;
    screen.Write(std::string(1, static_cast<char>(byte)));
    const char* glyph = byte == 0x10   ? "►"
                        : byte == 0x11 ? "◄"
                        : byte == 0x18 ? "↑"
                        : byte == 0x19 ? "↓"
                                       : " ";
    EXPECT_EQ(RenderScreen(&shown, screen, {}),
              HIDE_CURSOR AT(1, 1) LIGHT_GREY_ON_BLACK + std::string(glyph) + AT(1, 2) SHOW_CURSOR)
        << byte;
  }
}

// The screen's last line, where messages and requests stand, keeps the terminal's last line; the notice
// stands above it, and the screen's first lines above that.
TEST(Render, ASmallerTerminalShowsOnlyWhatFitsAndSaysSoAboveItsLastLine) {
  Screen screen;
  screen.GoTo(70, 24);
  screen.Write("z");
  screen.GoTo(1, 25);
  screen.Write("request");
  screen.GoTo(1, 19);
  screen.Write("hidden");
  screen.GoTo(7, 18);  // the cursor on a line shown
  const std::string bytes = RenderScreen(nullptr, screen, TerminalSize{60, 20});
  EXPECT_EQ(bytes.find("z"), std::string::npos);
  // No position beyond line 20 or column 60; the cursor stands at the nearest corner.
  const std::vector<std::pair<int, int>> positions = CursorPositions(bytes);
  EXPECT_EQ(positions.size(), 21u);  // each of the 18 lines, the last line, the notice, and the cursor
  for (const auto& [line, column] : positions) {
    EXPECT_LE(line, 20);
    EXPECT_LE(column, 60);
  }
  const std::string end = AT(18, 7) SHOW_CURSOR;
  EXPECT_EQ(bytes.substr(bytes.size() - end.size()), end);
  // Each line is 60 cells.
  const std::string line_one = AT(1, 1) LIGHT_GREY_ON_BLACK + std::string(60, ' ') + AT(2, 1);
  EXPECT_NE(bytes.find(line_one), std::string::npos);
  // The screen's line 25 on the last line, the notice, in full, on the line above, instead of the screen's
  // line 19.
  EXPECT_NE(bytes.find(AT(20, 1) "request" + std::string(53, ' ')), std::string::npos);
  EXPECT_NE(bytes.find(AT(19, 1) BLACK_ON_LIGHT_GREY
                       "Окно терминала меньше 80 × 25: часть экрана не видна        "),
            std::string::npos);
  EXPECT_EQ(bytes.find("hidden"), std::string::npos);
  // A later rendering leaves the notice alone.
  Screen later = screen;
  later.GoTo(1, 20);
  later.Write("xy");
  later.GoTo(1, 1);
  later.Write("a");
  EXPECT_EQ(RenderScreen(&screen, later, TerminalSize{60, 20}),
            HIDE_CURSOR AT(1, 1) LIGHT_GREY_ON_BLACK "a" AT(1, 2) SHOW_CURSOR);
}

// On a small terminal the view follows the cursor: down to a line below those shown, right to a form's
// field beyond the columns shown (the questions on the top lines keep their start); a moved view is drawn
// anew, and the cursor stands in it.
TEST(Render, ASmallTerminalsViewFollowsTheCursorToItsField) {
  Screen screen;
  screen.GoTo(1, 1);
  screen.Write("top");
  screen.GoTo(4, 24);
  screen.Write("objective");
  const std::string down = RenderScreen(nullptr, screen, TerminalSize{70, 20});
  // 18 lines above the notice: the screen's lines 7 to 24, the cursor behind "objective" on line 18.
  EXPECT_NE(down.find(AT(18, 1) "   objective"), std::string::npos) << down;
  EXPECT_EQ(down.find("top"), std::string::npos);
  EXPECT_EQ(down.substr(down.size() - std::string(AT(18, 13) SHOW_CURSOR).size()), AT(18, 13) SHOW_CURSOR);
  // A field at column 70 of line 5, with the cursor in it behind "12": the columns from 8 on, the rest of
  // the field in view.
  Screen field;
  field.GoTo(70, 5);
  field.Write("12");
  const std::string right = RenderScreen(&screen, field, TerminalSize{70, 20});
  EXPECT_NE(right.find("\x1b[2J"), std::string::npos);  // drawn anew
  EXPECT_NE(right.find(AT(5, 1) + std::string(62, ' ') + "12"), std::string::npos);
  EXPECT_EQ(right.substr(right.size() - std::string(AT(5, 65) SHOW_CURSOR).size()), AT(5, 65) SHOW_CURSOR);
  // A question's answer beyond the columns shown keeps the question's start in view.
  Screen question;
  question.GoTo(1, 1);
  question.Write(std::string(71, 'q'));
  const std::string kept = RenderScreen(nullptr, question, TerminalSize{70, 20});
  EXPECT_NE(kept.find(AT(1, 1) LIGHT_GREY_ON_BLACK + std::string(70, 'q')), std::string::npos);
  // The full-sized terminal shows everything in place.
  EXPECT_NE(RenderScreen(nullptr, screen, TerminalSize{}).find("top"), std::string::npos);
}

TEST(Render, TheNoticeIsCutToANarrowTerminalAndAbsentFromAFullSizedOne) {
  const Screen screen;
  const std::string narrow = RenderScreen(nullptr, screen, TerminalSize{20, 30});
  EXPECT_NE(narrow.find(AT(24, 1) BLACK_ON_LIGHT_GREY "Окно терминала меньш"), std::string::npos);
  for (const TerminalSize size : {TerminalSize{80, 25}, TerminalSize{120, 40}}) {
    EXPECT_EQ(RenderScreen(nullptr, screen, size).find(BLACK_ON_LIGHT_GREY), std::string::npos);
  }
}

// The characters drawn, escape sequences left out, counted as UTF-8 characters.
int DrawnCharacters(const std::string& bytes) {
  int count = 0;
  for (std::size_t at = 0; at < bytes.size(); ++at) {
    if (bytes[at] == '\x1b') {
      while (at < bytes.size() && !std::isalpha(static_cast<unsigned char>(bytes[at]))) ++at;
    } else if ((static_cast<unsigned char>(bytes[at]) & 0xC0) != 0x80) {
      ++count;
    }
  }
  return count;
}

// The parameters of every SGR sequence in the bytes ("0;37;40" for CSI "0;37;40m").
std::vector<std::string> SgrParameters(const std::string& bytes) {
  std::vector<std::string> parameters;
  for (std::size_t at = bytes.find(CSI); at != std::string::npos; at = bytes.find(CSI, at + 1)) {
    std::size_t end = at + 2;
    while (end < bytes.size() && (std::isdigit(static_cast<unsigned char>(bytes[end])) || bytes[end] == ';'))
      ++end;
    if (end < bytes.size() && bytes[end] == 'm') parameters.push_back(bytes.substr(at + 2, end - at - 2));
  }
  return parameters;
}

// A reset followed by a basic text colour and a basic background: none of the terminal's own.
bool SetsBothColours(const std::string& parameters) {
  int text = 0, background = 0;
  char blink[3] = {};
  const int taken = std::sscanf(parameters.c_str(), "0;%d;%d%2s", &text, &background, blink);
  const bool basic_text = (text >= 30 && text <= 37) || (text >= 90 && text <= 97);
  return taken >= 2 && basic_text && background >= 40 && background <= 47 &&
         (taken == 2 || std::string(blink) == ";5");
}

// The terminal's default colours (SGR 39, 49, or none after a reset) would be the theme's: white text on a
// light theme is unreadable. Every one of the 80 x 25 cells is drawn in colours of its own.
TEST(Render, EveryCellIsDrawnInItsOwnColoursNotInTheTerminalsTheme) {
  Screen screen;
  screen.LowVideo();
  screen.Write("a");
  screen.SetTextColor(15);
  screen.Write("b");
  screen.SetTextColor(14);
  screen.SetBackground(1);
  screen.Write("c");
  const std::string bytes = RenderScreen(nullptr, screen, {});
  const std::string start =
      HIDE_CURSOR CLEAR_TERMINAL AT(1, 1) LIGHT_GREY_ON_BLACK "a" WHITE_ON_BLACK "b" YELLOW_ON_BLUE "c";
  EXPECT_EQ(bytes.substr(0, start.size()), start);
  EXPECT_EQ(DrawnCharacters(bytes), kScreenWidth * kScreenHeight);
  // A smaller terminal's notice is drawn the same way.
  const std::string small = RenderScreen(nullptr, screen, TerminalSize{60, 20});
  EXPECT_EQ(DrawnCharacters(small), 60 * 20);
  EXPECT_NE(small.find(AT(19, 1) BLACK_ON_LIGHT_GREY "Окно"), std::string::npos);
  for (const std::string& rendering : {bytes, small}) {
    const std::vector<std::string> sequences = SgrParameters(rendering);
    ASSERT_GT(sequences.size(), 1u);
    EXPECT_EQ(sequences[0], "0");  // the reset before the terminal is cleared
    for (std::size_t n = 1; n < sequences.size(); ++n)
      EXPECT_TRUE(SetsBothColours(sequences[n])) << sequences[n];
  }
}

}  // namespace
