// The section of a cutting row: its source row, the fractional parts, the cut in the table's variables and,
// where it can be written so, in the typed variables.

#include <algorithm>

#include "page/html_text.h"
#include "page/page_markup.h"
#include "page/page_parts.h"

namespace {

mpq_class Exact(const Real& value) {
  return value.exact();
}

// A variable of the tables in the typed variables: Xj itself, or a slack variable from its row.
std::optional<PageReport::TypedForm> FormOf(const std::string& name, int typed, const TypedForms& forms) {
  if (name.size() >= 2 && name[0] == 'X') {
    const int j = std::stoi(name.substr(1));
    if (j >= 1 && j <= typed) {
      PageReport::TypedForm form(static_cast<std::size_t>(typed) + 1);
      form[static_cast<std::size_t>(j)] = 1;
      return form;
    }
  }
  for (const auto& [known, form] : forms) {
    if (known == name) return form;
  }
  return std::nullopt;
}

// The cut constant + Σ a_j·Xj ≥ 0 as Σ (−a_j)·Xj ≤ constant, the way a row of the problem is written,
// in its least whole coefficients: divided by their greatest common divisor (X₁ + X₂ ≤ 9/4, not
// 4X₁ + 4X₂ ≤ 9), fractions made whole first.
std::string TypedCutText(const PageReport::TypedForm& cut, int typed) {
  mpz_class denominators = 1, divisor = 0;
  for (int j = 1; j <= typed; ++j) {
    const mpq_class& a = cut[static_cast<std::size_t>(j)];
    mpz_lcm(denominators.get_mpz_t(), denominators.get_mpz_t(), a.get_den_mpz_t());
  }
  for (int j = 1; j <= typed; ++j) {
    const mpq_class whole = cut[static_cast<std::size_t>(j)] * denominators;
    mpz_gcd(divisor.get_mpz_t(), divisor.get_mpz_t(), whole.get_num_mpz_t());
  }
  const mpq_class factor = divisor == 0 ? mpq_class(1) : mpq_class(denominators, divisor);
  std::string sum;
  for (int j = 1; j <= typed; ++j)
    sum += NumberTerm(-cut[static_cast<std::size_t>(j)] * factor, TypedName(j), sum.empty());
  if (sum.empty()) sum = "0";
  return sum + " ≤ " + Number(cut[0] * factor);
}

}  // namespace

// The cut is told after its row and columns are in the next table: row NRows, with its slack and
// artificial columns last; the source row KeyRow is still in the current table.
CutPart CutSection(const ProblemState& state, int typed, const TypedForms& forms, int number) {
  const int s = state.KeyRow;
  const int n = state.NRows;
  const int columns = state.NCols - 2;
  const std::string slack(state.ColName[state.NCols - 1].view());
  const std::string artificial(state.ColName[state.NCols].view());
  const std::string source = Number(Exact(state.B[s]));
  const std::string fraction = Number(Exact(state.BNext[n]));
  std::string html = "<section class=\"cut\" id=\"cut-" + std::to_string(number) + "\"><h3>Отсечение " +
                     std::to_string(number) +
                     "</h3>\n<p>Оптимум не целочисленный. Источник отсечения — строка " + std::to_string(s) +
                     " (базисная переменная " + SubscriptName(state.BasisName[s].view()) + " = " + source +
                     "): у её свободного члена наибольшая дробная часть {" + source + "} = " + fraction +
                     " (при равных берётся последняя строка).</p>\n";
  std::vector<std::size_t> widths = {TextWidth("дробные части"), TextWidth(FractionText(Exact(state.B[s])))};
  for (int j = 1; j <= columns; ++j) {
    widths.push_back(
        std::max({TextWidth(state.ColName[j].view()), TextWidth(FractionText(Exact(state.Tab[s][j]))),
                  TextWidth(FractionText(Exact(state.TabNext[n][j])))}));
  }
  html += std::string("<div class=\"scroll\"><table class=\"fractions") + WideClasses(widths) +
          "\"><tr><th></th><th>H</th>";
  for (int j = 1; j <= columns; ++j) html += "<th>" + SubscriptName(state.ColName[j].view()) + "</th>";
  html += "</tr>\n<tr><th>строка " + std::to_string(s) + "</th>";
  AppendNumberCell(html, Exact(state.B[s]), "n");
  for (int j = 1; j <= columns; ++j) AppendNumberCell(html, Exact(state.Tab[s][j]), "n");
  html += "</tr>\n<tr><th>дробные части</th>";
  AppendNumberCell(html, Exact(state.BNext[n]), "n");
  for (int j = 1; j <= columns; ++j) AppendNumberCell(html, Exact(state.TabNext[n][j]), "n");
  html += "</tr></table></div>\n";
  // Σ {a_sj}·v_j >= {b_s}: every integer point satisfies it, the fractional optimum does not.
  std::string sum;
  std::optional<PageReport::TypedForm> in_typed = PageReport::TypedForm(static_cast<std::size_t>(typed) + 1);
  (*in_typed)[0] = -Exact(state.BNext[n]);
  for (int j = 1; j <= columns; ++j) {
    const mpq_class f = Exact(state.TabNext[n][j]);
    if (f == 0) continue;
    sum += NumberTerm(f, state.ColName[j].view(), sum.empty());
    const std::optional<PageReport::TypedForm> form =
        FormOf(std::string(state.ColName[j].view()), typed, forms);
    if (!form || !in_typed) {
      in_typed.reset();
      continue;
    }
    for (std::size_t k = 0; k < in_typed->size(); ++k) (*in_typed)[k] += f * (*form)[k];
  }
  if (sum.empty()) sum = "0";
  html += "<p>Отсечение: <span class=\"formula\">" + sum + " ≥ " + fraction +
          "</span>. Ему удовлетворяет каждая целочисленная точка, а текущий оптимум — нет (там все "
          "небазисные переменные равны 0). В таблицу оно входит строкой <span class=\"formula\">" +
          sum + " − " + SubscriptName(slack) + " + " + SubscriptName(artificial) + " = " + fraction +
          "</span> с дополнительной переменной " + SubscriptName(slack) + " и искусственной " +
          SubscriptName(artificial) + ".</p>\n";
  if (in_typed) {
    html +=
        "<p>В исходных переменных (дополнительные переменные выражены из их строк): <span "
        "class=\"formula typed-cut\">" +
        TypedCutText(*in_typed, typed) + "</span>.</p>\n";
  } else {
    html +=
        "<p>В исходных переменных X это отсечение не записывается: в нём есть искусственная "
        "переменная.</p>\n";
  }
  return {html + "</section>\n", in_typed};
}
