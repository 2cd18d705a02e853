#include "console/console.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "base/interrupt.h"
#include "base/run_end.h"

namespace {

// Records each screen the console shows.
class RecordingDisplay : public Display {
 public:
  void Show(const Screen& screen) override { shown.push_back(screen); }
  std::vector<Screen> shown;
};

// The run end a call raises, or nothing.
template <typename Call>
std::optional<RunEnd> RunEndOf(Call&& call) {
  try {
    call();
  } catch (const RunEnd& end) {
    return end;
  }
  return std::nullopt;
}

TEST(Console, WritesUtf8TextAsCodePage866Cells) {
  ScriptedKeys keys("");
  Console console(keys);
  console.SetTextColor(14);
  console.WriteLine("Введите Х:");
  console.Write("░");
  EXPECT_EQ(console.screen().At(1, 1), (Cell{0x82, 0x0E}));  // В
  EXPECT_EQ(console.screen().At(9, 1).character, 0x95);      // the Cyrillic Ha
  EXPECT_EQ(console.screen().At(1, 2).character, 0xB0);
  EXPECT_EQ(console.screen().Text(1, 1, 10), "Введите Х:");
}

TEST(Console, KeysAreDecodedAndNotEchoed) {
  ScriptedKeys keys("Нy\x1b[A\r");
  Console console(keys);
  EXPECT_EQ(console.ReadKey(), 0x8D);
  EXPECT_EQ(console.ReadKey(), 'y');
  EXPECT_EQ(console.ReadKey(), kFunctionKey);
  EXPECT_EQ(console.ReadKey(), kEnterKey);
  EXPECT_EQ(console.screen(), Screen());
}

TEST(Console, ABadNumberIsRuntimeError106AtItsField) {
  ScriptedKeys keys("abc\r");
  Console console(keys);
  const std::optional<RunEnd> end = RunEndOf([&] { console.ReadInteger(LineSkip::kSkip, "rows question"); });
  ASSERT_TRUE(end);
  EXPECT_EQ(end->ExitStatus(), 106);
  EXPECT_EQ(end->ConsoleLine(), "Runtime error 106 at rows question.");
}

TEST(Console, InputThatEndsIsRuntimeError100AtTheReadThatWaits) {
  struct Case {
    const char* keys;
    std::function<void(Console&)> read;
    const char* line;
  };
  const Case cases[] = {
      {"", [](Console& c) { c.ReadKey(); }, "Runtime error 100 at unknown."},
      {"  ", [](Console& c) { c.ReadInteger(LineSkip::kSkip, "rows question"); },
       "Runtime error 100 at rows question."},
      {"12", [](Console& c) { c.ReadInteger(LineSkip::kSkip, "q"), c.ReadInteger(LineSkip::kSkip, "cols"); },
       "Runtime error 100 at cols."},
      {"1\r",
       [](Console& c) { c.ReadReal(LineSkip::kKeep, "free term"), c.ReadReal(LineSkip::kKeep, "objective"); },
       "Runtime error 100 at objective."},
      {"", [](Console& c) { c.ReadString(LineSkip::kSkip, 3, "sign"); }, "Runtime error 100 at sign."},
  };
  for (const Case& c : cases) {
    ScriptedKeys keys(c.keys);
    Console console(keys);
    const std::optional<RunEnd> end = RunEndOf([&] { c.read(console); });
    ASSERT_TRUE(end) << c.line;
    EXPECT_EQ(end->ExitStatus(), 100);
    EXPECT_EQ(end->ConsoleLine(), c.line);
  }
}

TEST(Console, CtrlCEndsTheRunWithStatus255AtAKeyRead) {
  for (const char* keys_text : {"\x03", "12\x03"}) {
    ScriptedKeys keys(keys_text);
    Console console(keys);
    const std::optional<RunEnd> end =
        RunEndOf([&] { console.ReadInteger(LineSkip::kSkip, "rows question"); });
    ASSERT_TRUE(end);
    EXPECT_EQ(end->cause(), RunEnd::Cause::kInterrupt);
    EXPECT_EQ(end->ExitStatus(), 255);
  }
}

// The interrupt signal's note stays for the rest of the process: each check runs in a process of its own.
TEST(ConsoleDeathTest, AnInterruptSignalIsNoticedAtTheNextScreenWriteOrKeyRead) {
  const auto ends_with_status = [](const std::function<void(Console&)>& action) {
    ScriptedKeys keys("x");
    Console console(keys);
    NoteInterrupt();
    try {
      action(console);
    } catch (const RunEnd& end) {
      std::exit(end.ExitStatus());
    }
    std::exit(0);
  };
  EXPECT_EXIT(ends_with_status([](Console& c) { c.Write("a"); }), testing::ExitedWithCode(255), "");
  EXPECT_EXIT(ends_with_status([](Console& c) { c.Clear(); }), testing::ExitedWithCode(255), "");
  EXPECT_EXIT(ends_with_status([](Console& c) { c.ReadKey(); }), testing::ExitedWithCode(255), "");
  EXPECT_EXIT(ends_with_status([](Console& c) { c.SetTextColor(4); }), testing::ExitedWithCode(0), "");
}

TEST(Console, TheDisplayShowsEveryOutputAndTheEchoBeforeEachKeyIsAwaited) {
  ScriptedKeys keys("7\r");
  RecordingDisplay display;
  Console console(keys, &display);
  console.Write("Q:");
  ASSERT_FALSE(display.shown.empty());
  EXPECT_EQ(display.shown.back(), console.screen());
  console.ReadInteger(LineSkip::kSkip, "q");
  // Before the Enter key was read, the 7 had been shown.
  ASSERT_GE(display.shown.size(), 3u);
  EXPECT_EQ(display.shown.back().Text(1, 1, 3), "Q:7");
  console.GoTo(5, 5);
  EXPECT_EQ(display.shown.back().CursorLine(), 5);
}

}  // namespace
