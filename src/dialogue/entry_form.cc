#include "dialogue/entry_form.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/cp866.h"
#include "base/run_end.h"
#include "console/number_syntax.h"
#include "dialogue/colors.h"

namespace {

// One field position to the right: each field is 6 columns wide.
constexpr int kFieldWidth = 6;

// The messages of a refused field, read again in place: a number's (as every number read gives it) and a
// sign's.
constexpr std::string_view kNumberRefusal = "Ошибка ввода: нужно число";
constexpr std::string_view kSignRefusal = "Ошибка ввода: нужен знак <=, >= или =";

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

// A sign as it may be typed or pasted: blanks around it, "=<" and "=>" for "<=" and ">=" (≤ and ≥ come as
// "<=" and ">=" from the keyboard).
std::optional<RelationSign> TypedSign(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return std::nullopt;
  text = text.substr(first, text.find_last_not_of(' ') - first + 1);
  if (text == "=<") return RelationSign::kLessEqual;
  if (text == "=>") return RelationSign::kGreaterEqual;
  return SignFromText(text);
}

bool IsRelationSign(std::string_view sign) {
  return TypedSign(sign).has_value();
}

// A refused sign is refused as a number is: every cell its answer took is blanked and, at a terminal, it
// is read again at the same place with a message.
RelationSign EnterSign(Console& console, const FormCursor& cursor) {
  MoveToField(console, cursor);
  console.Write("  ");
  MoveToField(console, cursor);
  return *TypedSign(
      console.ReadString(LineSkip::kSkip, VarName::kCapacity, "sign", IsRelationSign, kSignRefusal));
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

void WriteObjectiveHeading(Console& console) {
  console.SetTextColor(kWhite);
  console.WriteLine("Введите коэффициенты при Х в целевой функции:");
}

// One line may hold several objective coefficients: each read leaves the rest of the line.
void EnterObjective(Console& console, FormCursor& cursor, TypedProblem& problem) {
  MoveToField(console, cursor);
  ++cursor.CurY;
  WriteObjectiveHeading(console);
  console.SetTextColor(kYellow);
  for (int j = 1; j <= problem.variables; ++j) {
    MoveToField(console, cursor);
    cursor.CurX += kFieldWidth;
    problem.objective[j] = console.ReadReal(LineSkip::kKeep, "objective coefficient");
  }
  console.SetTextColor(kWhite);
}

// The form typed at a terminal stands where the one read field after field stands, but each field keeps the
// text it shows and can be revisited until the problem is solved. A number field shows 5 characters (one
// column stays blank before the next field), the sign as many, the free term the rest of its line; a
// longer text scrolls within its field.
constexpr int kShownNumberWidth = 5;
constexpr std::string_view kSolveRequest = "Enter ─ решить, ↑ ─ исправить";
// The field being edited and the keys of the form, on the last line whenever no message or request stands
// there. The line's last cell stays blank: a character there would scroll the screen.
constexpr std::string_view kKeysHint = "Tab/Enter далее, Shift-Tab назад, ↑↓, Esc стереть";
constexpr int kHintLine = kScreenHeight;
constexpr std::size_t kHintWidth = kScreenWidth - 1;
constexpr int kHintColor = 7;  // light grey: below the white of a request and the light red of a message
// A field that is empty or refused once the cursor has left it: white on red, seen also when it is blank.
constexpr int kMarkColor = kWhite;
constexpr int kMarkBackground = kRed;

enum class FieldKind { kCoefficient, kSign, kFreeTerm, kObjective };

struct FormField {
  FieldKind kind;
  int row;       // from 1; the objective's fields are the row after the system's
  int position;  // in its row, from 1: the variable, then the sign and the free term
  FieldPlace place;
  std::string text;
  bool marked = false;  // left empty, or refused: shown in the mark's colours until it is accepted
};

// The field's name for a run-time error.
std::string_view FieldName(FieldKind kind) {
  switch (kind) {
    case FieldKind::kCoefficient:
      return "coefficient";
    case FieldKind::kSign:
      return "sign";
    case FieldKind::kFreeTerm:
      return "free term";
    case FieldKind::kObjective:
      return "objective coefficient";
  }
  return "";
}

// What the field holds, as the user reads it: "Строка 1: коэффициент при X2", "Целевая функция: X3".
std::string FieldLabel(FieldKind kind, int row, int position) {
  const std::string variable = "X" + std::to_string(position);
  const std::string of_row = "Строка " + std::to_string(row) + ": ";
  switch (kind) {
    case FieldKind::kCoefficient:
      return of_row + "коэффициент при " + variable;
    case FieldKind::kSign:
      return of_row + "знак";
    case FieldKind::kFreeTerm:
      return of_row + "свободный член";
    case FieldKind::kObjective:
      return "Целевая функция: " + variable;
  }
  return "";
}

int FieldColor(FieldKind kind) {
  switch (kind) {
    case FieldKind::kSign:
      return kRed;
    case FieldKind::kFreeTerm:
      return kCyan;
    default:
      return kYellow;
  }
}

// A field's number is the whole text but blanks around it, at most one typed line long, as a read takes
// it.
std::optional<Real> NumberOf(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos || text.size() > LineInput::kLongestLine) return std::nullopt;
  return ParseReal(std::string_view(text).substr(first, text.find_last_not_of(' ') - first + 1));
}

class EditableForm {
 public:
  EditableForm(Console& console, TypedProblem& problem);
  // Every field typed and checked, and their values in the problem.
  void Fill();

