// The head of the page: its style sheet, for screen and A4 paper, and the decimals switch.

#include "page/page_parts.h"

namespace {

// The decimals switch works by CSS alone. With #decimals checked, an element with a title hides
// its direct child of class q and shows the title's text after it, so a number must carry its
// decimal in title and its fraction in .q. The selector reaches only inside later siblings of the
// checkbox. The rule is outside the media blocks, so paper keeps the chosen form though the switch
// itself is not printed. The sequence of a closing parenthesis and a double quote would end this
// raw string early.
constexpr const char* kStyle = R"(
@page { size: A4; margin: 12mm; }
body { font-family: "DejaVu Sans", Arial, sans-serif; font-size: 11pt; line-height: 1.35; margin: 0 auto;
       max-width: 190mm; padding: 0 4mm; color: #111; background: #fff; }
h1 { font-size: 16pt; } h2 { font-size: 13pt; margin-top: 1.4em; } h3 { font-size: 11pt; margin-bottom: 0.3em; }
.formula { font-family: "DejaVu Serif", Georgia, serif; }
ul.rows { list-style: none; padding-left: 1em; }
table.simplex, table.fractions, table.answer { border-collapse: collapse; margin: 0.3em 0; }
table.simplex td, table.simplex th, table.fractions td, table.fractions th, table.answer td, table.answer th {
  border: 1px solid #999; padding: 1px 4px; text-align: right; }
table.simplex th { background: #eee; }
td, th { white-space: nowrap; }
.scroll { overflow-x: auto; max-width: 100%; }
table.wide { font-size: 9pt; }
table.simplex tr.costs th { font-weight: normal; font-style: italic; background: #f7f7f7; }
table.simplex tr.index td { border-top: 2px solid #333; font-weight: bold; }
table.simplex tr.m-row td { font-style: italic; }
table.simplex .key-col { background: #fff3b0; }
table.simplex .key-row { background: #cde8ff; }
table.simplex .pivot { background: #ffb3b3; outline: 2px solid #000; font-weight: bold; }
.mark { font-weight: bold; }
#decimals:checked ~ * [title] > .q { display: none; }
#decimals:checked ~ * [title]::after { content: attr(title); }
.switch { font-size: 9pt; color: #444; }
@media (max-width: 600px), (pointer: coarse) { #decimals { width: 40px; height: 40px; margin: 0; vertical-align: middle; } }
p.reason { margin: 0.2em 0 0.6em 0; }
.verdict { margin: 0.5em 0; padding: 0.3em 0.6em; border-left: 4px solid #555; background: #f4f4f4; }
.verdict .said { font-weight: bold; } q.said { quotes: "«" "»"; }
.verdict .plain { color: #333; }
.check .ok { font-weight: bold; }
.check .fail { font-weight: bold; color: #b00; }
section.stop { border: 2px solid #b00; padding: 0 0.6em; }
figure { margin: 0.5em 0; } svg { max-width: 100%; height: auto; }
svg.search-tree { max-width: none; }
h2, h3, summary { break-after: avoid; }
nav.contents ol { font-size: 10pt; } nav.contents li { margin-bottom: 0.2em; }
details > summary { cursor: pointer; } summary h3 { display: inline; }
@page landscape { size: A4 landscape; margin: 10mm; }
@media print {
  .switch, #decimals { display: none; }
  body { max-width: none; }
  table, .reason, .basic-solution { break-inside: avoid; }
  section.wide-pass { page: landscape; }
  table.wide { font-size: 7pt; } table.wide.wider { font-size: 6pt; } table.wide.widest { font-size: 5pt; }
  table.wide td, table.wide th { padding: 0 1px; }
  .scroll { overflow: visible; }
  svg.search-tree { max-width: 100%; }
  details::details-content { content-visibility: visible; display: block; }
}
)";

}  // namespace

std::string PageStyle() {
  return kStyle;
}

// Leaves main, body and html open, so the sections committed after it land inside main and the
// closing text must end all three. The checkbox is a direct child of main and precedes the
// content, as the sibling selector of the style needs.
std::string PageHead() {
  return std::string(
             "<!DOCTYPE html>\n<html lang=\"ru\">\n<head>\n<meta charset=\"utf-8\">\n"
             "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
             "<title>Решение задачи линейного программирования</title>\n<style>") +
         PageStyle() +
         "</style>\n</head>\n<body>\n<main>\n"
         "<input type=\"checkbox\" id=\"decimals\"><label class=\"switch\" for=\"decimals\"> числа "
         "десятичными "
         "дробями, как в отчёте</label>\n<h1>Решение задачи линейного программирования</h1>\n"
         "<p>Симплекс-метод с искусственными переменными (М-метод); числа — точные дроби, как в ручном "
         "счёте. Десятичное значение из отчёта видно при наведении на число, а переключатель вверху "
         "показывает десятичными дробями все числа сразу (на сенсорном экране наведения нет).</p>\n";
}

// Counts UTF-8 characters, not bytes, by skipping continuation bytes, whose top two bits are 10.
// "М-метод" is 13 bytes, six letters of two and a hyphen, and gives 7.
std::size_t TextWidth(std::string_view text) {
  std::size_t count = 0;
  for (const char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return count;
}

// The width of a table in CSS pixels, at a type of `font` pixels and a padding of `padding` on each side,
// a digit taken as 0.64 of the type.
namespace {
// The extra 1 for a column is its share of the collapsed borders. Five characters at 7pt, about
// 9.33 px, take 29.9 + 2 + 1 = 32.9 px.
double TableWidth(const std::vector<std::size_t>& widths, double font, double padding) {
  double width = 0;
  for (const std::size_t characters : widths)
    width += static_cast<double>(characters) * 0.64 * font + 2 * padding + 1;
  return width;
}
}  // namespace

// Tries the layouts from the largest type down and returns the first that fits, with a leading
// space so that it can follow another class name. The sizes and paddings repeat the print rules of
// kStyle and the widths follow from its @page margins, so they must change together. The factor
// 0.95 keeps a reserve, since character widths are only estimated.
std::string WideClasses(const std::vector<std::size_t>& widths) {
  // The text of a portrait page is 186 mm (703 px) wide, of a landscape one 277 mm (1047 px); the print
  // types of the style: 11pt with 4 px padding, then 7, 6 and 5 pt with 1 px.
  constexpr double kPortrait = 703 * 0.95, kLandscape = 1047 * 0.95;
  // With columns of five characters, 11 take about 615 px and fit the limit of 667.85; 12 take
  // about 671 and go on to the next test. No columns give 0 and no class.
  if (TableWidth(widths, 11 * 4.0 / 3, 4) <= kPortrait) return "";
  if (TableWidth(widths, 7 * 4.0 / 3, 1) <= kPortrait) return " wide";
  if (TableWidth(widths, 7 * 4.0 / 3, 1) <= kLandscape) return " wide landscape";
  if (TableWidth(widths, 6 * 4.0 / 3, 1) <= kLandscape) return " wide landscape wider";
  // Nothing is measured at 5pt: this is the last resort, and a table may still be wider than the
  // sheet.
  return " wide landscape widest";
}
