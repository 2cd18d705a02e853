/*
 * Checks the screen through its public calls, reading back cells, cursor and attribute after each
 * action. Most tests set a window smaller than the screen, so that a mix-up of window and screen
 * coordinates shows, and several look at cells just outside it to prove they were left alone. The
 * window and attribute rules are run as tables of cases, with a new screen for each case.
 */
#include "console/screen.h"

#include <gtest/gtest.h>

#include "base/cp866.h"

namespace {

TEST(Screen, StartsBlankInLightGreyOnBlackWithTheWholeScreenAsWindow) {
  const Screen screen;
  EXPECT_EQ(screen.window(), (ScreenWindow{1, 1, 80, 25}));
  EXPECT_EQ(screen.attribute(), 0x07);
  EXPECT_EQ(screen.At(80, 25), (Cell{' ', 0x07}));
  EXPECT_EQ(screen.CursorColumn(), 1);
  EXPECT_EQ(screen.CursorLine(), 1);
  EXPECT_EQ(screen.LastWrittenLine(), 0);
}

TEST(Screen, WindowIsIgnoredWhenEmptyOrOffTheScreen) {
  struct Case {
    int x1, y1, x2, y2;
    bool taken;
  };
  // The accepted cases include a window of one cell. Each refused case breaks a single condition:
  // corners swapped in x or in y, or one coordinate just past an edge of the screen.
  const Case cases[] = {
      {3, 2, 78, 25, true},  {1, 1, 80, 25, true},  {5, 5, 5, 5, true},
      {6, 5, 5, 9, false},   {5, 6, 9, 5, false},   {0, 1, 80, 25, false},
      {1, 0, 80, 25, false}, {1, 1, 81, 25, false}, {1, 1, 80, 26, false},
  };
  for (const Case& c : cases) {
    Screen screen;
    // Starting from a smaller window with the cursor off its corner tells an ignored call, which
    // keeps 3 and 4, from an accepted one, which returns the cursor to 1 and 1.
    screen.SetWindow(20, 6, 61, 14);
    screen.GoTo(3, 4);
    screen.SetWindow(c.x1, c.y1, c.x2, c.y2);
    const ScreenWindow expected =
        c.taken ? ScreenWindow{c.x1, c.y1, c.x2, c.y2} : ScreenWindow{20, 6, 61, 14};
    EXPECT_EQ(screen.window(), expected) << c.x1 << "," << c.y1 << "," << c.x2 << "," << c.y2;
    EXPECT_EQ(screen.cursor_x(), c.taken ? 1 : 3);
    EXPECT_EQ(screen.cursor_y(), c.taken ? 1 : 4);
  }
}

TEST(Screen, GoToIsRelativeToTheWindowAndIgnoresPositionsOutsideIt) {
  Screen screen;
  screen.SetWindow(17, 5, 64, 15);  // 48 x 11
  screen.GoTo(48, 11);
  EXPECT_EQ(screen.CursorColumn(), 64);
  EXPECT_EQ(screen.CursorLine(), 15);
  // One column too far, one line too far, then zero in each direction. The cursor must stay at 48,
  // 11 throughout.
  for (const auto& [x, y] : {std::pair{49, 1}, {1, 12}, {0, 3}, {3, 0}}) {
    screen.GoTo(x, y);
    EXPECT_EQ(screen.cursor_x(), 48) << x << "," << y;
    EXPECT_EQ(screen.cursor_y(), 11) << x << "," << y;
  }
}

TEST(Screen, ClearFillsOnlyTheWindowInTheCurrentAttribute) {
  Screen screen;
  screen.Write(ToCp866("ab"));
  screen.SetWindow(19, 6, 66, 16);
  screen.SetBackground(3);
  screen.SetTextColor(1);
  // Moves the cursor off the corner so that its return by Clear can be seen.
  screen.GoTo(5, 5);
  screen.Clear();
  // Background 3 in bits 4-6 and text colour 1 make 0x31.
  EXPECT_EQ(screen.At(19, 6), (Cell{' ', 0x31}));
  EXPECT_EQ(screen.At(66, 16), (Cell{' ', 0x31}));
  EXPECT_EQ(screen.At(18, 6), (Cell{' ', 0x07}));
  EXPECT_EQ(screen.At(19, 17), (Cell{' ', 0x07}));
  EXPECT_EQ(screen.At(1, 1), (Cell{'a', 0x07}));
  EXPECT_EQ(screen.CursorColumn(), 19);
  EXPECT_EQ(screen.CursorLine(), 6);
}

TEST(Screen, AttributeChanges) {
  struct Case {
    const char* what;
    unsigned char before;
    void (*change)(Screen&);
    unsigned char after;
  };
  const Case cases[] = {
      {"text colour 14 keeps the background", 0x17, [](Screen& s) { s.SetTextColor(14); }, 0x1E},
      {"text colour 31 is blinking white", 0x07, [](Screen& s) { s.SetTextColor(31); }, 0x8F},
      {"text colour 20 is blinking red", 0x30, [](Screen& s) { s.SetTextColor(20); }, 0xB4},
      {"text colour 15 turns blink off", 0x8F, [](Screen& s) { s.SetTextColor(15); }, 0x0F},
      {"background 3 is cyan", 0x81, [](Screen& s) { s.SetBackground(3); }, 0xB1},
      {"background 11 is taken mod 8", 0x0F, [](Screen& s) { s.SetBackground(11); }, 0x3F},
      {"low video clears the intensity bit", 0x1F, [](Screen& s) { s.LowVideo(); }, 0x17},
      {"low video of light grey stays light grey", 0x07, [](Screen& s) { s.LowVideo(); }, 0x07},
  };
  for (const Case& c : cases) {
    // The constructor's attribute serves as the value before the change, so any bit pattern can be
    // tried directly.
    Screen screen(c.before);
    c.change(screen);
    EXPECT_EQ(screen.attribute(), c.after) << c.what;
  }
}

TEST(Screen, WriteWrapsAtTheWindowsRightEdgeAndScrollsAtItsBottom) {
  Screen screen;
  screen.Write("top");
  screen.SetWindow(11, 3, 15, 4);  // 5 x 2
  screen.SetTextColor(14);
  screen.Write("abcdefgh");
  // Columns 10 and 16 lie on either side of the window and must stay blank. Five letters fill the
  // first line and the other three go on the second.
  EXPECT_EQ(screen.Text(3, 10, 16), " abcde ");
  EXPECT_EQ(screen.Text(4, 10, 16), " fgh   ");
  EXPECT_EQ(screen.At(13, 4), (Cell{'h', 0x0E}));
  screen.Write("ij");  // fills line 2: the wrap scrolls at once
  EXPECT_EQ(screen.Text(3, 11, 15), "fghij");
  EXPECT_EQ(screen.Text(4, 11, 15), "     ");
  EXPECT_EQ(screen.At(11, 4).attribute, 0x0E);  // the new line in the current attribute
  EXPECT_EQ(screen.CursorColumn(), 11);
  EXPECT_EQ(screen.CursorLine(), 4);
  EXPECT_EQ(screen.Text(1, 1, 3), "top");  // outside the window nothing moved
}

TEST(Screen, LineEndGoesToColumnOneOfTheNextLineAndScrollsOnTheLastLine) {
  Screen screen;
  screen.Write("ab\ncd");
  EXPECT_EQ(screen.Text(1, 1, 2), "ab");
  EXPECT_EQ(screen.Text(2, 1, 2), "cd");
  screen.GoTo(1, 25);
  screen.Write("last\n");
  EXPECT_EQ(screen.Text(24, 1, 4), "last");
  EXPECT_EQ(screen.Text(1, 1, 2), "cd");
  EXPECT_EQ(screen.CursorLine(), 25);
  EXPECT_EQ(screen.CursorColumn(), 1);
}

TEST(Screen, ShadeCharactersFillExactlyTheLinesTheyCover) {
  // 1748 shade characters in a 76 x 24 window are 23 full lines: the cursor lands on line 24 unscrolled.
  Screen screen;
  screen.SetWindow(3, 2, 78, 25);
  screen.Write(std::string(1748, '\xB0'));
  EXPECT_EQ(screen.At(3, 2).character, 0xB0);
  EXPECT_EQ(screen.At(78, 24).character, 0xB0);
  EXPECT_EQ(screen.At(3, 25).character, ' ');
  EXPECT_EQ(screen.CursorLine(), 25);
  EXPECT_EQ(screen.LastWrittenLine(), 24);
}

TEST(Screen, EraseBackBlanksTheCellBeforeTheCursorAcrossAWrap) {
  Screen screen;
  screen.SetWindow(1, 1, 3, 2);
  screen.Write("abcd");
  screen.EraseBack();
  EXPECT_EQ(screen.At(1, 2).character, ' ');
  screen.EraseBack();
  EXPECT_EQ(screen.Text(1, 1, 3), "ab ");
  EXPECT_EQ(screen.cursor_x(), 3);
  EXPECT_EQ(screen.cursor_y(), 1);
  screen.GoTo(1, 1);
  screen.EraseBack();  // nothing before the window's corner
  EXPECT_EQ(screen.Text(1, 1, 3), "ab ");
}

TEST(Screen, TextShowsCodePage866AsUtf8) {
  Screen screen;
  // Each character becomes one byte and so takes one cell, which is why eight columns hold the
  // text although its UTF-8 form is longer.
  screen.Write(ToCp866("Идёт ╔═╗"));
  EXPECT_EQ(screen.Text(1, 1, 8), "Идёт ╔═╗");
}

}  // namespace
