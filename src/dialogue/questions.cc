#include "dialogue/questions.h"

#include <cstdint>
#include <string_view>

#include "base/run_end.h"
#include "dialogue/colors.h"

namespace {

// The question on a cleared screen, the answer typed in yellow on its own line. A typed integer is a
// signed 32-bit value of which the low 16 bits are kept, taken as a signed 16-bit number.
std::int16_t AskNumber(Console& console, std::string_view question, std::string_view field) {
  console.Clear();
  console.SetTextColor(kWhite);
  console.Write(question);
  console.SetTextColor(kYellow);
  const std::int32_t typed = console.ReadInteger(LineSkip::kSkip, field);
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(typed));
}

// The Y key of both layouts, in both cases: Latin Y and y, Cyrillic Н and н.
bool IsYesKey(Key key) {
  return key == 'Y' || key == 'y' || key == 0x8D || key == 0xAD;
}

}  // namespace

void AskQuestions(Console& console, TypedProblem& problem) {
  AskRowCount(console, problem);
  AskColumnCount(console, problem);
  AskDirection(console, problem);
  AskIntegerAnswer(console, problem);
}

// A negative count is no number of rows: it is asked again like 10 or more, as for the columns.
void AskRowCount(Console& console, TypedProblem& problem) {
  do {
    problem.rows = AskNumber(console, "   Введите кол-во строк в системе <10:", "rows question");
  } while (problem.rows >= kTypedCountLimit || problem.rows < 0);
}

// A negative count would number the added columns outside the tables: it is asked again like 10 or more.
void AskColumnCount(Console& console, TypedProblem& problem) {
  do {
    problem.variables =
        AskNumber(console, "   Введите кол-во элементов в строке системы <10:", "columns question");
  } while (problem.variables >= kTypedCountLimit || problem.variables < 0);
}

void AskDirection(Console& console, TypedProblem& problem) {
  std::int16_t kind;
  do {
    kind = AskNumber(console, "   Производится расчёт на МАКСИМУМ(1) или МИНИМУМ(2):", "direction question");
  } while (kind != 1 && kind != 2);
  problem.maximum = kind == 1;
}

// One key, not echoed; the question stays on the screen until the entry form clears it.
void AskIntegerAnswer(Console& console, TypedProblem& problem) {
  console.Clear();
  console.SetTextColor(kWhite);
  console.Write("   Вы желаете целочисленное решение(Y) задачи или нецелочисленное(N): ");
  console.SetTextColor(kYellow);
  const Key key = AtStep("integer question", [&] { return console.ReadKey(); });
  problem.integer = IsYesKey(key);
}
