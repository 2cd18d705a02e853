/*
 * Drives a Console with scripted keys and checks the cells it leaves, what it shows on the display
 * and how a run ends. A test makes ScriptedKeys from the bytes a terminal would send, builds the
 * console over them and then reads or writes. The console keeps a reference to the keys and a
 * pointer to the display, so both are declared before it and outlive it. A run's end arrives as a
 * thrown RunEnd, which RunEndOf turns into a value to compare.
 */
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
  // Stores a copy: the console passes the same screen each time and goes on changing it.
  void Show(const Screen& screen) override { shown.push_back(screen); }
  void Bell() override { ++bells; }
  std::vector<Screen> shown;
  int bells = 0;
};

// The run end a call raises, or nothing.
template <typename Call>
std::optional<RunEnd> RunEndOf(Call&& call) {
  // Only RunEnd is caught; another exception passes through and fails the test.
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
  // One cell for each character, though a Cyrillic letter takes two bytes in UTF-8: "Введите "
  // fills columns 1 to 8, so Х stands in column 9. The attribute 0x0E is colour 14 on black.
  EXPECT_EQ(console.screen().At(1, 1), (Cell{0x82, 0x0E}));  // В
  EXPECT_EQ(console.screen().At(9, 1).character, 0x95);      // the Cyrillic Ha
  EXPECT_EQ(console.screen().At(1, 2).character, 0xB0);
  EXPECT_EQ(console.screen().Text(1, 1, 10), "Введите Х:");
}

TEST(Console, KeysAreDecodedAndNotEchoed) {
  // Seven bytes make four keys: two for Н, one for y, three for the Up key and one for Enter.
  ScriptedKeys keys("Нy\x1b[A\r");
  Console console(keys);
  EXPECT_EQ(console.ReadKey(), 0x8D);
  EXPECT_EQ(console.ReadKey(), 'y');
  EXPECT_EQ(console.ReadKey(), kFunctionKey);
  EXPECT_EQ(console.ReadKey(), kEnterKey);
  EXPECT_EQ(console.screen(), Screen());
}

// The cursor and editing keys are a form's: every other read sees a function key, which a line ignores.
TEST(Console, OnlyAFormsFieldTakesTheEditingKeys) {
  // In order: Shift-Tab, Delete, 1, Left, 2, Home, Enter, Up. Had the number read obeyed Left, the
  // 2 would go before the 1 and give 21.
  ScriptedKeys keys("\x1b[Z\x1b[3~1\x1b[D2\x1b[H\r\x1b[A");
  Console console(keys);
  EXPECT_EQ(console.ReadKey(), kFunctionKey);  // Shift-Tab
  EXPECT_EQ(console.ReadKey(), kFunctionKey);  // Delete
  EXPECT_EQ(console.ReadInteger(LineSkip::kSkip, "q"), 12);
  EXPECT_EQ(console.screen().Text(1, 1, 3), "12 ");
  EXPECT_EQ(console.ReadEditingKey(), kUpKey);
}

TEST(Console, AFieldIsEditedInPlaceUntilAKeyLeavesIt) {
  // From "9" with the cursor at its end: 1 and 2 give "912", Left and 5 give "9152", and Backspace
  // takes the 5 away. End and three Backspaces then empty the field, and the fourth finds nothing
  // to delete, so it leaves for the previous field.
  ScriptedKeys keys("12\x1b[D5\x7f\x1b[F\x7f\x7f\x7f\x7f");
  RecordingDisplay display;
  Console console(keys, &display);
  console.SetTextColor(14);
  std::string text = "9";
  EXPECT_EQ(console.EditField(FieldPlace{10, 3, 5}, text), FieldMove::kPrevious);  // the last Backspace
  EXPECT_EQ(text, "");
  EXPECT_EQ(console.screen().CursorColumn(), 10);
  EXPECT_EQ(console.screen().CursorLine(), 3);
  // Each key was awaited with the field shown as it stood.
  const auto shown = [&](const std::string& field) {
    // Looks through every screen recorded, in no order. The field is five cells wide, so the
    // blanks in the expected texts show that deleted characters were wiped.
    for (const Screen& screen : display.shown) {
      if (screen.Text(3, 10, 14) == field) return true;
    }
    return false;
  };
  EXPECT_TRUE(shown("912  "));
  EXPECT_TRUE(shown("9152 "));
  EXPECT_TRUE(shown("91   "));
  EXPECT_EQ(console.screen().At(10, 3).attribute, 0x0E);
}

