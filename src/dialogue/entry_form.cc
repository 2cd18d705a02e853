#include "dialogue/entry_form.h"

#include <string_view>

#include "dialogue/colors.h"

namespace {

// One field position to the right: each field is 6 columns wide.
constexpr int kFieldWidth = 6;

void MoveToField(Console& console, const ProblemState& state) {
  console.GoTo(state.CurX, state.CurY);
}

void WriteHeading(Console& console, const ProblemState& state) {
  console.Clear();
  console.SetTextColor(kWhite);
  console.WriteLine("         Введите систему уравнений:");
  console.Write(" (");
  console.SetTextColor(kYellow);
  console.Write("коэффициенты при всех Х,");
  console.SetTextColor(kRed);
  console.Write(" знак (<=,>=,=)");
  console.SetTextColor(kCyan);
  console.Write("  и свободные члены");
  console.SetTextColor(kWhite);
  console.WriteLine(")");
  console.WriteLine();
  DrawBrace(console, state);
}

bool IsRelationSign(std::string_view sign) {
  return sign == ">=" || sign == "=" || sign == "<=";
}

// A refused sign is refused as a number is: every cell its answer took is blanked and, at a terminal, it
// is read again at the same place with a message.
void EnterSign(Console& console, ProblemState& state, int i) {
  MoveToField(console, state);
  console.Write("  ");
  MoveToField(console, state);
  state.RowSign[i] = console.ReadString(LineSkip::kSkip, VarName::kCapacity, "sign", IsRelationSign,
                                        "Ошибка ввода: нужен знак <=, >= или =");
}

// The coefficients and the sign each take a line of their own; the free term leaves the rest of its line
// for the fields that follow.
void EnterRow(Console& console, ProblemState& state, int i) {
  console.SetTextColor(kYellow);
  for (int j = 1; j <= state.NCols; ++j) {
    MoveToField(console, state);
    state.CurX += kFieldWidth;
    state.TabNext[i][j] = console.ReadReal(LineSkip::kSkip, "coefficient");
  }
  console.SetTextColor(kRed);
  state.CurX += kFieldWidth;
  EnterSign(console, state, i);
  console.SetTextColor(kCyan);
  state.CurX += kFieldWidth;
  MoveToField(console, state);
  state.RowAux[i] = console.ReadReal(LineSkip::kKeep, "free term");
  state.CurX = 4;
  state.CurY += 2;
}

// One line may hold several objective coefficients: each read leaves the rest of the line.
void EnterObjective(Console& console, ProblemState& state) {
  MoveToField(console, state);
  ++state.CurY;
  console.SetTextColor(kWhite);
  console.WriteLine("Введите коэффициенты при Х в целевой функции:");
  console.SetTextColor(kYellow);
  for (int j = 1; j <= state.NCols; ++j) {
    MoveToField(console, state);
    state.CurX += kFieldWidth;
    state.C(j) = console.ReadReal(LineSkip::kKeep, "objective coefficient");
  }
  console.SetTextColor(kWhite);
}

}  // namespace

void EnterCoefficients(Console& console, ProblemState& state) {
  state.CurX = 4;
  state.CurY = 5;
  WriteHeading(console, state);
  for (int i = 1; i <= state.NRows; ++i) EnterRow(console, state, i);
  EnterObjective(console, state);
}

void DrawBrace(Console& console, const ProblemState& state) {
  console.SetTextColor(kGreen);
  console.WriteLine(" ┌─");
  for (int n = 1; n < state.NRows; ++n) console.WriteLine(" │");
  console.WriteLine("─┤");
  for (int n = 1; n < state.NRows; ++n) console.WriteLine(" │");
  console.WriteLine(" └─");
  console.SetTextColor(kWhite);
}