 private:
  void AddRowFields(int row, int line);
  void AddField(FieldKind kind, int row, int position, int column, int line, int width);
  // Edits the current field until a key leaves it with an accepted text or none; false when it left the
  // last one (while mending: the last one that needed it).
  bool EditCurrentField();
  std::optional<std::size_t> Destination(FieldMove move) const;
  std::optional<std::size_t> NextToMend() const;
  void UseFieldColors(const FormField& field);
  void ShowLeftField(const FormField& field);
  // The hint for `field`, or none when the form is done.
  void ShowKeysHint(const FormField* field);
  std::optional<std::size_t> FieldOfRow(int rows_down) const;
  bool Accepted(const FormField& field) const;
  void Refuse(FormField& field);
  void ShowObjectiveHeading();
  // The request after the last field: Enter, or a key that goes back into the form.
  Key AwaitSolveRequest();
  void GoBackInto(Key key);
  std::optional<std::size_t> FirstRefused() const;
  void StoreValues() const;

  Console& console_;
  TypedProblem& problem_;
  std::vector<FormField> fields_;
  std::size_t current_ = 0;
  int objective_heading_line_;
  bool objective_heading_shown_ = false;
  // After the request found a field to mend: Enter and Tab go on to the next field that needs it.
  bool mending_ = false;
};

EditableForm::EditableForm(Console& console, TypedProblem& problem)
    : console_(console), problem_(problem), objective_heading_line_(5 + 2 * std::max(problem.rows, 0)) {
  for (int i = 1; i <= problem.rows; ++i) AddRowFields(i, 3 + 2 * i);
  const int objective_row = std::max(problem.rows, 0) + 1;
  for (int j = 1; j <= problem.variables; ++j) {
    AddField(FieldKind::kObjective, objective_row, j, 4 + kFieldWidth * (j - 1), objective_heading_line_ + 1,
             kShownNumberWidth);
  }
}

void EditableForm::AddRowFields(int row, int line) {
  const int n = problem_.variables;
  for (int j = 1; j <= n; ++j)
    AddField(FieldKind::kCoefficient, row, j, 4 + kFieldWidth * (j - 1), line, kShownNumberWidth);
  const int sign_column = 10 + kFieldWidth * n;
  AddField(FieldKind::kSign, row, n + 1, sign_column, line, kShownNumberWidth);
  const int free_term_column = sign_column + kFieldWidth;
  AddField(FieldKind::kFreeTerm, row, n + 2, free_term_column, line, kScreenWidth - free_term_column);
}

void EditableForm::AddField(FieldKind kind, int row, int position, int column, int line, int width) {
  fields_.push_back(FormField{kind, row, position, FieldPlace{column, line, width}, ""});
}

void EditableForm::Fill() {
  WriteHeading(console_, problem_);
  if (!fields_.empty()) ShowKeysHint(&fields_[current_]);
  for (;;) {
    while (EditCurrentField()) {
    }
    mending_ = false;
    ShowObjectiveHeading();
    const Key key = AwaitSolveRequest();
    if (key != kEnterKey) {
      GoBackInto(key);
      continue;
    }
    const std::optional<std::size_t> refused = FirstRefused();
    if (!refused) break;
    current_ = *refused;
    mending_ = true;
    ShowKeysHint(&fields_[current_]);
    Refuse(fields_[current_]);
  }
  ShowKeysHint(nullptr);
  StoreValues();
  console_.SetTextColor(kWhite);
}

// A refused text stays in its field, to be corrected there; an empty field may be left, and is marked.
bool EditableForm::EditCurrentField() {
  if (fields_.empty()) return false;
  FormField& field = fields_[current_];
  if (field.kind == FieldKind::kObjective) ShowObjectiveHeading();
  for (;;) {
    UseFieldColors(field);
    const FieldMove move =
        AtStep(FieldName(field.kind), [&] { return console_.EditField(field.place, field.text); });
    if (!field.text.empty() && !Accepted(field)) {
      Refuse(field);
      continue;
    }
    const std::optional<std::size_t> next = Destination(move);
    if (next == current_) continue;  // no field that way: the cursor stays
    // A sign typed another way ("=<", " >= ") is shown as the form writes it, in its column.
    if (field.kind == FieldKind::kSign && !field.text.empty()) field.text = SignText(*TypedSign(field.text));
    field.marked = field.text.empty();
    ShowLeftField(field);
    if (!next) return false;
    current_ = *next;
    ShowKeysHint(&fields_[current_]);
    return true;
  }
}

std::optional<std::size_t> EditableForm::NextToMend() const {
  for (std::size_t n = current_ + 1; n < fields_.size(); ++n) {
    if (!Accepted(fields_[n])) return n;
  }
  return std::nullopt;
}

void EditableForm::UseFieldColors(const FormField& field) {
  console_.SetTextColor(field.marked ? kMarkColor : FieldColor(field.kind));
  console_.SetBackground(field.marked ? kMarkBackground : kBlack);
}

void EditableForm::ShowLeftField(const FormField& field) {
  UseFieldColors(field);
  console_.ShowField(field.place, field.text);
}

// The hint stands under every message, which shows over it until the next key; it goes when the form is
// done.
void EditableForm::ShowKeysHint(const FormField* field) {
  std::string line;
  if (field != nullptr) {
    // On a narrower terminal the keys named last give way, each whole, so that no word is cut.
    const auto room = std::min(kHintWidth, static_cast<std::size_t>(console_.VisibleColumns()));
    line = ToCp866(FieldLabel(field->kind, field->row, field->position) + "  " + std::string(kKeysHint));
    for (std::size_t cut = line.rfind(", "); line.size() > room && cut != std::string::npos;
         cut = line.rfind(", ", cut - 1))
      line.resize(cut);
  }
  line.resize(kHintWidth, ' ');
  console_.SetTextColor(kHintColor);
  console_.SetBackground(kBlack);
  console_.GoTo(1, kHintLine);
  console_.Write(Cp866ToUtf8(line));
}

// Where a move from the current field goes: the field, or nothing for the request to solve after the
// last one (while mending: after the last one that needs it).
std::optional<std::size_t> EditableForm::Destination(FieldMove move) const {
  switch (move) {
    case FieldMove::kNext:
      if (mending_) return NextToMend();
      if (current_ + 1 == fields_.size()) return std::nullopt;
      return current_ + 1;
    case FieldMove::kPrevious:
      return current_ > 0 ? current_ - 1 : current_;
    case FieldMove::kUp:
      return FieldOfRow(-1).value_or(current_);
    case FieldMove::kDown:
      return FieldOfRow(1).value_or(current_);
  }
  return current_;
}

// The field in the current field's position of the row `rows_down` below it (above for -1), or that row's
// last field when it is shorter (the objective's row has no sign and no free term); nothing when there is
// no such row or it has no fields.
std::optional<std::size_t> EditableForm::FieldOfRow(int rows_down) const {
  const FormField& from = fields_[current_];
  std::optional<std::size_t> found;
  for (std::size_t n = 0; n < fields_.size(); ++n) {
    const FormField& field = fields_[n];
    if (field.row == from.row + rows_down && field.position <= from.position) found = n;
  }
  return found;
}

bool EditableForm::Accepted(const FormField& field) const {
  if (field.kind == FieldKind::kSign) return IsRelationSign(field.text);
  return NumberOf(field.text).has_value();
}

// The text kept, the field marked, the message of its kind and the cursor back in the field.
void EditableForm::Refuse(FormField& field) {
  field.marked = true;
  ShowLeftField(field);
  console_.SetBackground(kBlack);  // the message's own
  console_.ShowMistake(field.kind == FieldKind::kSign ? kSignRefusal : kNumberRefusal);
}

void EditableForm::ShowObjectiveHeading() {
  if (objective_heading_shown_) return;
  objective_heading_shown_ = true;
  console_.GoTo(4, objective_heading_line_);
  WriteObjectiveHeading(console_);
}

// Enter, or a key that moves the cursor (a field's own moves and Left, Right, Home, End); other keys wait
// for one of them.
Key EditableForm::AwaitSolveRequest() {
  console_.SetBackground(kBlack);
  for (;;) {
    console_.ShowRequest(kSolveRequest);
    const Key key = AtStep("solve request", [&] { return console_.ReadEditingKey(); });
    if (key == kEnterKey) return key;
    const bool moves = MoveOf(key, true) || (IsEditingKey(key) && key != kDeleteKey);
    if (moves && !fields_.empty()) return key;
  }
}

// The request stands after the last field: Up goes on to the field above it, any other key to the last
// field itself.
void EditableForm::GoBackInto(Key key) {
  current_ = fields_.size() - 1;
  if (key == kUpKey) current_ = *Destination(FieldMove::kUp);
  ShowKeysHint(&fields_[current_]);
}

std::optional<std::size_t> EditableForm::FirstRefused() const {
  for (std::size_t n = 0; n < fields_.size(); ++n) {
    if (!Accepted(fields_[n])) return n;
  }
  return std::nullopt;
}

void EditableForm::StoreValues() const {
  for (const FormField& field : fields_) {
    switch (field.kind) {
      case FieldKind::kCoefficient:
        problem_.row[field.row].coefficients[field.position] = *NumberOf(field.text);
        break;
      case FieldKind::kSign:
        problem_.row[field.row].sign = *TypedSign(field.text);
        break;
      case FieldKind::kFreeTerm:
        problem_.row[field.row].free_term = *NumberOf(field.text);
        break;
      case FieldKind::kObjective:
        problem_.objective[field.position] = *NumberOf(field.text);
        break;
    }
  }
}

}  // namespace

void EnterCoefficients(Console& console, TypedProblem& problem) {
  if (console.TypedAtTerminal()) {
    EditableForm(console, problem).Fill();
    return;
  }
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
