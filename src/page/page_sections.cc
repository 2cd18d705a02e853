/*
 * Builds the page's HTML fragments as strings: the head, the problem as typed, its canonical form,
 * one table per pass, the reasons for key choices, verdicts, and the answer with its check. The
 * functions keep no state; they take the typed problem, the stored tables and the solver's state,
 * and hand back text for a caller to join, head first. The first table serves as the reference:
 * comparing it with the typed rows shows how each was turned or scaled, and the dual values are
 * solved from its columns. Values are calculated and compared as exact rationals, with the
 * report's decimal carried beside the fraction in a title attribute.
 */
#include <algorithm>

#include "page/html_text.h"
#include "page/page_parts.h"

namespace {

// The decimal switch works without a script and depends on the markup's shape. `#decimals:checked
// ~ *` reaches only elements that follow the checkbox under the same parent, and `[title] > .q`
// needs the fraction to be a direct child of the element with the title. When checked, the
// fraction is hidden and the title's text is printed instead, so a title added for another purpose
// would also appear in the page.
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
table.wide { width: 100%; table-layout: fixed; font-size: 7pt; }
table.wide td, table.wide th { padding: 1px; overflow-wrap: anywhere; }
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
.verdict .said { font-weight: bold; }
.verdict .plain { color: #333; }
.check .ok { font-weight: bold; }
.check .fail { font-weight: bold; color: #b00; }
section.stop { border: 2px solid #b00; padding: 0 0.6em; }
figure { margin: 0.5em 0; } svg { max-width: 100%; height: auto; }
@media print { .switch, #decimals { display: none; } section.pass { break-inside: avoid; } }
)";

// A number in a sentence: the fraction, with the report's decimal on hover and for the switch.
std::string Number(const mpq_class& value) {
  // The title sits on the outer span and the fraction in the inner `q` span, because the style
  // sheet hides the inner one while the outer one prints its title. Merging the two spans would
  // hide both forms.
  return "<span class=\"num\" title=\"" + ReportDecimal(value) + "\"><span class=\"q\">" +
         FractionText(value) + "</span></span>";
}

// A table cell of a number: the fraction, and the report's decimal in its title, which shows on hover and,
// by the switch, in place of the fraction.
void AppendNumberCell(std::string& html, const std::string& fraction, const std::string& decimal,
                      std::string_view classes) {
  // Appends to the caller's string piece by piece, which spares a temporary string for each cell
  // of a large table. Nothing is escaped here, so the arguments must be number texts and class
  // names without quotes or markup.
  html += "<td class=\"";
  html += classes;
  html += "\" title=\"";
  html += decimal;
  html += "\"><span class=\"q\">";
  html += fraction;
  html += "</span></td>";
}

// One exact value supplies both texts, so the fraction shown and the decimal in the title cannot
// drift apart.
void AppendNumberCell(std::string& html, const mpq_class& value, std::string_view classes) {
  AppendNumberCell(html, FractionText(value), ReportDecimal(value), classes);
}

// The coefficient of M comes first and the ordinary part second, the reverse of how Pass declares
// `value, value_m`. Both are mpq_class, so swapped arguments would compile and print a wrong
// number.
void AppendBigMCell(std::string& html, const mpq_class& m, const mpq_class& v, std::string_view classes) {
  AppendNumberCell(html, BigMText(m, v), ReportDecimalBigM(m, v), classes);
}

// The content goes in as markup, so the caller escapes any name it passes, while the title is
// escaped here. An empty class or title leaves the attribute out altogether; a cell without a
// title is also untouched by the decimal switch.
std::string Cell(const std::string& content, const std::string& classes, const std::string& title) {
  std::string html = "<td";
  if (!classes.empty()) html += " class=\"" + classes + "\"";
  if (!title.empty()) html += " title=\"" + Escaped(title) + "\"";
  return html + ">" + content + "</td>";
}

// For an artificial variable only the sign of the stored cost is used and its size is ignored: a
// cost below zero gives "-M", anything else "+M".
std::string CostText(bool artificial, const mpq_class& cost) {
  if (artificial) return cost < 0 ? "-M" : "+M";
  return FractionText(cost);
}

// The return after the switch covers a value outside the three enumerators, so the function has a
// result on every path.
std::string SignSymbol(RelationSign sign) {
  switch (sign) {
    case RelationSign::kLessEqual:
      return "≤";
    case RelationSign::kGreaterEqual:
      return "≥";
    case RelationSign::kEqual:
      return "=";
  }
  return "=";
}

// Gives the form that TypedValues takes apart again: an X followed by the number counted from 1.
std::string TypedName(int j) {
  return "X" + std::to_string(j);
}

// Σ coefficient_j·Xj in ordinary notation, "0" for none.
std::string TypedSum(const std::array<Real, kMaxTypedCount + 1>& coefficients, int variables) {
  std::string sum;
  // The last argument asks whether anything has been written yet, not whether j is 1. A sum whose
  // first terms add no text therefore still starts without a joining sign.
  for (int j = 1; j <= variables; ++j) sum += TermText(coefficients[j].exact(), TypedName(j), sum.empty());
  return sum.empty() ? "0" : sum;
}

// `x` is indexed from 1 like the coefficients, so it needs at least variables + 1 elements. The
// sum starts at zero because a default mpq_class is 0; no variables gives 0.
mpq_class Dot(const TypedRow& row, const std::vector<mpq_class>& x, int variables) {
  mpq_class sum;
  for (int j = 1; j <= variables; ++j) sum += row.coefficients[j].exact() * x[j];
  return sum;
}

// Exact comparison without a tolerance, which suits rationals: 3 · 1/3 equals 1 here, so an
// equality row is not rejected because of rounding.
bool Holds(RelationSign sign, const mpq_class& left, const mpq_class& right) {
  switch (sign) {
    case RelationSign::kLessEqual:
      return left <= right;
    case RelationSign::kGreaterEqual:
      return left >= right;
    case RelationSign::kEqual:
      return left == right;
  }
  return false;
}

// "1·3 + 1·0" for the coefficients and the values substituted.
std::string Substituted(const std::array<Real, kMaxTypedCount + 1>& coefficients,
                        const std::vector<mpq_class>& x, int variables) {
  // Zero coefficients are written too, so the reader can match every factor with its variable.
  // Coefficients 1 and −2 with the values 3 and 0 give "1·3 − 2·0". The sign is split off and the
  // absolute value printed, since a first minus is attached to its number while a later one stands
  // between spaces.
  std::string text;
  for (int j = 1; j <= variables; ++j) {
    const mpq_class a = coefficients[j].exact();
    if (text.empty()) {
      text += (a < 0 ? "−" : "") + TypedNumberText(abs(a));
    } else {
      text += std::string(a < 0 ? " − " : " + ") + TypedNumberText(abs(a));
    }
    text += "·" + FractionText(x[j]);
  }
  return text.empty() ? "0" : text;
}

// Finds what was done to a row by comparing it with the first table, whose rows must stand in
// typed order. A negative free term means the row was turned round; a scaling factor is looked for
// only in an integer problem. Rows with nothing to tell add no text, so the result may be empty.
std::string RowSentences(const TypedProblem& problem, const PageReport::Pass& first, bool integer) {
  std::string html;
  for (int i = 1; i <= problem.rows; ++i) {
    const TypedRow& typed = problem.row[i];
    const bool turned = typed.free_term.Sign() < 0;
    if (turned) {
      html += "<li>Строка " + std::to_string(i) + " умножена на −1: её свободный член " +
              TypedNumberText(typed.free_term.exact()) +
              " отрицателен, а первый базис не может начинаться с отрицательного значения; знак " +
              SignSymbol(typed.sign) + " при этом меняется на противоположный.</li>\n";
    }
    if (!integer) continue;
    // The scaling factor: the first table's row over the typed row (turned round where it was).
    mpq_class factor = 0;
    // The turn has its own sentence above, so its sign is taken out and the factor describes
    // scaling alone. A typed free term of −1/2 that stands as 1 in the table gives 1 / (−1 · −1/2)
    // = 2.
    const mpq_class sign = turned ? -1 : 1;
    if (typed.free_term.Sign() != 0) factor = first.free_term[i - 1] / (sign * typed.free_term.exact());
    // A zero free term cannot be divided by, so the first nonzero coefficient is used instead;
    // column j − 1 of the table belongs to Xj. A row of zeros leaves the factor at 0, which the
    // test below treats as nothing to say.
    for (int j = 1; j <= problem.variables && factor == 0; ++j) {
      if (typed.coefficients[j].Sign() != 0)
        factor = first.entry[i - 1][j - 1] / (sign * typed.coefficients[j].exact());
    }
    if (factor != 0 && factor != 1) {
      html += "<li>Строка " + std::to_string(i) + " умножена на " + FractionText(factor) +
              ", чтобы все её числа стали целыми: отсекающие строки верны только для строк с целыми "
              "коэффициентами.</li>\n";
    }
  }
  return html;
}

std::string AddedVariableSentences(const TypedProblem& problem, const PageReport::Pass& first) {
  std::string html;
  for (std::size_t i = 0; i < first.entry.size(); ++i) {
    for (std::size_t c = static_cast<std::size_t>(problem.variables); c < first.columns.size(); ++c) {
      const mpq_class& e = first.entry[i][c];
      if (e == 0) continue;
      const std::string name = SubscriptName(first.columns[c]);
      if (first.artificial_column[c]) {
        html += "<li>" + name + " — искусственная переменная строки " + std::to_string(i + 1) +
                " (знак = или ≥ не даёт своей базисной переменной); её цена " +
                CostText(true, first.cost[c]) +
                " с очень большим M, так что в оптимуме она должна стать равной 0.</li>\n";
      } else {
        // The entry's sign decides the wording: a positive one is described as the remainder of a
        // ≤ row, a negative one as the excess of a ≥ row. Its size is printed as it stands,
        // without assuming 1.
        html += "<li>" + name + " — дополнительная переменная строки " + std::to_string(i + 1) +
                " с коэффициентом " + FractionText(e) +
                (e > 0 ? " (остаток до правой части, строка ≤)" : " (избыток над правой частью, строка ≥)") +
                "; её цена 0.</li>\n";
      }
    }
  }
  return html;
}

// A fraction as an operand of a division, in parentheses: "(1/2) / (2/3)".
std::string Operand(const mpq_class& value) {
  // The denominator test relies on the canonical form that GMP's rational arithmetic keeps; an
  // uncanonical 4/2 would get parentheses. Whole numbers stay bare, as in "3 / (2/3)".
  return value.get_den() == 1 ? FractionText(value) : "(" + FractionText(value) + ")";
}

std::string Verdict(std::string_view sentence) {
  return "<span class=\"said\">" + std::string(sentence) + "</span>";
}

}  // namespace

// Leaves `<main>` and `<body>` open for the sections that follow. The checkbox must stay a direct
// child of `<main>` and come before those sections, or the style sheet's sibling selector would no
// longer reach their numbers.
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

// Works from the typed problem alone, before any turning or scaling. The row numbers in
// parentheses are those used again by the sentences about the canonical form, the substitution
// check and the table of dual values.
std::string ProblemSection(const TypedProblem& problem) {
  std::string html = "<section class=\"problem\"><h2>Задача</h2>\n<p class=\"objective formula\">F = " +
                     TypedSum(problem.objective, problem.variables) + " → " +
                     (problem.maximum ? "max" : "min") + "</p>\n<ul class=\"rows\">\n";
  for (int i = 1; i <= problem.rows; ++i) {
    const TypedRow& row = problem.row[i];
    html += "<li class=\"formula\">(" + std::to_string(i) + ") " +
            TypedSum(row.coefficients, problem.variables) + " " + SignSymbol(row.sign) + " " +
            TypedNumberText(row.free_term.exact()) + "</li>\n";
  }
  html += "</ul>\n<p class=\"formula\">";
  for (int j = 1; j <= problem.variables; ++j) html += (j > 1 ? ", " : "") + SubscriptName(TypedName(j));
  if (problem.variables > 0) html += " ≥ 0";
  if (problem.integer) html += "; целые";
  html += "</p>\n";
  if (problem.integer) html += "<p>Требуется целочисленное решение.</p>\n";
  return html + "</section>\n";
}

// `first` must be the table before any pivot step, because its entries are printed here as the
// equations of the problem. The sentences on what was changed come first, then the objective and
// rows that resulted.
std::string CanonicalSection(const TypedProblem& problem, const PageReport::Pass& first, bool converted) {
  std::string html = "<section class=\"canonical\"><h2>Каноническая форма</h2>\n<ul>\n";
  html += RowSentences(problem, first, problem.integer);
  html += AddedVariableSentences(problem, first);
  if (converted) {
    html +=
        "<li>Задача на максимум с искусственными переменными решается как минимум функции −F (все цены "
        "взяты с обратным знаком, искусственные получают +M): так М-метод работает в одном направлении. "
        "Поэтому таблицы и вердикты говорят о МИНИМУМЕ, а ответ даёт Fmax.</li>\n";
  }
  // With `converted` set, the costs in the first table already have the opposite sign, so only the
  // name on the left changes; negating them here would undo the conversion.
  html += "</ul>\n<p class=\"objective formula\">" + std::string(converted ? "−F = " : "F = ");
  std::string sum;
  for (std::size_t c = 0; c < first.columns.size(); ++c) {
    if (first.artificial_column[c]) {
      // An artificial variable's cost is shown as the letter M with its sign, not as a number. The
      // sign has no spaces at the start of the sum and is set between spaces later, to match the
      // ordinary terms.
      sum += std::string(sum.empty() ? (first.cost[c] < 0 ? "−" : "") : (first.cost[c] < 0 ? " − " : " + ")) +
             "M" + SubscriptName(first.columns[c]);
    } else {
      sum += TermText(first.cost[c], first.columns[c], sum.empty());
    }
  }
  html += (sum.empty() ? "0" : sum) + " → " + (first.maximum ? "max" : "min") + "</p>\n<ul class=\"rows\">\n";
  for (std::size_t i = 0; i < first.entry.size(); ++i) {
    std::string row;
    for (std::size_t c = 0; c < first.columns.size(); ++c)
      row += TermText(first.entry[i][c], first.columns[c], row.empty());
    // A row without any written term still gives an equation, "0 = " and its free term, so the
    // list keeps one line for each row of the table.
    html += "<li class=\"formula\">" + (row.empty() ? std::string("0") : row) + " = " +
            FractionText(first.free_term[i]) + "</li>\n";
  }
  html += "</ul>\n<p>Все переменные ≥ 0. Первый базис — переменные с единичными столбцами.</p>\n</section>\n";
  return html;
}

// Draws the pass as it stands at the time of the call, so marks, ratios and index row appear only
// once those fields are filled. The vectors must agree in length: one element per column for costs
// and deltas, one per row for the basis and free terms. `notes` is inserted as finished HTML.
std::string PassSection(const PageReport::Pass& pass) {
  const int columns = static_cast<int>(pass.columns.size());
  // When ratios exist, each row of the table gets one more cell, empty where there is no ratio to
  // show. A row added here must do the same, or its cells will not line up with the header.
  const bool ratios = !pass.ratio.empty();
  std::string html = "<section class=\"pass\" id=\"table-" + std::to_string(pass.number) + "\"><h3>Таблица " +
                     std::to_string(pass.number) + " <small>(итерация " + std::to_string(pass.iteration) +
                     ")</small></h3>\n<table class=\"simplex" + (columns > kWideTable ? " wide" : "") +
                     "\">\n<thead>\n";
  html += "<tr class=\"costs\"><th></th><th></th><th>cⱼ</th>";
  for (int j = 0; j < columns; ++j)
    html += "<th>" + CostText(pass.artificial_column[j], pass.cost[j]) + "</th>";
  if (ratios) html += "<th></th>";
  html += "</tr>\n<tr><th>C</th><th>Б</th><th>H</th>";
  for (int j = 0; j < columns; ++j) {
    // Key positions count from 1 and loop indices from 0. Comparing with j + 1 means that 0, the
    // value for no key column, matches nothing and needs no separate test.
    const bool key = pass.key_column == j + 1;
    html += std::string("<th") + (key ? " class=\"key-col\">" : ">") + Escaped(pass.columns[j]) +
            (key ? "<span class=\"mark\"> ↓</span>" : "") + "</th>";
  }
  if (ratios) html += "<th>θ</th>";
  html += "</tr>\n</thead>\n<tbody>\n";
  for (std::size_t i = 0; i < pass.entry.size(); ++i) {
    const bool key_row = pass.key_row == static_cast<int>(i) + 1;
    const std::string row_class = key_row ? "key-row" : "";
    html += "<tr class=\"row" + std::string(key_row ? " key-row" : "") + "\">";
    html += Cell(CostText(pass.artificial_basic[i], pass.basic_cost[i]), "c", "");
    html += Cell(Escaped(pass.basis[i]) + (key_row ? "<span class=\"mark\"> ←</span>" : ""), "b", "");
    AppendNumberCell(html, pass.free_term[i], "n h");
    for (int j = 0; j < columns; ++j) {
      const mpq_class& e = pass.entry[i][static_cast<std::size_t>(j)];
      const bool key_col = pass.key_column == j + 1;
      // The crossing of key row and key column is tested first, as it belongs to both. Elsewhere
      // in the key row the colour comes from the class on the row itself, so those cells need no
      // class of their own.
      if (key_col && key_row) {
        // The marks stand round the number, its decimal inside them.
        html += "<td class=\"n pivot\"><span class=\"mark\">[</span>" + Number(e) +
                "<span class=\"mark\">]</span></td>";
      } else {
        AppendNumberCell(html, e, key_col ? "n key-col" : "n");
      }
    }
    if (ratios) {
      // A missing ratio means the key column's element in this row is not positive, so the row
      // does not limit the step; it gets a dash instead of a number.
      const std::optional<mpq_class>& theta = pass.ratio[i];
      if (theta) {
        AppendNumberCell(html, *theta, "n theta");
      } else {
        html += Cell("—", "theta none", "");
      }
    }
    html += "</tr>\n";
  }
  if (pass.has_index) {
    html += "<tr class=\"index\">" + Cell("", "", "") + Cell("Δ", "b", "");
    // The objective's value stands under H, ahead of the deltas. It and the deltas are given as
    // one expression in M, combining the two separately stored parts.
    AppendBigMCell(html, pass.value_m, pass.value, "n");
    for (int j = 0; j < columns; ++j) {
      const auto k = static_cast<std::size_t>(j);
      AppendBigMCell(html, pass.delta_m[k], pass.delta[k], pass.key_column == j + 1 ? "n key-col" : "n");
    }
    if (ratios) html += Cell("", "", "");
    html += "</tr>\n";
    // Repeats the coefficients of M alone. It is nested in the index row's branch, so `has_m_row`
    // has no effect unless `has_index` is set as well.
    if (pass.has_m_row) {
      html += "<tr class=\"m-row\">" + Cell("", "", "") + Cell("M", "b", "");
      AppendNumberCell(html, pass.value_m, "n");
      for (int j = 0; j < columns; ++j) {
        AppendNumberCell(html, pass.delta_m[static_cast<std::size_t>(j)], "n");
      }
      if (ratios) html += Cell("", "", "");
      html += "</tr>\n";
    }
  }
  html += "</tbody>\n</table>\n" + pass.notes + "</section>\n";
  return html;
}

// Puts a choice already made into words; it does not choose. The key column must be at least 1,
// since 0 would wrap round to a huge index, and the deltas must be filled. For a maximum with
// deltas −5, −2, −2, the usual rule's wording points to the third column, while those of Dantzig
// and Bland point to the first.
std::string KeyColumnReason(const PageReport::Pass& pass, KeyRule rule) {
  const auto j = static_cast<std::size_t>(pass.key_column - 1);
  std::string why;
  switch (rule) {
    case KeyRule::kUsual:
      why = pass.maximum
                ? "для максимума из отрицательных оценок Δⱼ берётся ближайшая к нулю (при равных — "
                  "последний столбец); это правило программы"
                : "для минимума из положительных оценок Δⱼ берётся наибольшая (при равных — последний "
                  "столбец); это правило программы";
      break;
    case KeyRule::kDantzig:
      why = pass.maximum
                ? "по правилу Данцига для максимума из отрицательных оценок Δⱼ берётся наибольшая по "
                  "модулю (при равных — первый столбец)"
                : "по правилу Данцига для минимума из положительных оценок Δⱼ берётся наибольшая "
                  "(при равных — первый столбец)";
      break;
    case KeyRule::kBland:
      why = std::string("по правилу Бленда — первый по номеру столбец с ") +
            (pass.maximum ? "отрицательной" : "положительной") + " оценкой Δⱼ";
      break;
  }
  return "<p class=\"reason\">Ключевой столбец " + std::to_string(pass.key_column) + " (" +
         Escaped(pass.columns[j]) + "): " + why + ", здесь Δ = " + BigMText(pass.delta_m[j], pass.delta[j]) +
         ". Искусственные столбцы не вводятся.</p>\n";
}

// Needs a key row and key column of at least 1 and a filled ratio vector. The quotient is written
// from the free term and pivot, but its result is read from the stored ratio: 1/2 over 2/3 appears
// as "(1/2) / (2/3) = 3/4". Call it before the pivot step changes the table, as it names the
// variable that leaves the basis.
std::string KeyRowReason(const PageReport::Pass& pass, KeyRule rule) {
  const auto i = static_cast<std::size_t>(pass.key_row - 1);
  const auto j = static_cast<std::size_t>(pass.key_column - 1);
  const mpq_class& pivot = pass.entry[i][j];
  std::string html =
      "<p class=\"reason\">Ключевая строка " + std::to_string(pass.key_row) + " (" + Escaped(pass.basis[i]) +
      "): наименьшее отношение θ = H / " + Escaped(pass.columns[j]) +
      " среди строк с положительным элементом ключевого столбца, θ = " + Operand(pass.free_term[i]) + " / " +
      Operand(pivot) + " = " + (pass.ratio[i] ? FractionText(*pass.ratio[i]) : std::string("—"));
  if (rule == KeyRule::kBland) {
    html +=
        "; при равных θ по правилу Бленда берётся строка, базисная переменная которой стоит в столбце с "
        "меньшим номером";
  }
  return html + ". Ключевой (разрешающий) элемент " + FractionText(pivot) + " отмечен скобками; " +
         Escaped(pass.columns[j]) + " входит в базис вместо " + Escaped(pass.basis[i]) + ".</p>\n";
}

// Both texts are inserted unescaped, so they may hold markup, and the caller must escape any name
// in them.
std::string VerdictParagraph(std::string_view sentence, std::string_view explanation) {
  return "<div class=\"verdict\"><p>" + Verdict(sentence) + "</p><p class=\"plain\">" +
         std::string(explanation) + "</p></div>\n";
}

// Reads the typed variables' values from the basis. The result is indexed from 1 with element 0
// unused, and a variable outside the basis keeps the 0 it was created with. With two variables and
// a basis of X3 = 2, X1 = 5 the result is 0, 5, 0: X3 is past the typed range and is skipped.
std::vector<mpq_class> TypedValues(const ProblemState& state, int variables) {
  std::vector<mpq_class> x(static_cast<std::size_t>(variables) + 1);
  for (int i = 1; i <= state.NRows; ++i) {
    const std::string_view name = state.BasisName[i].view();
    if (name.size() < 2 || name[0] != 'X') continue;
    // std::stoi throws when no digits follow the X, so this relies on basis names that begin with
    // X continuing with a number.
    const int j = std::stoi(std::string(name.substr(1)));
    if (j >= 1 && j <= variables) x[static_cast<std::size_t>(j)] = state.B[i].exact();
  }
  return x;
}

// Solves yᵀ·B = c_B for the final basis, taking its columns from the first table, then converts y
// to the typed rows. Nothing is returned when there are no rows, the row count differs from the
// typed one, an artificial variable is basic, a basic variable has no column in the first table,
// or the matrix is singular.
std::optional<std::vector<mpq_class>> DualValues(const TypedProblem& problem, const ProblemState& state,
                                                 const PageReport::Pass& first) {
  const int m = state.NRows;
  // Each unknown belongs to one typed row, so a table with a different number of rows has no
  // matching set of dual values.
  if (m != problem.rows || m == 0) return std::nullopt;
  // a[k][r] = the first table's entry in row r of the column of row k's basic variable; the last column
  // holds c_B[k].
  std::vector<std::vector<mpq_class>> a(static_cast<std::size_t>(m),
                                        std::vector<mpq_class>(static_cast<std::size_t>(m) + 1));
  for (int k = 0; k < m; ++k) {
    if (HasArtificialBasic(state, k + 1)) return std::nullopt;
    const auto column =
        std::find(first.columns.begin(), first.columns.end(), std::string(state.BasisName[k + 1].view()));
    if (column == first.columns.end()) return std::nullopt;
    const auto c = static_cast<std::size_t>(column - first.columns.begin());
    for (int r = 0; r < m; ++r)
      a[static_cast<std::size_t>(k)][static_cast<std::size_t>(r)] =
          first.entry[static_cast<std::size_t>(r)][c];
    a[static_cast<std::size_t>(k)][static_cast<std::size_t>(m)] = state.CB[k + 1].exact();
  }
  // Gauss–Jordan elimination, exact.
  const auto size = static_cast<std::size_t>(m);
  for (std::size_t col = 0; col < size; ++col) {
    // Any nonzero pivot will do, since exact numbers have no rounding error for a larger one to
    // reduce. If the column has none left, the system has no unique solution.
    std::size_t pivot = col;
    while (pivot < size && a[pivot][col] == 0) ++pivot;
    if (pivot == size) return std::nullopt;
    std::swap(a[pivot], a[col]);
    // The pivot is copied because the loop's first division turns a[col][col] into 1, and a
    // reference would then leave the rest of the row undivided. The multiplier `f` below is copied
    // for the same reason.
    const mpq_class p = a[col][col];
    for (std::size_t c = col; c <= size; ++c) a[col][c] /= p;
    for (std::size_t r = 0; r < size; ++r) {
      if (r == col || a[r][col] == 0) continue;
      const mpq_class f = a[r][col];
      for (std::size_t c = col; c <= size; ++c) a[r][c] -= f * a[col][c];
    }
  }
  std::vector<mpq_class> y(size + 1);
  for (std::size_t r = 0; r < size; ++r) {
    // The first table's row r is factor × the typed row; its right-hand side likewise.
    const TypedRow& typed = problem.row[r + 1];
    // Here the factor keeps the sign of a turned row, unlike in RowSentences, because turning also
    // reverses the dual value. If a typed free term of 3/2 became 3, the factor is 2: one typed
    // unit is two units in the table, so the table's dual value is doubled.
    mpq_class factor = 0;
    if (typed.free_term.Sign() != 0) factor = first.free_term[r] / typed.free_term.exact();
    for (int j = 1; j <= problem.variables && factor == 0; ++j) {
      if (typed.coefficients[static_cast<std::size_t>(j)].Sign() != 0)
        factor = first.entry[r][static_cast<std::size_t>(j - 1)] /
                 typed.coefficients[static_cast<std::size_t>(j)].exact();
    }
    if (factor == 0) factor = 1;  // a row of zeros: any factor, its dual value is that of the first table
    y[r + 1] = a[r][size] * factor * (state.OrigKind == 1 ? -1 : 1);
  }
  return y;
}

// Checks the result against the typed problem instead of the tables: each row and the objective
// are calculated again from the typed coefficients and `x`, which is indexed from 1. A mismatch is
// shown on the page with a cross and does not stop the output.
std::string AnswerSection(const TypedProblem& problem, const ProblemState& state,
                          const PageReport::Pass& first, const std::vector<mpq_class>& x) {
  const int n = problem.variables;
  mpq_class f;
  for (int j = 1; j <= n; ++j)
    f += problem.objective[static_cast<std::size_t>(j)].exact() * x[static_cast<std::size_t>(j)];
  const mpq_class reported = TypedObjective(state).exact();
  std::string html = "<section class=\"answer\"><h2>Ответ</h2>\n";
  if (state.NonInteger == 0.0) html += "<p>" + Verdict("Данное решение является целочисленым.") + "</p>\n";
  html += "<p class=\"formula\">" + std::string(problem.maximum ? "Fmax" : "Fmin") +
          " = <span class=\"value\">" + Number(reported) + "</span></p>\n<p class=\"formula variables\">";
  for (int j = 1; j <= n; ++j) {
    html += std::string(j > 1 ? ", " : "") + "<span class=\"variable\" data-name=\"X" + std::to_string(j) +
            "\">" + SubscriptName(TypedName(j)) + " = " + Number(x[static_cast<std::size_t>(j)]) + "</span>";
  }
  html += "</p>\n<p>Значения остальных (дополнительных) переменных — остатки строк ниже.</p>\n";
  html += "<h3>Проверка подстановкой</h3>\n<ul class=\"check rows\">\n";
  for (int i = 1; i <= problem.rows; ++i) {
    const TypedRow& row = problem.row[static_cast<std::size_t>(i)];
    const mpq_class left = Dot(row, x, n);
    const mpq_class right = row.free_term.exact();
    const bool holds = Holds(row.sign, left, right);
    // The difference is taken in the direction that makes it non-negative when the row holds. For
    // 2·X1 + X2 ≤ 10 at (3, 2) the left side is 8 and the remainder 2, so the row is inactive; a
    // remainder of exactly 0 marks it active.
    const mpq_class slack = row.sign == RelationSign::kGreaterEqual ? left - right : right - left;
    html += "<li class=\"formula check-line\">(" + std::to_string(i) + ") " +
            Substituted(row.coefficients, x, n) + " = " + FractionText(left) + " " + SignSymbol(row.sign) +
            " " + TypedNumberText(right) + " " +
            (holds ? "<span class=\"ok\">✓</span>" : "<span class=\"fail\">✗</span>") + " — остаток " +
            FractionText(slack) +
            (slack == 0 ? ", строка активна (выполняется как равенство)" : ", строка не активна") + "</li>\n";
  }
  // `f` comes from the substitution and `reported` from the solver's state; when they differ, both
  // are printed so the reader sees by how much.
  html += "<li class=\"formula check-line objective-check\">F = " + Substituted(problem.objective, x, n) +
          " = " + FractionText(f) + " " +
          (f == reported ? "<span class=\"ok\">✓</span>"
                         : "<span class=\"fail\">✗ ≠ " + FractionText(reported) + "</span>") +
          "</li>\n</ul>\n";
  // Dual values are left out for an integer problem, even when its answer needed no cuts.
  if (!problem.integer) {
    const std::optional<std::vector<mpq_class>> y = DualValues(problem, state, first);
    if (y) {
      html +=
          "<h3>Двойственные оценки</h3>\n<table class=\"answer duals\"><tr><th>строка</th><th>yᵢ</th></tr>\n";
      for (int i = 1; i <= problem.rows; ++i) {
        html += "<tr><td>" + std::to_string(i) + "</td>";
        AppendNumberCell(html, (*y)[static_cast<std::size_t>(i)], "n dual");
        html += "</tr>\n";
      }
      html +=
          "</table>\n<p>Двойственная оценка (теневая цена) строки — на сколько изменится оптимальное "
          "значение "
          "F, если её свободный член увеличить на единицу (пока оптимальный базис остаётся тем же). Строка с "
          "ненулевой оценкой активна; у неактивной строки оценка 0. Оценки получены точно из последнего "
          "базиса: yᵀ = c_Бᵀ·Б⁻¹ по столбцам первой таблицы.</p>\n";
    } else {
      html +=
          "<p>Двойственные оценки не приводятся: в последнем базисе осталась искусственная переменная.</p>\n";
    }
  }
  return html + "</section>\n";
}
