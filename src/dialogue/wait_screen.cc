#include "dialogue/wait_screen.h"

#include <string>
#include <string_view>

#include "base/shown_text.h"
#include "dialogue/colors.h"

namespace {

constexpr std::string_view kWaitRequest = "      Идёт подщёт данных, ЖДИТЕ...";
// The steady line over the request, as long as the request so that nothing of it stays.
constexpr std::string_view kMethodEnded = "      Расчёт окончен.             ";

}  // namespace

void ShowWaitScreen(Console& console, std::string_view report_name) {
  console.Clear();
  console.SetTextColor(kBlinkingWhite);
  console.WriteLine(kWaitRequest);
  console.SetTextColor(kWhite);
  // The name comes from the command line: a control character in it is shown, never obeyed.
  console.WriteLine(std::string("   Результаты будут выведены в файл \"") + ShownText(report_name) + "\"");
}

void ShowAnswer(Console& console, std::string_view answer_lines) {
  console.SetTextColor(kWhite);
  console.GoTo(1, 1);
  console.Write(kMethodEnded);
  console.GoTo(1, 4);  // one empty line below the report's name
  console.Write(answer_lines);
}

std::string WhereTheSolutionIs(const std::string& page, const std::string& report,
                               const std::string& problem) {
  std::string line = page.empty()
                         ? "Решение: " + ShownText(report)
                         : "Решение: " + ShownText(page) + " (в браузере), отчёт: " + ShownText(report);
  if (!problem.empty()) line += ", задача: " + ShownText(problem);
  return line + "\n";
}
