#include "dialogue/entry_form.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "base/cp866.h"
#include "base/run_end.h"

namespace {

#define ENTER "\r"
// The keys a terminal sends for the moves and edits of the form at a terminal.
#define TAB "\t"
#define SHIFT_TAB "\x1b[Z"
#define UP "\x1b[A"
#define DOWN "\x1b[B"
#define RIGHT "\x1b[C"
#define LEFT "\x1b[D"
#define HOME "\x1b[H"
#define END "\x1b[F"
#define DELETE "\x1b[3~"
#define BACKSPACE "\x7f"
#define ESC "\x1b"
// At a terminal the Enter after the last field's Enter solves.
#define SOLVE ENTER

constexpr unsigned char kWhite = 0x0F, kYellow = 0x0E, kRed = 0x04, kCyan = 0x03, kGreen = 0x02;
// A field left empty or refused: white on red.
constexpr unsigned char kMarked = 0x4F;
// The field being edited and the keys of the form, on the last line while it is edited at a terminal, in
// light grey.
std::string HintLine(const std::string& field) {
  const std::string line = field + "  Tab/Enter далее, Shift-Tab назад, ↑↓, Esc стереть";
  return line + std::string(80 - ToCp866(line).size(), ' ');
}

// The form filled with the given keys for a problem of `rows` x `columns`, after the set-up that comes
// before it.
struct Filled {
  TypedProblem problem;
  Screen screen;
  std::optional<RunEnd> end;
};

Filled Fill(int rows, int columns, const std::string& keys_text, KeysFrom from = KeysFrom::kPipe) {
  ScriptedKeys keys(keys_text, from);
  Console console(keys);
  Filled filled;
  filled.problem.rows = rows;
  filled.problem.variables = columns;
  try {
    EnterCoefficients(console, filled.problem);
  } catch (const RunEnd& end) {
    filled.end = end;
  }
  filled.screen = console.screen();
  return filled;
}

// Where a text stands differs from `text` in `attribute`: "" when it matches.
std::string Mismatch(const Screen& screen, int column, int line, const std::string& text,
                     unsigned char attribute) {
  const std::string cp866 = ToCp866(text);
  for (std::size_t n = 0; n < cp866.size(); ++n) {
    const Cell& cell = screen.At(column + static_cast<int>(n), line);
    if (cell.character != static_cast<unsigned char>(cp866[n]) || cell.attribute != attribute) {
      return "at column " + std::to_string(column + n) + ", line " + std::to_string(line) + ": \"" +
             screen.Text(line, column, column + static_cast<int>(cp866.size()) - 1) + "\" attribute " +
             std::to_string(cell.attribute) + ", expected \"" + text + "\" attribute " +
             std::to_string(attribute);
    }
  }
  return "";
}

#define EXPECT_TEXT(screen, column, line, text, attribute) \
  EXPECT_EQ(Mismatch(screen, column, line, text, attribute), "")

void ExpectHeading(const Screen& screen) {
  EXPECT_TEXT(screen, 1, 1, "         Введите систему уравнений:", kWhite);
  EXPECT_TEXT(screen, 1, 2, " (", kWhite);
  EXPECT_TEXT(screen, 3, 2, "коэффициенты при всех Х,", kYellow);
  EXPECT_EQ(screen.At(25, 2).character, 0x95);  // the Cyrillic Ha, not the Latin X
  EXPECT_TEXT(screen, 27, 2, " знак (<=,>=,=)", kRed);
  EXPECT_TEXT(screen, 42, 2, "  и свободные члены", kCyan);
  EXPECT_TEXT(screen, 61, 2, ")", kWhite);
  EXPECT_EQ(screen.Text(3), std::string(80, ' '));
}

// The brace of fewer than two rows: three lines from line 4.
void ExpectThreeLineBrace(const Screen& screen) {
  EXPECT_TEXT(screen, 1, 4, " ┌─", kGreen);
  EXPECT_TEXT(screen, 1, 5, "─┤", kGreen);
  EXPECT_TEXT(screen, 1, 6, " └─", kGreen);
}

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
TEST(EntryFormAtATerminal, TypedStraightThroughIsTheFormOfThePipe) {
  struct Case {
    int rows, columns;
    std::string keys;
  };
  std::string nine_by_nine;
  for (int i = 1; i <= 9; ++i) {
    for (int j = 1; j <= 9; ++j) nine_by_nine += std::to_string(10 * i + j) + ENTER;
    nine_by_nine += (i % 2 == 0 ? ">=" : "=") + std::string(ENTER) + std::to_string(100 + i) + ENTER;
  }
  for (int j = 1; j <= 9; ++j) nine_by_nine += "-0," + std::to_string(j) + ENTER;
  const Case cases[] = {
      {1, 2, "1" ENTER "2" ENTER "<=" ENTER "4" ENTER "3" ENTER "-1" ENTER},
      {2, 0, "<=" ENTER "5" ENTER ">=" ENTER "6" ENTER},
      {0, 2, "3" ENTER "-1" ENTER},
      {0, 0, ""},
      {9, 9, nine_by_nine},
  };
  for (const Case& c : cases) {
    const Filled piped = Fill(c.rows, c.columns, c.keys);
    const Filled typed = Fill(c.rows, c.columns, c.keys + SOLVE, KeysFrom::kTerminal);
    ASSERT_FALSE(typed.end) << c.rows << " x " << c.columns << ": " << typed.end->ConsoleLine();
    EXPECT_EQ(typed.problem, piped.problem) << c.rows << " x " << c.columns;
    for (int line = 1; line <= kScreenHeight; ++line) {
      EXPECT_EQ(typed.screen.Text(line), piped.screen.Text(line))
          << c.rows << " x " << c.columns << " line " << line;
      for (int column = 1; column <= kScreenWidth; ++column) {
        if (piped.screen.At(column, line).character == ' ') continue;
        EXPECT_EQ(typed.screen.At(column, line).attribute, piped.screen.At(column, line).attribute)
            << c.rows << " x " << c.columns << " at " << column << ", " << line;
      }
    }
    EXPECT_EQ(typed.screen.attribute(), kWhite);
  }
}

// The fields of a 2 x 2 form: the coefficients at columns 4 and 10, the sign at 22 and the free term at 28
// of lines 5 and 7, the objective's fields at columns 4 and 10 of line 10.
TEST(EntryFormAtATerminal, KeysMoveTheCursorBetweenAndWithinFields) {
  struct Case {
    const char* what;
    std::string keys;  // the input ends with them, the form waiting at the cursor
    int column, line;
  };
  const Case cases[] = {
      {"the first field", "", 4, 5},
      {"Tab to the next field", TAB, 10, 5},
      {"Enter to the next field, past the sign to the free term", ENTER ENTER ENTER, 28, 5},
      {"from a row's free term to the next row", ENTER ENTER ENTER ENTER, 4, 7},
      {"from the last free term to the objective", std::string(8, '\t'), 4, 10},
      {"Shift-Tab to the previous field", TAB TAB SHIFT_TAB, 10, 5},
      {"Shift-Tab stops at the first field", SHIFT_TAB SHIFT_TAB, 4, 5},
      {"Backspace on an empty field to the previous one, behind its text", "12" TAB BACKSPACE, 6, 5},
      {"Backspace first empties the field", "1" TAB "2" BACKSPACE, 10, 5},
      {"Down to the same column of the next row", TAB DOWN, 10, 7},
      {"Down from the system's last row to the objective", DOWN DOWN, 4, 10},
      {"Down from a sign to the objective's last field", TAB TAB DOWN DOWN, 10, 10},
      {"Down stops at the objective", DOWN DOWN DOWN, 4, 10},
      {"Up to the same column of the row above", TAB TAB TAB DOWN UP, 28, 5},
      {"Up from the objective to the last row", DOWN DOWN TAB UP, 10, 7},
      {"Up stops at the first row", TAB UP, 10, 5},
      {"Left and Right within the field", "123" LEFT LEFT RIGHT, 6, 5},
      {"Home and End", "123" HOME, 4, 5},
      {"Left stops at the field's beginning", "1" LEFT LEFT LEFT, 4, 5},
      {"a field come back to has its cursor behind its text", "1,5" TAB "7" SHIFT_TAB, 7, 5},
  };
  for (const Case& c : cases) {
    const Filled filled = Fill(2, 2, c.keys, KeysFrom::kTerminal);
    ASSERT_TRUE(filled.end) << c.what;
    EXPECT_EQ(filled.end->ExitStatus(), kInputEndedError) << c.what;
    EXPECT_EQ(filled.screen.CursorColumn(), c.column) << c.what;
    EXPECT_EQ(filled.screen.CursorLine(), c.line) << c.what;
  }
}

const std::string kExampleForm =
    "1" ENTER "1" ENTER "<=" ENTER "4" ENTER "2" ENTER "1" ENTER "<=" ENTER "6" ENTER "3" ENTER "-1" ENTER;

// The example typed at a terminal, with mistakes mended before it is solved.
TEST(EntryFormAtATerminal, FieldsKeepTheirTextAndAreMendedBeforeSolving) {
  struct Case {
    const char* what;
    std::string keys;
    std::function<void(TypedProblem&)> mended;  // the example as it is mended
  };
  const auto as_typed = [](TypedProblem&) {};
  const Case cases[] = {
      {"typed straight", kExampleForm + SOLVE, as_typed},
      {"the request's Shift-Tab goes back to the last field",
       kExampleForm + SHIFT_TAB BACKSPACE BACKSPACE "5" ENTER SOLVE,
       [](TypedProblem& p) { p.objective[2] = Real(5); }},
      {"the request's Up goes to the field above the last",
       kExampleForm + UP BACKSPACE "5" ENTER ENTER ENTER ENTER ENTER SOLVE,
       [](TypedProblem& p) { p.row[2].coefficients[2] = Real(5); }},
      {"a coefficient and a sign changed",
       kExampleForm + UP BACKSPACE "7" TAB ESC ">=" ENTER ENTER ENTER ENTER SOLVE,
       [](TypedProblem& p) {
         p.row[2].coefficients[2] = Real(7);
         p.row[2].sign = RelationSign::kGreaterEqual;
       }},
      {"Home and Delete edit within a field; Tab moves on as Enter does",
       "1" ENTER "13" HOME DELETE TAB "<=" TAB "4" TAB "2" TAB "1" TAB "=" TAB "6" TAB "3" TAB "-1" TAB SOLVE,
       [](TypedProblem& p) {
         p.row[1].coefficients[2] = Real(3);
         p.row[2].sign = RelationSign::kEqual;
       }},
      {"Down to a row typed first, then back up to fill the rest",
       "1" DOWN "2" ENTER "1" ENTER "<=" ENTER "6" ENTER "3" ENTER "-1" UP UP "1" ENTER "<=" ENTER
       "4" ENTER ENTER ENTER ENTER ENTER ENTER ENTER SOLVE,
       as_typed},
      {"blanks around a number", " 1 " + kExampleForm.substr(1) + SOLVE, as_typed},
      {"a character or Delete at the request waits for Enter", kExampleForm + "9" DELETE SOLVE, as_typed},
      {"after a mend, Enter goes to the next field to mend, then back to the request",
       "1" ENTER TAB "<=" ENTER "4" ENTER "2" ENTER TAB "<=" ENTER "6" ENTER "3" ENTER "-1" ENTER SOLVE
       "1" ENTER "1" ENTER SOLVE,
       as_typed},
      {"a refused field, mended, and the next field to mend after it",
       "1" ENTER "1x" TAB BACKSPACE TAB "<=" ENTER "4" ENTER "2" ENTER "1" ENTER "<=" ENTER "6" ENTER TAB
       "-1" ENTER SOLVE "3" ENTER SOLVE,
       as_typed},
  };
  for (const Case& c : cases) {
    const Filled filled = Fill(2, 2, c.keys, KeysFrom::kTerminal);
    ASSERT_FALSE(filled.end) << c.what << ": " << filled.end->ConsoleLine();
    TypedProblem expected = Fill(2, 2, kExampleForm).problem;
    c.mended(expected);
    EXPECT_EQ(filled.problem, expected) << c.what;
    EXPECT_EQ(filled.screen.Text(25), std::string(80, ' ')) << c.what;
  }
}

// A field left with a text that is no number of its kind, or no sign, keeps its text and the cursor,
// marked, whichever way it was left, and its refusal says so on the last line. So is a field found empty
// when Enter asks to solve.
TEST(EntryFormAtATerminal, AFieldLeftWithNoNumberOfItsKindIsRefusedInPlace) {
  struct Case {
    const char* what;
    std::string keys;
    int column, line;
    std::string shown;  // the field's first 5 cells
    int cursor;         // the cursor's column
    bool sign;          // a sign's refusal, else a number's
  };
  const std::string long_number = std::string(LineInput::kLongestLine, '0') + "1";
  const Case cases[] = {
      {"letters, left by Tab", "abc" TAB, 4, 5, "abc  ", 7, false},
      {"a number with letters, left by Up", "2x" UP, 4, 5, "2x   ", 6, false},
      {"two numbers in one field", "1" ENTER "1" ENTER "<=" ENTER "1 2" ENTER, 28, 5, "1 2  ", 31, false},
      {"a doubled sign", "1" ENTER "1" ENTER "==" ENTER, 22, 5, "==   ", 24, true},
      {"a sign with a blank inside, left by Shift-Tab", "1" TAB "1" TAB "< =" SHIFT_TAB, 22, 5, "< =  ", 25,
       true},
      {"a bad objective coefficient, left by Down", DOWN DOWN "0..5" DOWN, 4, 10, "0..5 ", 8, false},
      {"a field longer than a typed line", long_number + TAB, 4, 5, "◄0001", 9, false},
      {"a field skipped, found at the request's Enter",
       "1" ENTER "1" ENTER "<=" ENTER "4" ENTER TAB "1" ENTER "<=" ENTER "6" ENTER "3" ENTER "-1" ENTER SOLVE,
       4, 7, "     ", 4, false},
      {"an empty sign found at the request's Enter",
       kExampleForm.substr(0, 13) + TAB + kExampleForm.substr(16) + SOLVE, 22, 7, "     ", 22, true},
  };
  const std::string number_message = "Ошибка ввода: нужно число";            // 25 characters
  const std::string sign_message = "Ошибка ввода: нужен знак <=, >= или =";  // 37 characters
  for (const Case& c : cases) {
    const Filled filled = Fill(2, 2, c.keys, KeysFrom::kTerminal);
    ASSERT_TRUE(filled.end) << c.what;
    EXPECT_EQ(filled.end->ExitStatus(), kInputEndedError) << c.what;  // waiting at the refused field
    EXPECT_EQ(filled.screen.Text(c.line, c.column, c.column + 4), c.shown) << c.what;
    EXPECT_EQ(filled.screen.At(c.column, c.line).attribute, kMarked) << c.what;
    EXPECT_EQ(filled.screen.CursorColumn(), c.cursor) << c.what;
    EXPECT_EQ(filled.screen.CursorLine(), c.line) << c.what;
    EXPECT_EQ(filled.screen.Text(25),
              c.sign ? sign_message + std::string(80 - 37, ' ') : number_message + std::string(80 - 25, ' '))
        << c.what;
    EXPECT_EQ(filled.screen.At(1, 25).attribute, 0x0C) << c.what;
  }
  // The longest field a line holds is a number.
  const Filled longest = Fill(1, 0, "<=" ENTER + long_number.substr(1) + ENTER SOLVE, KeysFrom::kTerminal);
  ASSERT_FALSE(longest.end) << longest.end->ConsoleLine();
  EXPECT_EQ(longest.problem.row[1].free_term, 1.0);
}

// A text wider than its field scrolls while it is typed and shows its beginning once the field is left;
// a mark at the field's edge shows that more of it lies beyond. The field holds the whole of it.
TEST(EntryFormAtATerminal, AWideTextScrollsInItsField) {
  const Filled typing = Fill(1, 1, "-1234,5", KeysFrom::kTerminal);
  EXPECT_EQ(typing.screen.Text(5, 4, 9), "◄34,5 ");
  EXPECT_EQ(typing.screen.CursorColumn(), 9);
  const Filled home = Fill(1, 1, "-1234,5" HOME RIGHT, KeysFrom::kTerminal);
  EXPECT_EQ(home.screen.Text(5, 4, 9), "-123► ");
  EXPECT_EQ(home.screen.CursorColumn(), 5);
  const Filled middle = Fill(1, 1, "123456789" HOME RIGHT RIGHT RIGHT RIGHT RIGHT RIGHT, KeysFrom::kTerminal);
  EXPECT_EQ(middle.screen.Text(5, 4, 9), "◄567► ");
  EXPECT_EQ(middle.screen.CursorColumn(), 7);
  const Filled left = Fill(1, 1, "-1234,5" TAB, KeysFrom::kTerminal);
  EXPECT_EQ(left.screen.Text(5, 4, 9), "-123► ");
  const Filled solved = Fill(1, 1, "-1234,5" TAB "<=" TAB "4" TAB "2" TAB SOLVE, KeysFrom::kTerminal);
  ASSERT_FALSE(solved.end) << solved.end->ConsoleLine();
  EXPECT_EQ(solved.problem.row[1].coefficients[1], -1234.5);
}

TEST(EntryFormAtATerminal, AfterTheLastFieldTheLastLineAsksForEnterToSolve) {
  const std::string request = "Enter ─ решить, ↑ ─ исправить";
  const Filled asked = Fill(2, 2, kExampleForm, KeysFrom::kTerminal);
  ASSERT_TRUE(asked.end);
  EXPECT_EQ(asked.end->ConsoleLine(), "Runtime error 100 at solve request.");
  EXPECT_EQ(asked.screen.Text(25), request + std::string(80 - 29, ' '));
  EXPECT_EQ(asked.screen.At(1, 25).attribute, kWhite);
  EXPECT_EQ(asked.screen.At(17, 25).character, 0x18);  // the PC's up arrow
  // Up goes back into the form to the field above the last one, any other key that moves to the last one
  // (the cursor behind the field's text); the request goes with the key, and the keys' hint is back.
  struct Back {
    const char* key;
    int column, line;
    const char* field;
    const char* label;
  };
  const Back backs[] = {
      {UP, 11, 7, "coefficient", "Строка 2: коэффициент при X2"},
      {DOWN, 12, 10, "objective coefficient", "Целевая функция: X2"},
      {LEFT, 12, 10, "objective coefficient", "Целевая функция: X2"},
      {RIGHT, 12, 10, "objective coefficient", "Целевая функция: X2"},
      {HOME, 12, 10, "objective coefficient", "Целевая функция: X2"},
      {END, 12, 10, "objective coefficient", "Целевая функция: X2"},
      {TAB, 12, 10, "objective coefficient", "Целевая функция: X2"},
      {SHIFT_TAB, 12, 10, "objective coefficient", "Целевая функция: X2"},
      {BACKSPACE, 12, 10, "objective coefficient", "Целевая функция: X2"},
  };
  for (const Back& b : backs) {
    const Filled back = Fill(2, 2, kExampleForm + b.key, KeysFrom::kTerminal);
    ASSERT_TRUE(back.end) << b.key + 1;
    EXPECT_EQ(back.end->ConsoleLine(), "Runtime error 100 at " + std::string(b.field) + ".") << b.key + 1;
    EXPECT_EQ(back.screen.Text(25), HintLine(b.label)) << b.key + 1;
    EXPECT_EQ(back.screen.CursorColumn(), b.column) << b.key + 1;
    EXPECT_EQ(back.screen.CursorLine(), b.line) << b.key + 1;
  }
  // Without rows above the objective, Up goes to its last field.
  const Filled no_rows = Fill(0, 2, "3" ENTER "-1" ENTER UP, KeysFrom::kTerminal);
  ASSERT_TRUE(no_rows.end);
  EXPECT_EQ(no_rows.screen.CursorColumn(), 12);
  EXPECT_EQ(no_rows.screen.CursorLine(), 6);
  // A form without fields asks at once.
  const Filled empty = Fill(0, 0, UP, KeysFrom::kTerminal);
  ASSERT_TRUE(empty.end);
  EXPECT_EQ(empty.screen.Text(25), request + std::string(80 - 29, ' '));
}

// While the form is edited, the last line names the field being edited and the keys, unless a message
// stands there; once the form is solved the line is empty again.
TEST(EntryFormAtATerminal, TheLastLineShowsTheFieldAndTheKeysWhileTheFormIsEdited) {
  const Filled editing = Fill(2, 2, "1", KeysFrom::kTerminal);
  EXPECT_EQ(editing.screen.Text(25), HintLine("Строка 1: коэффициент при X1"));
  EXPECT_EQ(editing.screen.At(1, 25).attribute, 0x07);
  EXPECT_EQ(editing.screen.At(65, 25).character, 0x18);  // the PC's arrows up and down
  EXPECT_EQ(editing.screen.At(66, 25).character, 0x19);
  EXPECT_EQ(editing.screen.At(80, 25).character, ' ');
  // Each kind of field by its name, reached by the keys that lead there.
  const std::pair<const char*, const char*> named[] = {
      {"1" ENTER "1" ENTER, "Строка 1: знак"},
      {"1" ENTER "1" ENTER "<=" ENTER, "Строка 1: свободный член"},
      {"1" ENTER "1" ENTER "<=" ENTER "4" ENTER "2" ENTER, "Строка 2: коэффициент при X2"},
      {"1" ENTER "1" ENTER "<=" ENTER "4" ENTER "2" ENTER "1" ENTER "<=" ENTER "6" ENTER "3" ENTER,
       "Целевая функция: X2"},
      {"1" ENTER "1" ENTER SHIFT_TAB, "Строка 1: коэффициент при X2"},
  };
  for (const auto& [keys, label] : named) {
    EXPECT_EQ(Fill(2, 2, keys, KeysFrom::kTerminal).screen.Text(25), HintLine(label)) << label;
  }
  const Filled refused = Fill(2, 2, "x" TAB, KeysFrom::kTerminal);
  EXPECT_EQ(refused.screen.Text(25), "Ошибка ввода: нужно число" + std::string(80 - 25, ' '));
  const Filled mended = Fill(2, 2, "x" TAB BACKSPACE "1", KeysFrom::kTerminal);
  EXPECT_EQ(mended.screen.Text(25), HintLine("Строка 1: коэффициент при X1"));
  EXPECT_EQ(mended.screen.At(4, 5), (Cell{'1', kMarked}));  // marked until it is left accepted
  const Filled accepted = Fill(2, 2, "x" TAB BACKSPACE "1" TAB, KeysFrom::kTerminal);
  EXPECT_EQ(accepted.screen.At(4, 5), (Cell{'1', kYellow}));
  // An empty field left by any key is marked; the fields not reached yet are not, nor is a field that a
  // key finds no field beyond.
  const Filled skipped = Fill(2, 2, DOWN, KeysFrom::kTerminal);
  EXPECT_EQ(skipped.screen.At(4, 5), (Cell{' ', kMarked}));
  EXPECT_EQ(skipped.screen.At(10, 5), (Cell{' ', 0x07}));
  const Filled stayed = Fill(2, 2, SHIFT_TAB UP, KeysFrom::kTerminal);
  EXPECT_EQ(stayed.screen.At(4, 5), (Cell{' ', kYellow}));
  const Filled solved = Fill(2, 2, kExampleForm + SOLVE, KeysFrom::kTerminal);
  ASSERT_FALSE(solved.end) << solved.end->ConsoleLine();
  EXPECT_EQ(solved.screen.Text(25), std::string(80, ' '));
}

TEST(DrawBrace, LinesForEachRowCount) {
  struct Case {
    int rows;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {-1, {" ┌─", "─┤", " └─"}},
      {1, {" ┌─", "─┤", " └─"}},
      {2, {" ┌─", " │", "─┤", " │", " └─"}},
      {3, {" ┌─", " │", " │", "─┤", " │", " │", " └─"}},
  };
  for (const Case& c : cases) {
    ScriptedKeys keys("");
    Console console(keys);
    console.GoTo(1, 4);
    TypedProblem problem;
    problem.rows = c.rows;
    DrawBrace(console, problem);
    for (std::size_t n = 0; n < c.lines.size(); ++n) {
      EXPECT_TEXT(console.screen(), 1, 4 + static_cast<int>(n), c.lines[n], kGreen) << c.rows;
    }
    EXPECT_EQ(console.screen().LastWrittenLine(), 3 + static_cast<int>(c.lines.size())) << c.rows;
    EXPECT_EQ(console.screen().attribute(), kWhite);
  }
}

}  // namespace
