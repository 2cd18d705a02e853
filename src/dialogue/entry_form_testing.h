#pragma once

// What the entry form's tests share: the keys a terminal sends, the form's colours, a form filled by
// scripted keys and the check of a text on the screen.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "base/cp866.h"
#include "base/run_end.h"
#include "dialogue/entry_form.h"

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
inline std::string HintLine(const std::string& field) {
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

inline Filled Fill(int rows, int columns, const std::string& keys_text, KeysFrom from = KeysFrom::kPipe) {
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
inline std::string Mismatch(const Screen& screen, int column, int line, const std::string& text,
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

inline void ExpectHeading(const Screen& screen) {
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
inline void ExpectThreeLineBrace(const Screen& screen) {
  EXPECT_TEXT(screen, 1, 4, " ┌─", kGreen);
  EXPECT_TEXT(screen, 1, 5, "─┤", kGreen);
  EXPECT_TEXT(screen, 1, 6, " └─", kGreen);
}
