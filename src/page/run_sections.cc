// What the page draws from the run's record at the end: the verdict and the contents under the problem,
// the table a stopped run was in, the stop, the picture; and the sentences where it leaves tables out.

#include "page/html_text.h"
#include "page/page_budget.h"
#include "page/page_markup.h"
#include "page/page_parts.h"
#include "page/page_sections.h"

namespace {

std::string EndingSection(const PageEnding& ending) {
  return "<section class=\"ending\" id=\"ending\"><h2>Итог: " + ending.verdict +
         "</h2>\n<p>В отчёте: " + Verdict(ending.report_sentence) + "</p>\n</section>\n";
}

// A long run gets a table of contents under the verdict, by stage: the method's tables, each cut with the
// tables after it, each node of branch and bound with its own, the answer.
std::string ContentsSection(const PageRecord& record) {
  if (record.tables <= 6) return "";
  std::string html = "<nav class=\"contents\"><h2>Содержание</h2>\n<ol>\n<li>Симплекс-метод:";
  bool first_in_stage = true;
  for (const auto& [id, title] : record.contents) {
    const std::string link = "<a href=\"#" + id + "\">" + title + "</a>";
    if (id.starts_with("table-")) {
      html += (first_in_stage ? " " : ", ") + link;
      first_in_stage = false;
    } else {
      html += "</li>\n<li>" + link + (id == "answer" ? "" : ":");
      first_in_stage = true;
    }
  }
  return html + "</li>\n</ol>\n</nav>\n";
}

std::string StopText(const RunEnd& end) {
  if (end.cause() == RunEnd::Cause::kInterrupt) {
    return VerdictParagraph("Расчёт прерван клавишей Ctrl-C.",
                            "Страница показывает таблицы, полученные до прерывания.");
  }
  std::string explanation;
  switch (end.error_number()) {
    case kDivisionByZeroError:
      explanation = "Деление на нуль; расчёт дальше невозможен.";
      break;
    default:
      explanation = "Файл отчёта не удалось записать (номер ошибки системы " +
                    std::to_string(end.error_number()) + "); страница показывает то, что было получено.";
  }
  return VerdictParagraph(end.ConsoleLine(), explanation);
}

std::string BudgetInMegabytes() {
  return std::to_string(PageBudget::kTables >> 20);
}

}  // namespace

std::string TablesSummarisedParagraph(int from_table) {
  return "<p class=\"tables-summarised\">Страница достигла " + BudgetInMegabytes() +
         " МБ: таблицы начиная с таблицы " + std::to_string(from_table) +
         " не показаны (все таблицы есть в отчёте); итог расчёта — в начале страницы и ниже.</p>\n";
}

std::string NodesSummarisedParagraph(int from_node) {
  return "<p class=\"nodes-summarised\">Страница достигла " + BudgetInMegabytes() +
         " МБ: таблицы узлов начиная с узла " + std::to_string(from_node) +
         " не показаны, их итоги — в таблице дерева ниже (все таблицы есть в отчёте).</p>\n";
}

std::string PageSummary(const PageRecord& record) {
  return (record.ending ? EndingSection(*record.ending) : std::string()) + ContentsSection(record);
}

std::string PageTail(const PageRecord& record) {
  std::string tail;
  if (record.pass) tail += PassSection(*record.pass);
  if (record.stop)
    tail += "<section class=\"stop\"><h2>Расчёт остановлен</h2>" + StopText(*record.stop) + "</section>\n";
  if (record.problem.variables == 2) {
    tail += PictureSection(
        {&record.problem, &record.visited, &record.cut_forms, &record.answer, &record.ray, &record.branches});
  }
  return tail;
}
