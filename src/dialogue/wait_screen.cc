#include "dialogue/wait_screen.h"

#include <string>
#include <string_view>

#include "base/cp866.h"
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

namespace {

// Lines longer than `width` broken at a blank, a word never cut but where it is longer than a line.
std::string WrappedLines(std::string_view utf8, int width) {
  const std::string text = ToCp866(utf8);
  const auto room = static_cast<std::size_t>(width);
  std::string wrapped;
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string_view line = std::string_view(text).substr(start, end - start);
    while (line.size() > room) {
      std::size_t cut = line.rfind(' ', room);
      if (cut == std::string_view::npos || cut == 0) cut = room;
      // A piece as wide as the screen moves the cursor on by itself.
      wrapped += std::string(line.substr(0, cut)) + (cut == kScreenWidth ? "" : "\n");
      line.remove_prefix(cut < line.size() && line[cut] == ' ' ? cut + 1 : cut);
    }
    wrapped += std::string(line) + (end < text.size() ? "\n" : "");
    start = end + 1;
  }
  return Cp866ToUtf8(wrapped);
}

}  // namespace

void ShowAnswer(Console& console, std::string_view answer_lines) {
  console.SetTextColor(kWhite);
  console.GoTo(1, 1);
  console.Write(kMethodEnded);
  console.GoTo(1, 4);  // one empty line below the report's name
  console.Write(WrappedLines(answer_lines, console.VisibleColumns()));
}

std::string WhereTheSolutionIs(const std::string& page, const std::string& report, const std::string& problem,
                               int width) {
  std::string line = page.empty()
                         ? "Решение: " + ShownText(report)
                         : "Решение: " + ShownText(page) + " (в браузере), отчёт: " + ShownText(report);
  if (!problem.empty()) line += ", задача: " + ShownText(problem);
  return WrappedLines(line, width) + "\n";
}
