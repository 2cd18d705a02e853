// The head of the page: its style sheet, for screen and A4 paper, and the decimals switch.

#include "page/page_parts.h"

namespace {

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
p.reason { margin: 0.2em 0 0.6em 0; }
.verdict { margin: 0.5em 0; padding: 0.3em 0.6em; border-left: 4px solid #555; background: #f4f4f4; }
.verdict .said { font-weight: bold; } q.said { quotes: "«" "»"; }
.verdict .plain { color: #333; }
.check .ok { font-weight: bold; }
.check .fail { font-weight: bold; color: #b00; }
section.stop { border: 2px solid #b00; padding: 0 0.6em; }
figure { margin: 0.5em 0; } svg { max-width: 100%; height: auto; }
h2, h3, summary { break-after: avoid; }
nav.contents ol { columns: 2; font-size: 10pt; }
details > summary { cursor: pointer; } summary h3 { display: inline; }
@page landscape { size: A4 landscape; margin: 10mm; }
@media print {
  .switch, #decimals { display: none; }
  body { max-width: none; }
  section.pass { break-inside: avoid; }
  section.wide-pass { page: landscape; }
  table.wide { font-size: 6.5pt; }
  table.wide td, table.wide th { padding: 0 2px; }
  .scroll { overflow: visible; }
  details > * { display: block; }
}
)";

}  // namespace

std::string PageHead() {
  return std::string(
             "<!DOCTYPE html>\n<html lang=\"ru\">\n<head>\n<meta charset=\"utf-8\">\n"
             "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
             "<title>Решение задачи линейного программирования</title>\n<style>") +
         kStyle +
         "</style>\n</head>\n<body>\n<main>\n"
         "<input type=\"checkbox\" id=\"decimals\"><label class=\"switch\" for=\"decimals\"> числа "
         "десятичными "
         "дробями, как в отчёте</label>\n<h1>Решение задачи линейного программирования</h1>\n"
         "<p>Симплекс-метод с искусственными переменными (М-метод); числа — точные дроби, как в ручном "
         "счёте; десятичное значение из отчёта видно при наведении на число.</p>\n";
}
