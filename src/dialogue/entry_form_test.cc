#include "dialogue/entry_form.h"

#include <gtest/gtest.h>

#include "dialogue/entry_form_testing.h"

namespace {

TEST(EntryForm, OneRow) {
  const Filled filled = Fill(1, 2, "1" ENTER "2" ENTER "<=" ENTER "4" ENTER "3" ENTER "-1" ENTER);
  ASSERT_FALSE(filled.end) << filled.end->ConsoleLine();
  const Screen& screen = filled.screen;
  ExpectHeading(screen);
  // The brace's three lines, the row beside its point.
  ExpectThreeLineBrace(screen);
  EXPECT_TEXT(screen, 4, 5, "1", kYellow);
  EXPECT_TEXT(screen, 10, 5, "2", kYellow);
  EXPECT_TEXT(screen, 22, 5, "<=", kRed);
  EXPECT_TEXT(screen, 28, 5, "4", kCyan);
  EXPECT_TEXT(screen, 4, 7, "Введите коэффициенты при Х в целевой функции:", kWhite);
  EXPECT_TEXT(screen, 4, 8, "3", kYellow);
  EXPECT_TEXT(screen, 10, 8, "-1", kYellow);
  EXPECT_EQ(screen.attribute(), kWhite);
  const TypedProblem& problem = filled.problem;
  EXPECT_EQ(problem.row[1].coefficients[1], 1.0);
  EXPECT_EQ(problem.row[1].coefficients[2], 2.0);
  EXPECT_EQ(SignText(problem.row[1].sign), std::string_view("<="));
  EXPECT_EQ(problem.row[1].free_term, 4.0);
  EXPECT_EQ(problem.objective[1], 3.0);
  EXPECT_EQ(problem.objective[2], -1.0);
}

TEST(EntryForm, NoRowsAndANegativeRowCountPlaceTheObjectiveOnLinesFiveAndSix) {
  for (const int rows : {0, -3}) {
    const Filled filled = Fill(rows, 2, "3" ENTER "-1" ENTER);
    ASSERT_FALSE(filled.end) << filled.end->ConsoleLine();
    const Screen& screen = filled.screen;
    ExpectHeading(screen);
    ExpectThreeLineBrace(screen);
    EXPECT_TEXT(screen, 4, 5, "Введите коэффициенты при Х в целевой функции:", kWhite);
    EXPECT_TEXT(screen, 4, 6, "3", kYellow);
    EXPECT_TEXT(screen, 10, 6, "-1", kYellow);
    EXPECT_EQ(filled.problem.objective[2], -1.0);
  }
}

TEST(EntryForm, NineByNineFillsTheScreenWithoutScrolling) {
  std::string keys;
  const char* signs[] = {"<=", ">=", "="};
  for (int i = 1; i <= 9; ++i) {
    for (int j = 1; j <= 9; ++j) keys += std::to_string(10 * i + j) + ENTER;
    keys += std::string(signs[i % 3]) + ENTER + std::to_string(100 + i) + ENTER;
  }
  for (int j = 1; j <= 9; ++j) keys += "-" + std::to_string(j) + ENTER;
  const Filled filled = Fill(9, 9, keys);
  ASSERT_FALSE(filled.end) << filled.end->ConsoleLine();
  const Screen& screen = filled.screen;
  ExpectHeading(screen);
  EXPECT_TEXT(screen, 1, 4, " ┌─", kGreen);
  for (int line = 5; line <= 21; ++line) {
    EXPECT_TEXT(screen, 1, line, line == 13 ? "─┤" : " │", kGreen);
  }
  EXPECT_TEXT(screen, 1, 22, " └─", kGreen);
  for (int i = 1; i <= 9; ++i) {
    const int line = 3 + 2 * i;
    for (int j = 1; j <= 9; ++j)
      EXPECT_TEXT(screen, 4 + 6 * (j - 1), line, std::to_string(10 * i + j), kYellow);
    EXPECT_TEXT(screen, 64, line, signs[i % 3], kRed);
    EXPECT_TEXT(screen, 70, line, std::to_string(100 + i), kCyan);
    EXPECT_EQ(SignText(filled.problem.row[i].sign), std::string_view(signs[i % 3]));
    EXPECT_EQ(filled.problem.row[i].coefficients[9], 10.0 * i + 9);
    EXPECT_EQ(filled.problem.row[i].free_term, 100.0 + i);
  }
  EXPECT_TEXT(screen, 4, 23, "Введите коэффициенты при Х в целевой функции:", kWhite);
  for (int j = 1; j <= 9; ++j) EXPECT_TEXT(screen, 4 + 6 * (j - 1), 24, "-" + std::to_string(j), kYellow);
  EXPECT_EQ(screen.CursorLine(), 25);
  EXPECT_EQ(filled.problem.objective[9], -9.0);
}

TEST(EntryForm, NoVariablesLeavesOnlyTheSignAndTheFreeTerm) {
  // The second row's sign read meets the line end the first free term left: an empty sign, refused.
  const Filled filled = Fill(2, 0, "<=" ENTER "5" ENTER ">=" ENTER "6" ENTER);
  ASSERT_FALSE(filled.end) << filled.end->ConsoleLine();
  EXPECT_TEXT(filled.screen, 10, 5, "<=", kRed);
  EXPECT_TEXT(filled.screen, 16, 5, "5", kCyan);
  EXPECT_TEXT(filled.screen, 10, 7, ">=", kRed);
  EXPECT_TEXT(filled.screen, 16, 7, "6", kCyan);
  EXPECT_TEXT(filled.screen, 4, 9, "Введите коэффициенты при Х в целевой функции:", kWhite);
  EXPECT_EQ(filled.screen.Text(10), std::string(80, ' '));
  EXPECT_EQ(SignText(filled.problem.row[2].sign), std::string_view(">="));
  EXPECT_EQ(filled.problem.row[2].free_term, 6.0);
}

// The three signs are taken, also with blanks around them, reversed ("=<", "=>") or as the characters ≤
// and ≥ (which the keyboard gives as "<=" and ">="). A refused sign ends a run from a pipe at once with
// error 106, instead of taking the following lines as signs; at a terminal it is read again in place with
// a message, as a number is. An empty line is no answer either way.
TEST(EntryForm, TheThreeSignsAreTakenAsTypedOrPasted) {
  struct Case {
    const char* typed;
    const char* taken;            // the sign, or nullptr for a refused one
    const char* shown = nullptr;  // the echo, where it is not the typed text
  };
  const Case cases[] = {
      {">=", ">="},     {"=", "="},      {"<=", "<="},      {" <=", "<="},        {"<= ", "<="},
      {"=<", "<="},     {"=>", ">="},    {"≤", "<=", "<="}, {"≥", ">=", ">="},    {" = ", "="},
      {"< =", nullptr}, {"==", nullptr}, {"<", nullptr},    {"<\u2212", nullptr}, {"-", nullptr},
      {"<=x", nullptr}, {"€", nullptr},  {"≤=", nullptr},
  };
  const std::string message = "Ошибка ввода: нужен знак <=, >= или =";
  for (const Case& c : cases) {
    const std::string after = "4" ENTER "2" ENTER;
    const Filled piped = Fill(1, 1, "1" ENTER + std::string(c.typed) + ENTER + after);
    if (c.taken != nullptr) {
      ASSERT_FALSE(piped.end) << c.typed << ": " << piped.end->ConsoleLine();
      EXPECT_EQ(SignText(piped.problem.row[1].sign), std::string_view(c.taken)) << c.typed;
      EXPECT_EQ(piped.problem.row[1].free_term, 4.0) << c.typed;
      EXPECT_TEXT(piped.screen, 16, 5, c.shown != nullptr ? c.shown : c.typed, kRed);
      const Filled typed =
          Fill(1, 1, "1" ENTER + std::string(c.typed) + ENTER + after + SOLVE, KeysFrom::kTerminal);
      ASSERT_FALSE(typed.end) << c.typed << ": " << typed.end->ConsoleLine();
      EXPECT_EQ(SignText(typed.problem.row[1].sign), std::string_view(c.taken)) << c.typed;
      continue;
    }
    ASSERT_TRUE(piped.end) << c.typed;
    EXPECT_EQ(piped.end->ConsoleLine(), "Runtime error 106 at sign.") << c.typed;
    // At a terminal: the input ends right after the refusal, which leaves the message and the cursor in
    // the field, which keeps the text, marked; emptied by Esc, an "=" typed then is taken.
    const Filled refused = Fill(1, 1, "1" ENTER + std::string(c.typed) + ENTER, KeysFrom::kTerminal);
    ASSERT_TRUE(refused.end) << c.typed;
    EXPECT_EQ(refused.end->ExitStatus(), kInputEndedError) << c.typed;
    EXPECT_NE(refused.screen.Text(5, 16, 20), std::string(5, ' ')) << c.typed;
    EXPECT_EQ(refused.screen.At(16, 5).attribute, kMarked) << c.typed;
    EXPECT_GT(refused.screen.CursorColumn(), 16) << c.typed;
    EXPECT_EQ(refused.screen.CursorLine(), 5) << c.typed;
    EXPECT_EQ(refused.screen.Text(25), message + std::string(80 - 37, ' ')) << c.typed;
    EXPECT_EQ(refused.screen.At(1, 25).attribute, 0x0C) << c.typed;
    const Filled answered = Fill(1, 1, "1" ENTER + std::string(c.typed) + ENTER ESC "=" ENTER + after + SOLVE,
                                 KeysFrom::kTerminal);
    ASSERT_FALSE(answered.end) << c.typed << ": " << answered.end->ConsoleLine();
    EXPECT_EQ(SignText(answered.problem.row[1].sign), std::string_view("=")) << c.typed;
    EXPECT_EQ(answered.screen.At(16, 5), (Cell{'=', kRed})) << c.typed;
    EXPECT_EQ(answered.screen.Text(25), std::string(80, ' ')) << c.typed;
  }
  // Through a pipe an empty line at the sign is no answer (the editable form at a terminal moves on from
  // an empty field instead, and its final check finds it).
  const Filled empty = Fill(1, 1, "1" ENTER ENTER "<=" ENTER "4" ENTER "2" ENTER);
  ASSERT_FALSE(empty.end) << empty.end->ConsoleLine();
  EXPECT_EQ(SignText(empty.problem.row[1].sign), std::string_view("<="));
  EXPECT_EQ(empty.screen.Text(25), std::string(80, ' '));
}

// Corrected in place, a refused sign leaves nothing of itself in the cells it took, nor its mark.
TEST(EntryForm, ARefusedSignIsMendedInEveryCellItTook) {
  struct Case {
    const char* refused;
    const char* mend;  // the keys that correct it
    const char* taken;
  };
  const Case cases[] = {{"<==", BACKSPACE, "<="},
                        {"<=>=", ESC "=", "="},
                        {"abcdefghijk", ESC ">=", ">="},
                        {" <", HOME DELETE END "=", "<="}};
  for (const Case& c : cases) {
    const Filled filled =
        Fill(1, 1, "1" ENTER + std::string(c.refused) + ENTER + c.mend + ENTER "4" ENTER "2" ENTER SOLVE,
             KeysFrom::kTerminal);
    ASSERT_FALSE(filled.end) << c.refused;
    const std::string field = c.taken + std::string(6 - std::string(c.taken).size(), ' ');
    EXPECT_EQ(filled.problem.row[1].sign, *SignFromText(c.taken)) << c.refused;
    EXPECT_EQ(filled.screen.Text(5, 16, 21), field) << c.refused;
    EXPECT_EQ(filled.screen.At(16, 5).attribute, kRed) << c.refused;
    EXPECT_EQ(filled.screen.Text(5, 22, 40), "4" + std::string(18, ' ')) << c.refused;
    EXPECT_EQ(filled.screen.Text(6, 4, 80), std::string(77, ' ')) << c.refused;
  }
}

TEST(EntryForm, RestsOfLinesFeedTheFollowingFields) {
  // A free-term line "5 6" gives the next row's first coefficient 6, never echoed at its field; a
  // coefficient line "1 2" drops the 2; one objective line fills all three objective fields.
  const Filled filled = Fill(2, 3,
                             "1 2" ENTER "3" ENTER "4" ENTER "<=" ENTER "5 6" ENTER "7" ENTER "8" ENTER
                             ">=" ENTER "9" ENTER "1 -2 3" ENTER);
  ASSERT_FALSE(filled.end) << filled.end->ConsoleLine();
  const TypedProblem& problem = filled.problem;
  EXPECT_EQ(problem.row[1].coefficients[1], 1.0);
  EXPECT_EQ(problem.row[1].coefficients[2], 3.0);
  EXPECT_EQ(problem.row[1].coefficients[3], 4.0);
  EXPECT_EQ(problem.row[1].free_term, 5.0);
  EXPECT_EQ(problem.row[2].coefficients[1], 6.0);
  EXPECT_EQ(problem.row[2].coefficients[2], 7.0);
  EXPECT_EQ(problem.row[2].coefficients[3], 8.0);
  EXPECT_EQ(SignText(problem.row[2].sign), std::string_view(">="));
  EXPECT_EQ(problem.row[2].free_term, 9.0);
  EXPECT_EQ(problem.objective[1], 1.0);
  EXPECT_EQ(problem.objective[2], -2.0);
  EXPECT_EQ(problem.objective[3], 3.0);
  EXPECT_EQ(filled.screen.At(4, 7).character, ' ');  // row 2's first field stayed empty
  EXPECT_TEXT(filled.screen, 10, 7, "7", kYellow);
  EXPECT_TEXT(filled.screen, 4, 10, "1 -2 3", kYellow);
  EXPECT_EQ(filled.screen.Text(10, 10, 22), std::string(13, ' '));  // objective fields 2 and 3 stay empty
}

TEST(EntryForm, ANumberFieldGivenNoNumberIsError106AtThatField) {
  struct Case {
    const char* keys;
    const char* line;
  };
  const Case cases[] = {
      {"abc" ENTER, "Runtime error 106 at coefficient."},
      {"1" ENTER "<=" ENTER "0;5" ENTER, "Runtime error 106 at free term."},
      {"2x" ENTER, "Runtime error 106 at coefficient."},
      {"1" ENTER "<=" ENTER "4" ENTER "x" ENTER, "Runtime error 106 at objective coefficient."},
      {"1" ENTER "<=" ENTER, "Runtime error 100 at free term."},
  };
  for (const Case& c : cases) {
    const Filled filled = Fill(1, 1, c.keys);
    ASSERT_TRUE(filled.end) << c.keys;
    EXPECT_EQ(filled.end->ConsoleLine(), c.line);
  }
}

TEST(EntryForm, ADecimalCommaIsADecimalPoint) {
  const Filled filled = Fill(1, 2, "0,5" ENTER "-1,25" ENTER "<=" ENTER "2,5 3,75" ENTER "1e1" ENTER);
  ASSERT_FALSE(filled.end) << filled.end->ConsoleLine();
  EXPECT_EQ(filled.problem.row[1].coefficients[1], 0.5);
  EXPECT_EQ(filled.problem.row[1].coefficients[2], -1.25);
  EXPECT_EQ(filled.problem.row[1].free_term, 2.5);
  EXPECT_EQ(filled.problem.objective[1], 3.75);
  EXPECT_EQ(filled.problem.objective[2], 10.0);
}

TEST(EntryForm, AtATerminalANumberFieldGivenNoNumberKeepsItMarkedWithAMessageToBeMendedInPlace) {
  struct Case {
    const char* before;  // the keys up to the field
    const char* typo;
    int column, line;  // of the field
    unsigned char color;
    const char* after;  // the keys of the fields after it
  };
  const Case cases[] = {
      {"", "2x", 4, 5, kYellow, "<=" ENTER "4" ENTER "2" ENTER},
      {"1" ENTER "<=" ENTER, "q 7", 22, 5, kCyan, "2" ENTER},
      {"1" ENTER "<=" ENTER "4" ENTER, "0..5", 4, 8, kYellow, ""},
  };
  const std::string message = "Ошибка ввода: нужно число";
  for (const Case& c : cases) {
    const std::string typed = std::string(c.before) + c.typo + ENTER;
    const Filled refused = Fill(1, 1, typed, KeysFrom::kTerminal);
    ASSERT_TRUE(refused.end) << c.typo;
    EXPECT_EQ(refused.end->ExitStatus(), kInputEndedError) << c.typo;  // waiting again at the field
    const int length = static_cast<int>(std::string(c.typo).size());
    EXPECT_EQ(refused.screen.Text(c.line, c.column, c.column + length - 1), c.typo) << c.typo;
    EXPECT_EQ(refused.screen.At(c.column, c.line).attribute, kMarked) << c.typo;
    EXPECT_EQ(refused.screen.Text(c.line + 1, 4, 80), std::string(77, ' ')) << c.typo;
    EXPECT_EQ(refused.screen.CursorColumn(), c.column + length) << c.typo;
    EXPECT_EQ(refused.screen.CursorLine(), c.line) << c.typo;
    EXPECT_EQ(refused.screen.Text(25), message + std::string(80 - 25, ' ')) << c.typo;
    EXPECT_EQ(refused.screen.At(1, 25).attribute, 0x0C) << c.typo;
    // Emptied and typed again, the field takes the number in its own colour and the message is gone.
    const Filled answered = Fill(1, 1, typed + ESC "1" ENTER + c.after + SOLVE, KeysFrom::kTerminal);
    ASSERT_FALSE(answered.end) << c.typo << ": " << answered.end->ConsoleLine();
    EXPECT_EQ(answered.screen.Text(25), std::string(80, ' ')) << c.typo;
    EXPECT_EQ(answered.screen.Text(c.line, c.column, c.column + 1), "1 ") << c.typo;
    EXPECT_EQ(answered.screen.At(c.column, c.line).attribute, c.color) << c.typo;
  }
}

// The form at a terminal, typed straight through, stands as the one read through a pipe and gives the same
// problem: the same keys with the Enter that solves.

}  // namespace
