// The sentences under a table that say why its key column and key row were chosen, with the ties and the
// rule that settles them.

#include "page/html_text.h"
#include "page/page_markup.h"
#include "page/page_parts.h"

namespace {

// "1, 3 и 4" of numbers from 1.
std::string Listed(const std::vector<int>& numbers) {
  // The separator goes before each number but the first, " и " before the last: 1, 3, 4 give "1, 3
  // и 4", two numbers only " и ", and an empty list an empty text.
  std::string text;
  for (std::size_t k = 0; k < numbers.size(); ++k) {
    if (k > 0) text += k + 1 == numbers.size() ? " и " : ", ";
    text += std::to_string(numbers[k]);
  }
  return text;
}

bool HasArtificialColumn(const PageReport::Pass& pass) {
  for (const bool artificial : pass.artificial_column) {
    if (artificial) return true;
  }
  return false;
}

}  // namespace

// The numbers come out ascending and from 1, while the pass's vectors are indexed from 0. A column
// whose deciding part is 0 is no candidate for either direction.
std::vector<int> CandidateColumns(const PageReport::Pass& pass) {
  std::vector<int> candidates;
  for (std::size_t j = 0; j < pass.delta.size(); ++j) {
    // Skipped whatever its index value, so that it is never listed in a tie either.
    if (pass.artificial_column[j]) continue;
    // The M part counts first; the plain number only where it is 0.
    const int sign = pass.delta_m[j] != 0 ? sgn(pass.delta_m[j]) : sgn(pass.delta[j]);
    if (pass.maximum ? sign < 0 : sign > 0) candidates.push_back(static_cast<int>(j) + 1);
  }
  return candidates;
}

// The choice is read from the pass, not made again: `rule` selects only the wording, so it must be
// the rule the pass was solved by. key_column counts from 1 and must be set, since it indexes the
// columns less one.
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
      // The std::string is needed here, as two character pointers cannot be added.
      why = std::string("по правилу Бленда — первый по номеру столбец с ") +
            (pass.maximum ? "отрицательной" : "положительной") + " оценкой Δⱼ";
      break;
  }
  std::string html = "<p class=\"reason key-column\">Ключевой столбец " + std::to_string(pass.key_column) +
                     " (" + SubscriptName(pass.columns[j]) + "): " + why +
                     ", здесь Δ = " + NumberBigM(pass.delta_m[j], pass.delta[j]) + ".";
  // With Δ = 5 − 2M the M part is shown alone by passing 0 for the plain number, and 5 is named as
  // the part left out of the comparison.
  if (pass.delta_m[j] != 0) {
    html += " Решает часть при M: " + NumberBigM(pass.delta_m[j], 0) + " (M больше любого числа, так что " +
            Number(pass.delta[j]) + " без M в сравнении не участвует, пока части при M не равны).";
  }
  if (HasArtificialColumn(pass)) {
    html +=
        " Искусственные столбцы не вводятся: искусственная переменная, выйдя из базиса, в него не "
        "возвращается.";
  }
  std::vector<int> tied;
  // Both parts must agree exactly, which rationals allow without a tolerance. The key column
  // matches itself, so a tie needs a second entry.
  for (const int c : CandidateColumns(pass)) {
    const auto k = static_cast<std::size_t>(c - 1);
    if (pass.delta[k] == pass.delta[j] && pass.delta_m[k] == pass.delta_m[j]) tied.push_back(c);
  }
  // Bland's rule goes by column number alone, so equal index values settle nothing there.
  if (rule != KeyRule::kBland && tied.size() > 1) {
    html += " <span class=\"tie column-tie\">Ничья в ключевом столбце: равные оценки у столбцов " +
            Listed(tied) + "; правило берёт " + (rule == KeyRule::kUsual ? "последний" : "первый") +
            " из них, столбец " + std::to_string(pass.key_column) + ".</span>";
  }
  html += "</p>\n";
  // Told under table 1 only, so that it is not repeated with every key column.
  if (pass.number == 1 && rule == KeyRule::kUsual) {
    html +=
        "<p class=\"reason rule-note\">В учебниках обычно берут оценку, наибольшую по модулю (правило "
        "Данцига; в программе — <code>--rule dantzig</code>). Здесь действует правило программы, поэтому "
        "ключевые столбцы и таблицы могут отличаться от книжных, а ответ — тот же.</p>\n";
  }
  return html;
}

// Like the column's sentence, this explains a row already chosen; key_row and key_column must both
// be set.
std::string KeyRowReason(const PageReport::Pass& pass, KeyRule rule) {
  const auto i = static_cast<std::size_t>(pass.key_row - 1);
  const auto j = static_cast<std::size_t>(pass.key_column - 1);
  const mpq_class& pivot = pass.entry[i][j];
  // Operand keeps the quotient unambiguous: a free term 3 over a pivot 1/2 reads "3 / (1/2)", with
  // θ = 6.
  std::string html =
      "<p class=\"reason key-row\">Ключевая строка " + std::to_string(pass.key_row) + " (" +
      SubscriptName(pass.basis[i]) +
      "): наименьшее отношение θ = H / a(i, ключевой столбец) среди строк с положительным элементом "
      "ключевого столбца " +
      SubscriptName(pass.columns[j]) + ", θ = " + Operand(pass.free_term[i]) + " / " + Operand(pivot) +
      " = " + (pass.ratio[i] ? Number(*pass.ratio[i]) : std::string("—")) + ".";
  std::vector<int> tied;
  // A row without a ratio is passed over. If the key row itself has none, the list stays empty and
  // its ratio is not read below.
  for (std::size_t r = 0; r < pass.ratio.size(); ++r) {
    if (pass.ratio[r] && pass.ratio[i] && *pass.ratio[r] == *pass.ratio[i])
      tied.push_back(static_cast<int>(r) + 1);
  }
  if (tied.size() > 1) {
    html += " <span class=\"tie theta-tie\">Ничья по θ: строки " + Listed(tied) +
            " дают одно и то же θ = " + Number(*pass.ratio[i]) + ". ";
    // By the second wording, positive entries in three rows with θ 2, 5, 2 give row 3, but θ 2, 2,
    // 5 give row 1.
    html += rule == KeyRule::kBland
                ? "По правилу Бленда берётся строка, базисная переменная которой стоит в столбце с меньшим "
                  "номером."
                : "Программа берёт последнюю строку с положительным элементом ключевого столбца, если её θ "
                  "наименьшее, иначе первую из строк с наименьшим θ.";
    // A tied row loses its entry times θ from its free term: 6 with entry 3 and θ = 2 leaves 6 −
    // 3·2 = 0.
    html +=
        " В следующей таблице остальные из этих строк получат базисную переменную, равную 0: базис станет "
        "вырожденным.</span>";
  }
  return html + " Ключевой (разрешающий) элемент " + Number(pivot) + " отмечен скобками; " +
         SubscriptName(pass.columns[j]) + " входит в базис вместо " + SubscriptName(pass.basis[i]) +
         ".</p>\n";
}
