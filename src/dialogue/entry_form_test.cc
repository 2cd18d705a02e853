#include "dialogue/entry_form.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "base/cp866.h"
#include "base/run_end.h"
#include "model/canonical_form.h"

namespace {

#define ENTER "\r"

constexpr unsigned char kWhite = 0x0F, kYellow = 0x0E, kRed = 0x04, kCyan = 0x03, kGreen = 0x02;

// The form filled with the given keys for a problem of `rows` x `columns`, after the set-up that comes
// before it.
struct Filled {
  ProblemState state;
  Screen screen;
  std::optional<RunEnd> end;
};

Filled Fill(int rows, int columns, const std::string& keys_text, KeysFrom from = KeysFrom::kPipe) {
  ScriptedKeys keys(keys_text, from);
  Console console(keys);
  Filled filled;
  filled.state.NRows = static_cast<std::int16_t>(rows);
  filled.state.NCols = static_cast<std::int16_t>(columns);
  SetUpSolve(filled.state);
  try {
    EnterCoefficients(console, filled.state);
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
  const ProblemState& state = filled.state;
  EXPECT_EQ(state.TabNext[1][1], 1.0);
  EXPECT_EQ(state.TabNext[1][2], 2.0);
  EXPECT_EQ(state.RowSign[1], VarName("<="));
  EXPECT_EQ(state.RowAux[1], 4.0);
  EXPECT_EQ(state.C(1), 3.0);
  EXPECT_EQ(state.C(2), -1.0);
  EXPECT_EQ(state.CurX, 16);
  EXPECT_EQ(state.CurY, 8);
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
    EXPECT_EQ(filled.state.C(2), -1.0);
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
    EXPECT_EQ(filled.state.RowSign[i], VarName(signs[i % 3]));
    EXPECT_EQ(filled.state.TabNext[i][9], 10.0 * i + 9);
    EXPECT_EQ(filled.state.RowAux[i], 100.0 + i);
  }
  EXPECT_TEXT(screen, 4, 23, "Введите коэффициенты при Х в целевой функции:", kWhite);
  for (int j = 1; j <= 9; ++j) EXPECT_TEXT(screen, 4 + 6 * (j - 1), 24, "-" + std::to_string(j), kYellow);
  EXPECT_EQ(screen.CursorLine(), 25);
  EXPECT_EQ(filled.state.C(9), -9.0);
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
  EXPECT_EQ(filled.state.RowSign[2], VarName(">="));
  EXPECT_EQ(filled.state.RowAux[2], 6.0);
}

// Only the three signs are taken. A refused sign ends a run from a pipe at once with error 106, instead of
// taking the following lines as signs; at a terminal it is read again in place with a message, as a number
// is. An empty line is no answer either way.
TEST(EntryForm, OnlyTheThreeSignsAreTaken) {
  struct Case {
    const char* typed;
    bool taken;
  };
  const Case cases[] = {
      {">=", true},  {"=", true},        {"<=", true},  {" <=", false}, {"< =", false},
      {"=<", false}, {"==", false},      {"=>", false}, {"<", false},   {"<= ", false},
      {"≤", false},  {"<\u2212", false}, {"-", false},  {"<=x", false}, {"€", false},
  };
  const std::string message = "Ошибка ввода: нужен знак <=, >= или =";
  for (const Case& c : cases) {
    const std::string after = "4" ENTER "2" ENTER;
    const Filled piped = Fill(1, 1, "1" ENTER + std::string(c.typed) + ENTER + after);
    if (c.taken) {
      ASSERT_FALSE(piped.end) << c.typed << ": " << piped.end->ConsoleLine();
      EXPECT_EQ(piped.state.RowSign[1], VarName(c.typed)) << c.typed;
      EXPECT_EQ(piped.state.RowAux[1], 4.0) << c.typed;
      EXPECT_TEXT(piped.screen, 16, 5, c.typed, kRed);
      continue;
    }
    ASSERT_TRUE(piped.end) << c.typed;
    EXPECT_EQ(piped.end->ConsoleLine(), "Runtime error 106 at sign.") << c.typed;
    // At a terminal: the input ends right after the refusal, which leaves the message and the cursor at
    // the emptied field; an "=" typed then is taken.
    const Filled refused = Fill(1, 1, "1" ENTER + std::string(c.typed) + ENTER, KeysFrom::kTerminal);
    ASSERT_TRUE(refused.end) << c.typed;
    EXPECT_EQ(refused.end->ExitStatus(), kInputEndedError) << c.typed;
    EXPECT_EQ(refused.screen.Text(5, 16, 21), std::string(6, ' ')) << c.typed;
    EXPECT_EQ(refused.screen.CursorColumn(), 16) << c.typed;
    EXPECT_EQ(refused.screen.CursorLine(), 5) << c.typed;
    EXPECT_EQ(refused.screen.Text(25), message + std::string(80 - 37, ' ')) << c.typed;
    EXPECT_EQ(refused.screen.At(1, 25).attribute, 0x0C) << c.typed;
    const Filled answered =
        Fill(1, 1, "1" ENTER + std::string(c.typed) + ENTER "=" ENTER + after, KeysFrom::kTerminal);
    ASSERT_FALSE(answered.end) << c.typed << ": " << answered.end->ConsoleLine();
    EXPECT_EQ(answered.state.RowSign[1], VarName("=")) << c.typed;
    EXPECT_EQ(answered.screen.At(16, 5), (Cell{'=', kRed})) << c.typed;
    EXPECT_EQ(answered.screen.Text(25), std::string(80, ' ')) << c.typed;
  }
  for (const KeysFrom from : {KeysFrom::kPipe, KeysFrom::kTerminal}) {
    const Filled empty = Fill(1, 1, "1" ENTER ENTER "<=" ENTER "4" ENTER "2" ENTER, from);
    ASSERT_FALSE(empty.end) << empty.end->ConsoleLine();
    EXPECT_EQ(empty.state.RowSign[1], VarName("<="));
    EXPECT_EQ(empty.screen.Text(25), std::string(80, ' '));
  }
}

TEST(EntryForm, ARefusedSignIsBlankedInEveryCellItTook) {
  struct Case {
    const char* refused;
    const char* taken;
  };
  const Case cases[] = {{"<==", "<="}, {"<=>=", "="}, {"abcdefghijk", ">="}, {" <", "<="}};
  for (const Case& c : cases) {
    const Filled filled =
        Fill(1, 1, "1" ENTER + std::string(c.refused) + ENTER + c.taken + ENTER "4" ENTER "2" ENTER,
             KeysFrom::kTerminal);
    ASSERT_FALSE(filled.end) << c.refused;
    const std::string field = c.taken + std::string(6 - std::string(c.taken).size(), ' ');
    EXPECT_EQ(filled.screen.Text(5, 16, 21), field) << c.refused;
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
  const ProblemState& state = filled.state;
  EXPECT_EQ(state.TabNext[1][1], 1.0);
  EXPECT_EQ(state.TabNext[1][2], 3.0);
  EXPECT_EQ(state.TabNext[1][3], 4.0);
  EXPECT_EQ(state.RowAux[1], 5.0);
  EXPECT_EQ(state.TabNext[2][1], 6.0);
  EXPECT_EQ(state.TabNext[2][2], 7.0);
  EXPECT_EQ(state.TabNext[2][3], 8.0);
  EXPECT_EQ(state.RowSign[2], VarName(">="));
  EXPECT_EQ(state.RowAux[2], 9.0);
  EXPECT_EQ(state.C(1), 1.0);
  EXPECT_EQ(state.C(2), -2.0);
  EXPECT_EQ(state.C(3), 3.0);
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
  EXPECT_EQ(filled.state.TabNext[1][1], 0.5);
  EXPECT_EQ(filled.state.TabNext[1][2], -1.25);
  EXPECT_EQ(filled.state.RowAux[1], 2.5);
  EXPECT_EQ(filled.state.C(1), 3.75);
  EXPECT_EQ(filled.state.C(2), 10.0);
}

TEST(EntryForm, AtATerminalANumberFieldGivenNoNumberIsEmptiedAndReadAgainWithAMessage) {
  struct Case {
    const char* before;  // the keys up to the field
    const char* typo;
    int column, line;  // of the field
    unsigned char color;
  };
  const Case cases[] = {
      {"", "2x", 4, 5, kYellow},
      {"1" ENTER "<=" ENTER, "q 7", 22, 5, kCyan},
      {"1" ENTER "<=" ENTER "4" ENTER, "0..5", 4, 8, kYellow},
  };
  const std::string message = "Ошибка ввода: нужно число";
  for (const Case& c : cases) {
    const std::string typed = std::string(c.before) + c.typo + ENTER;
    const Filled refused = Fill(1, 1, typed, KeysFrom::kTerminal);
    ASSERT_TRUE(refused.end) << c.typo;
    EXPECT_EQ(refused.end->ExitStatus(), kInputEndedError) << c.typo;  // waiting again at the field
    EXPECT_EQ(refused.screen.Text(c.line, c.column, c.column + 5), std::string(6, ' ')) << c.typo;
    EXPECT_EQ(refused.screen.Text(c.line + 1, 4, 80), std::string(77, ' ')) << c.typo;
    EXPECT_EQ(refused.screen.CursorColumn(), c.column) << c.typo;
    EXPECT_EQ(refused.screen.CursorLine(), c.line) << c.typo;
    EXPECT_EQ(refused.screen.attribute(), c.color) << c.typo;
    EXPECT_EQ(refused.screen.Text(25), message + std::string(80 - 25, ' ')) << c.typo;
    EXPECT_EQ(refused.screen.At(1, 25).attribute, 0x0C) << c.typo;
    // Typed again, the field takes the number and the message is gone.
    const Filled answered = Fill(1, 1, typed + "1" ENTER "<=" ENTER "4" ENTER "2" ENTER, KeysFrom::kTerminal);
    ASSERT_FALSE(answered.end) << c.typo << ": " << answered.end->ConsoleLine();
    EXPECT_EQ(answered.screen.Text(25), std::string(80, ' ')) << c.typo;
    EXPECT_EQ(answered.screen.Text(c.line, c.column, c.column + 1), "1 ") << c.typo;
  }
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
    ProblemState state;
    state.NRows = static_cast<std::int16_t>(c.rows);
    DrawBrace(console, state);
    for (std::size_t n = 0; n < c.lines.size(); ++n) {
      EXPECT_TEXT(console.screen(), 1, 4 + static_cast<int>(n), c.lines[n], kGreen) << c.rows;
    }
    EXPECT_EQ(console.screen().LastWrittenLine(), 3 + static_cast<int>(c.lines.size())) << c.rows;
    EXPECT_EQ(console.screen().attribute(), kWhite);
  }
}

}  // namespace
