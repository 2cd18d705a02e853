#include "dialogue/entry_form.h"

#include <string_view>

#include "dialogue/colors.h"

namespace {

// One field position to the right: each field is 6 columns wide.
constexpr int kFieldWidth = 6;

// The form's cursor: the column and line of the next field, (4, 5) for the first one.
struct FormCursor {
  int CurX = 4;
  int CurY = 5;
};

void MoveToField(Console& console, const FormCursor& cursor) {
  console.GoTo(cursor.CurX, cursor.CurY);
}

void WriteHeading(Console& console, const TypedProblem& problem) {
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
  DrawBrace(console, problem);
}

bool IsRelationSign(std::string_view sign) {
  return sign == ">=" || sign == "=" || sign == "<=";
}

// A refused sign gets no message: every cell its answer took is blanked and it is read again at the same
// place.
RelationSign EnterSign(Console& console, const FormCursor& cursor) {
  MoveToField(console, cursor);
  console.Write("  ");
  MoveToField(console, cursor);
  return *SignFromText(console.ReadString(LineSkip::kSkip, VarName::kCapacity, "sign", IsRelationSign));
}

// The coefficients and the sign each take a line of their own; the free term leaves the rest of its line
// for the fields that follow.
void EnterRow(Console& console, FormCursor& cursor, int variables, TypedRow& row) {
  console.SetTextColor(kYellow);
  for (int j = 1; j <= variables; ++j) {
    MoveToField(console, cursor);
    cursor.CurX += kFieldWidth;
    row.coefficients[j] = console.ReadReal(LineSkip::kSkip, "coefficient");
  }
  console.SetTextColor(kRed);
  cursor.CurX += kFieldWidth;
  row.sign = EnterSign(console, cursor);
  console.SetTextColor(kCyan);
  cursor.CurX += kFieldWidth;
  MoveToField(console, cursor);
  row.free_term = console.ReadReal(LineSkip::kKeep, "free term");
  cursor.CurX = 4;
  cursor.CurY += 2;
}

// One line may hold several objective coefficients: each read leaves the rest of the line.
void EnterObjective(Console& console, FormCursor& cursor, TypedProblem& problem) {
  MoveToField(console, cursor);
  ++cursor.CurY;
  console.SetTextColor(kWhite);
  console.WriteLine("Введите коэффициенты при Х в целевой функции:");
  console.SetTextColor(kYellow);
  for (int j = 1; j <= problem.variables; ++j) {
    MoveToField(console, cursor);
    cursor.CurX += kFieldWidth;
    problem.objective[j] = console.ReadReal(LineSkip::kKeep, "objective coefficient");
  }
  console.SetTextColor(kWhite);
}

}  // namespace

void EnterCoefficients(Console& console, TypedProblem& problem) {
  FormCursor cursor;
  WriteHeading(console, problem);
  for (int i = 1; i <= problem.rows; ++i) EnterRow(console, cursor, problem.variables, problem.row[i]);
  EnterObjective(console, cursor, problem);
}

void DrawBrace(Console& console, const TypedProblem& problem) {
  console.SetTextColor(kGreen);
  console.WriteLine(" ┌─");
  for (int n = 1; n < problem.rows; ++n) console.WriteLine(" │");
  console.WriteLine("─┤");
  for (int n = 1; n < problem.rows; ++n) console.WriteLine(" │");
  console.WriteLine(" └─");
  console.SetTextColor(kWhite);
}
