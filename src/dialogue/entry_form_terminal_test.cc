#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogue/entry_form.h"
#include "dialogue/entry_form_testing.h"

namespace {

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