TEST(Console, AMistakeRingsTheBellAndARequestDoesNot) {
  ScriptedKeys keys("x");
  RecordingDisplay display;
  Console console(keys, &display);
  console.ShowRequest("Enter");
  EXPECT_EQ(display.bells, 0);
  EXPECT_EQ(console.screen().At(1, 25), (Cell{'E', 0x0F}));
  // Replaces the request while it still stands. The cells under a message are saved only when none
  // is up, so the next key brings back the blank line and not "Enter".
  console.ShowMistake("Ошибка");
  EXPECT_EQ(display.bells, 1);
  EXPECT_EQ(console.screen().At(1, 25), (Cell{0x8E, 0x0C}));
  console.ReadKey();  // the next key takes the message away, and what stood under it comes back
  EXPECT_EQ(console.screen().Text(25), std::string(80, ' '));
}

TEST(Console, ABadNumberIsRuntimeError106AtItsField) {
  ScriptedKeys keys("abc\r");
  Console console(keys);
  // Scripted keys do not count as typed at a terminal, so the bad number ends the run instead of
  // being asked for again.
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
  // ReadKey has no field to name and reports "unknown". The end of input also ends a number: "12"
  // answers q, and only the read for cols fails. After "1" and Enter the second read passes over
  // the line end left behind and then finds nothing.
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
  // Once as the first key and once in the middle of a number: the digits already typed do not
  // become an answer.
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
    // Noted after the console is built, so the action is the first thing that can notice it.
    NoteInterrupt();
    try {
      action(console);
    } catch (const RunEnd& end) {
      std::exit(end.ExitStatus());
    }
    // Reached only when the action noticed nothing, which the status then tells apart from 255.
    std::exit(0);
  };
  EXPECT_EXIT(ends_with_status([](Console& c) { c.Write("a"); }), testing::ExitedWithCode(255), "");
  EXPECT_EXIT(ends_with_status([](Console& c) { c.Clear(); }), testing::ExitedWithCode(255), "");
  EXPECT_EXIT(ends_with_status([](Console& c) { c.ReadKey(); }), testing::ExitedWithCode(255), "");
  // Setting a colour changes only the screen model and does not check for the interrupt.
  EXPECT_EXIT(ends_with_status([](Console& c) { c.SetTextColor(4); }), testing::ExitedWithCode(0), "");
}

TEST(Console, TheDisplayShowsEveryOutputAndTheEchoBeforeEachKeyIsAwaited) {
  ScriptedKeys keys("7\r");
  RecordingDisplay display;
  Console console(keys, &display);
  console.Write("Q:");
  ASSERT_FALSE(display.shown.empty());
  EXPECT_EQ(display.shown.back(), console.screen());
  // At least three screens come of this: one from Write, and one before each of the two keys is
  // awaited. Reading Enter shows nothing more, so the last of them has the 7.
  console.ReadInteger(LineSkip::kSkip, "q");
  // Before the Enter key was read, the 7 had been shown.
  ASSERT_GE(display.shown.size(), 3u);
  EXPECT_EQ(display.shown.back().Text(1, 1, 3), "Q:7");
  // A move of the cursor alone is shown too.
  console.GoTo(5, 5);
  EXPECT_EQ(display.shown.back().CursorLine(), 5);
}

}  // namespace
