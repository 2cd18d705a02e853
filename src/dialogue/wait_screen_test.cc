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

}  // namespace
