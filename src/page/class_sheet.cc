// The sheet to hand out: every variant's problem as the page states it, with nothing of its solution.

#include "page/class_documents.h"
#include "page/page_parts.h"

namespace {

// Three variants to a page where their rows are few, else two; each keeps a share of the page for the
// student's work, and none is split across pages.
constexpr const char* kSheetStyle = R"(
section.variant { break-inside: avoid; border-bottom: 1px dashed #999; padding-bottom: 0.5em; }
section.variant h2 { margin: 0.6em 0 0.2em 0; }
section.variant section.problem h2 { font-size: 11pt; margin: 0.4em 0 0.2em 0; }
p.student { margin: 0.2em 0; }
@media print { section.variant.page-start { break-before: page; } section.variant.first { break-before: auto; } }
)";

}  // namespace

std::string SheetHtml(const ClassSet& set) {
  const int per_page = set.rows <= 5 ? 3 : 2;
  const std::string height = per_page == 3 ? "86mm" : "130mm";
  std::string html =
      "<!DOCTYPE html>\n<html lang=\"ru\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
      "<title>Варианты задач линейного программирования</title>\n<style>" +
      PageStyle() + kSheetStyle + "@media print { section.variant { min-height: " + height +
      "; } }\n</style>\n</head>\n<body>\n<main>\n";
  for (std::size_t n = 0; n < set.variants.size(); ++n) {
    const ClassVariant& variant = set.variants[n];
    std::string classes = "variant";
    if (n % static_cast<std::size_t>(per_page) == 0) classes += n == 0 ? " page-start first" : " page-start";
    html += "<section class=\"" + classes + "\" id=\"variant-" + std::to_string(variant.number) +
            "\"><h2>Вариант " + std::to_string(variant.number) +
            "</h2>\n<p class=\"student\">Фамилия, имя: ________________________________ Группа: "
            "__________</p>\n" +
            ProblemSection(variant.problem) + "</section>\n";
  }
  return html + kPageClosing;
}
