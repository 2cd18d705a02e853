#include "dialogue/questions.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "base/run_end.h"
#include "dialogue/colors.h"

namespace {

// "Ошибка ввода: нужно число от 0 до 9", or of two numbers "нужно число 1 или 2".
std::string RangeRefusal(int lowest, int highest) {
  const std::string range = highest == lowest + 1
                                ? std::to_string(lowest) + " или " + std::to_string(highest)
                                : "от " + std::to_string(lowest) + " до " + std::to_string(highest);
  return "Ошибка ввода: нужно число " + range;
}

// The question on a cleared screen, the answer typed in yellow on its own line, until it lies from `lowest`
// to `highest`. A typed integer is a signed 32-bit value, taken whole: 65538 is out of range, not 2. An
// answer out of range is asked again at a terminal, with the range on the last line, and ends a run from a
// pipe or a file (error 106); so is one that is no integer.
std::int16_t AskNumber(Console& console, std::string_view question, std::string_view field, int lowest,
                       int highest) {
  const std::string refusal = RangeRefusal(lowest, highest);
  bool refused = false;
  for (;;) {
    console.Clear();
    console.SetTextColor(kWhite);
    console.Write(question);
    if (refused) console.ShowMistake(refusal);
    console.SetTextColor(kYellow);
    const std::int32_t typed = console.ReadInteger(LineSkip::kSkip, field, refusal);
    if (typed >= lowest && typed <= highest) return static_cast<std::int16_t>(typed);
    console.RefuseAnswer(field);
    refused = true;
  }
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

// A negative count is no number of rows, nor of variables (whose added columns it would number outside the
// tables).
void AskRowCount(Console& console, TypedProblem& problem) {
  problem.rows =
      AskNumber(console, "   Введите кол-во строк в системе <10:", "rows question", 0, kTypedCountLimit - 1);
}

void AskColumnCount(Console& console, TypedProblem& problem) {
  problem.variables =
      AskNumber(console, "   Введите кол-во элементов в строке системы <10:", "columns question", 0,
                kTypedCountLimit - 1);
}

void AskDirection(Console& console, TypedProblem& problem) {
  problem.maximum =
      AskNumber(console, "   Производится расчёт на МАКСИМУМ(1) или МИНИМУМ(2):", "direction question", 1,
                2) == 1;
}

// One key, not echoed; the question stays on the screen until the entry form clears it. At a terminal an
// Enter typed after the key confirms it, rather than landing in the form's first field.
void AskIntegerAnswer(Console& console, TypedProblem& problem) {
  console.Clear();
  console.SetTextColor(kWhite);
  console.Write("   Вы желаете целочисленное решение(Y) задачи или нецелочисленное(N): ");
  console.SetTextColor(kYellow);
  const Key key = AtStep("integer question", [&] { return console.ReadKey(); });
  problem.integer = IsYesKey(key);
  if (key != kEnterKey) console.TakeEnterAsConfirmation();
}
