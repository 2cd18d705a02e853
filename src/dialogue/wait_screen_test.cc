/*
 * Runs the wait screen and the answer on a console without keys, then reads back text, attributes
 * and cursor. ShowAnswer clears nothing, so its test shows the wait screen first. Padding counts
 * screen columns, as size() would count two bytes for each Cyrillic letter.
 */
#include "dialogue/wait_screen.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(WaitScreen, ClearsTheFormAndShowsTheBlinkingRequestAndTheReportName) {
  ScriptedKeys keys("");
  Console console(keys);
  console.SetTextColor(14);
  console.GoTo(10, 20);
  console.Write("form");
  // ShowWaitScreen clears before it sets the blinking colour, so the blanks take this white, as
  // the last check expects.
  console.SetTextColor(15);
  ShowWaitScreen(console);
  const Screen& screen = console.screen();
  const std::string request = "      Идёт подщёт данных, ЖДИТЕ...";
  const std::string report = "   Результаты будут выведены в файл \"FileOut.lst\"";
  EXPECT_EQ(screen.Text(1), request + std::string(80 - 34, ' '));
  EXPECT_EQ(screen.Text(2), report + std::string(80 - 49, ' '));
  EXPECT_EQ(screen.At(7, 1).attribute, 0x8F);  // blinking white
  EXPECT_EQ(screen.At(4, 2).attribute, 0x0F);
  EXPECT_EQ(screen.LastWrittenLine(), 2);
  EXPECT_EQ(screen.CursorLine(), 3);
  EXPECT_EQ(screen.At(10, 20), (Cell{' ', 0x0F}));
}

TEST(WaitScreen, AControlCharacterInTheReportsNameIsShownNotObeyed) {
  ScriptedKeys keys("");
  Console console(keys);
  ShowWaitScreen(console, "r\x1b]0;title\a.lst");
  // The escape and the bell each take two columns here, so the line is 37 + 17 + 1 = 55 wide.
  const std::string shown = "   Результаты будут выведены в файл \"r\\e]0;title\\a.lst\"";
  EXPECT_EQ(console.screen().Text(2), shown + std::string(80 - 55, ' '));
}

TEST(WaitScreen, TheAnswerTurnsTheRequestSteadyAndStandsBelowWithTheCursorUnderIt) {
  ScriptedKeys keys("");
  Console console(keys);
  ShowWaitScreen(console);
  ShowAnswer(console,
             "РЕШЕНИЙ НЕТ т.к. невозможно определить ключевую строку\n" + std::string(85, 'x') + "\n");
  const Screen& screen = console.screen();
  // The request had 34 characters; blanks must cover the 13 after these 21.
  EXPECT_EQ(screen.Text(1), "      Расчёт окончен." + std::string(80 - 21, ' '));
  EXPECT_EQ(screen.At(7, 1).attribute, 0x0F);  // steady white
  EXPECT_EQ(screen.Text(2, 1, 49), "   Результаты будут выведены в файл \"FileOut.lst\"");
  EXPECT_EQ(screen.Text(3), std::string(80, ' '));
  EXPECT_EQ(screen.Text(4, 1, 55), "РЕШЕНИЙ НЕТ т.к. невозможно определить ключевую строку ");
  EXPECT_EQ(screen.Text(5), std::string(80, 'x'));  // a long line wraps
  EXPECT_EQ(screen.Text(6, 1, 6), "xxxxx ");
  EXPECT_EQ(screen.CursorLine(), 7);
  EXPECT_EQ(screen.CursorColumn(), 1);
}

}  // namespace
