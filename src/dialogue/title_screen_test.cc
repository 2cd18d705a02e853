#include "dialogue/title_screen.h"

#include <gtest/gtest.h>

#include <string>

#include "base/cp866.h"
#include "base/run_end.h"

namespace {

// Attributes as background * 16 + text colour.
constexpr unsigned char kLightGreyOnBlack = 0x07;
constexpr unsigned char kWhiteOnBlack = 0x0F;
constexpr unsigned char kYellowOnBlack = 0x0E;
constexpr unsigned char kBlueOnBlack = 0x01;
constexpr unsigned char kBlueOnCyan = 0x31;

constexpr unsigned char kShade = 0xB0;

struct Region {
  int x1, y1, x2, y2;
  bool Holds(int column, int line) const { return column >= x1 && column <= x2 && line >= y1 && line <= y2; }
};

// The panel's lines with their attributes, as the title screen's picture gives them.
struct PanelLine {
  unsigned char attribute;
  const char* text;
};
const PanelLine kPanelLines[] = {
    {kWhiteOnBlack, " Программа для курсового проекта по теме:"},
    {kYellowOnBlack, "              Симплекс метод"},
    {kBlueOnBlack, "              ~~~~~~~~~~~~~~"},
    {kWhiteOnBlack, "  Автор проекта:"},
    {kWhiteOnBlack, "                       студент гр. ПМ-27"},
    {kYellowOnBlack, "              Зимогор Тимофей Игнатиевич"},
    {kWhiteOnBlack, "  Научный руководитель:"},
    {kWhiteOnBlack, "      доцент к. т. н."},
    {kYellowOnBlack, "                            Берёзов Л.М."},
};

// The frame character of a box cell, columns 17-64 and lines 5-15, or a blank.
unsigned char FrameCharacter(int column, int line) {
  const bool top = line == 5, bottom = line == 15;
  if (column == 18) return top ? 0xC9 : bottom ? 0xC8 : 0xBA;
  if (column == 63) return top ? 0xBB : bottom ? 0xBC : 0xBA;
  if ((top || bottom) && column >= 19 && column <= 62) return 0xCD;
  return ' ';
}

// The cell the title screen's picture has at a position, for a screen that started in `found`.
Cell ExpectedCell(int column, int line, unsigned char found) {
  const Region panel{20, 6, 61, 14}, box{17, 5, 64, 15}, shadow_right{65, 6, 66, 16},
      shadow_bottom{19, 16, 66, 16}, shade{3, 2, 78, 24};
  if (panel.Holds(column, line)) {
    const PanelLine& panel_line = kPanelLines[line - 6];
    const std::string text = ToCp866(panel_line.text);
    const int at = column - 20;
    if (at < static_cast<int>(text.size()))
      return Cell{static_cast<unsigned char>(text[at]), panel_line.attribute};
    return Cell{' ', kWhiteOnBlack};
  }
  if (box.Holds(column, line)) return Cell{FrameCharacter(column, line), kBlueOnCyan};
  if (shadow_right.Holds(column, line) || shadow_bottom.Holds(column, line)) return Cell{' ', kWhiteOnBlack};
  if (shade.Holds(column, line)) return Cell{kShade, static_cast<unsigned char>(found & ~0x08)};
  // Below the shade, centred, in the colours found: the hint that a key goes on.
  const std::string hint = ToCp866("Нажмите любую клавишу");
  const int hint_at = column - 30;
  if (line == 25 && hint_at >= 0 && hint_at < static_cast<int>(hint.size()))
    return Cell{static_cast<unsigned char>(hint[static_cast<std::size_t>(hint_at)]), found};
  return Cell{' ', found};
}

// The picture as it stands while the key is awaited: with no key to read, the wait ends the run there.
Screen PictureBeforeTheKey(unsigned char found) {
  ScriptedKeys no_key("");
  Console console(no_key, nullptr, Screen(found));
  try {
    ShowTitle(console);
  } catch (const RunEnd&) {
  }
  return console.screen();
}

class TitleScreenTest : public ::testing::TestWithParam<unsigned char> {};

TEST_P(TitleScreenTest, PictureMatchesCellByCell) {
  const unsigned char found = GetParam();
  const Screen picture = PictureBeforeTheKey(found);
  int mismatches = 0;
  for (int line = 1; line <= 25; ++line) {
    for (int column = 1; column <= 80; ++column) {
      const Cell expected = ExpectedCell(column, line, found);
      const Cell actual = picture.At(column, line);
      if (actual != expected && ++mismatches <= 10) {
        ADD_FAILURE() << "column " << column << ", line " << line << ": character " << int(actual.character)
                      << " attribute " << int(actual.attribute) << ", expected " << int(expected.character)
                      << " attribute " << int(expected.attribute);
      }
    }
  }
  EXPECT_EQ(mismatches, 0);
}

// Light grey on black, as a terminal starts; white on blue, where the shade is light grey on blue.
INSTANTIATE_TEST_SUITE_P(FoundColours, TitleScreenTest,
                         ::testing::Values(kLightGreyOnBlack, static_cast<unsigned char>(0x1F)));

TEST(TitleScreen, AnyKeyLeavesAClearedWhiteOnBlackScreen) {
  for (const char* key : {"\r", "x", "\x1b[A", "\x1b"}) {
    ScriptedKeys keys(key);
    Console console(keys);
    ShowTitle(console);
    EXPECT_EQ(console.screen().window(), (ScreenWindow{1, 1, 80, 25}));
    EXPECT_EQ(console.screen().attribute(), kWhiteOnBlack);
    EXPECT_EQ(console.screen().CursorColumn(), 1);
    EXPECT_EQ(console.screen().CursorLine(), 1);
    for (int line = 1; line <= 25; ++line) {
      for (int column = 1; column <= 80; ++column) {
        ASSERT_EQ(console.screen().At(column, line), (Cell{' ', kWhiteOnBlack})) << column << "," << line;
      }
    }
  }
}

TEST(TitleScreen, InputThatEndsAtTheTitleIsError100) {
  ScriptedKeys keys("");
  Console console(keys);
  try {
    ShowTitle(console);
    FAIL() << "the title returned without a key";
  } catch (const RunEnd& end) {
    EXPECT_EQ(end.ConsoleLine(), "Runtime error 100 at title screen.");
  }
}

}  // namespace
