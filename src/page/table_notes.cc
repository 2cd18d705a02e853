// The notes under every table that a student checks by hand: the basic solution and F, the candidate
// columns with their Δ, the index row worked out term by term, and one entry of the next table by the
// rectangle rule.

#include <algorithm>
#include <optional>

#include "page/html_text.h"
#include "page/page_markup.h"
#include "page/page_parts.h"

namespace {

// What stands under H: F, or −F where a maximum is solved as the minimum of −F.
std::string ObjectiveName(const PageReport::Pass& pass) {
  return pass.negated ? "−F" : "F";
}

}  // namespace

std::string BasicSolutionText(const PageReport::Pass& pass) {
  std::string values;
  std::vector<std::string> at_zero;
  for (std::size_t c = 0; c < pass.columns.size(); ++c) {
    mpq_class value = 0;
    for (std::size_t i = 0; i < pass.basis.size(); ++i) {
      if (pass.basis[i] != pass.columns[c]) continue;
      value = pass.free_term[i];
      if (value == 0) at_zero.push_back(SubscriptName(pass.basis[i]));
    }
    values +=
        std::string(values.empty() ? "" : ", ") + SubscriptName(pass.columns[c]) + " = " + Number(value);
  }
  std::string html = "<p class=\"basic-solution\">Базисное решение: <span class=\"formula\">" + values +
                     "</span>; " + ObjectiveName(pass) + " = " + "<span class=\"formula\">" +
                     NumberBigM(pass.value_m, pass.value) + "</span>.";
  if (!at_zero.empty()) {
    std::string names;
    for (const std::string& name : at_zero) names += (names.empty() ? "" : ", ") + name;
    html += " <span class=\"degenerate\">Базис вырожден: базисная переменная " + names +
            " равна 0. Следующий шаг может не изменить F (θ = 0).</span>";
  }
  return html + "</p>\n";
}

std::string CandidatesText(const PageReport::Pass& pass) {
  const std::vector<int> candidates = CandidateColumns(pass);
  if (candidates.empty()) return "";
  std::string list;
  for (const int c : candidates) {
    const auto k = static_cast<std::size_t>(c - 1);
    list += std::string(list.empty() ? "" : ", ") + SubscriptName(pass.columns[k]) +
            " (Δ = " + NumberBigM(pass.delta_m[k], pass.delta[k]) + ")";
  }
  return "<p class=\"candidates\">Столбцы-кандидаты (оценка " +
         std::string(pass.maximum ? "отрицательна" : "положительна") + "): " + list + ".</p>\n";
}

// What each part of a table is, said once, under the first.
std::string Legend(const PageReport::Pass& pass) {
  return std::string(
             "<p class=\"legend\">Как читать таблицу: C — цена базисной переменной строки в F, Б — базисная "
             "переменная строки, H — свободные члены (значения базисных переменных), cⱼ — цена столбца j в "
             "F; θ = H / элемент ключевого столбца — отношение, по наименьшему из которых выбирается "
             "ключевая строка; Δ — индексная строка, оценки столбцов (под H — значение ") +
         ObjectiveName(pass) + ")" +
         (pass.has_m_row ? "; строка M — части оценок при M, которые сравниваются первыми (в строке Δ — "
                           "части без M)."
                         : ".") +
         " Ключевой столбец отмечен ↓, ключевая строка ←, ключевой элемент — скобками.</p>\n";
}

// Δⱼ = Σ c_Б·aᵢⱼ − cⱼ with every term, for the first table; the M part apart wherever M is in play.
std::string IndexRowWorked(const PageReport::Pass& pass) {
  std::string html =
      Legend(pass) +
      "<div class=\"index-worked\"><p>Индексная строка: <span class=\"formula\">Δⱼ = Σ c<sub>Б</sub>·aᵢⱼ − "
      "cⱼ</span> (сумма по строкам: цена базисной переменной строки на элемент столбца), а под H — "
      "значение " +
      ObjectiveName(pass) + " = Σ c<sub>Б</sub>·Hᵢ. В первой таблице:</p>\n<ul class=\"rows\">\n";
  auto cost_text = [&](bool artificial, const mpq_class& cost) {
    return artificial ? std::string(cost < 0 ? "(−M)" : "M") : Operand(cost);
  };
  for (std::size_t j = 0; j < pass.columns.size(); ++j) {
    std::string terms;
    for (std::size_t i = 0; i < pass.basis.size(); ++i) {
      terms += std::string(terms.empty() ? "" : " + ") +
               cost_text(pass.artificial_basic[i], pass.basic_cost[i]) + "·" + Operand(pass.entry[i][j]);
    }
    html += "<li class=\"formula\">Δ<sub>" + std::to_string(j + 1) + "</sub> (" +
            SubscriptName(pass.columns[j]) + ") = " + terms + " − " +
            cost_text(pass.artificial_column[j], pass.cost[j]) + " = " +
            NumberBigM(pass.delta_m[j], pass.delta[j]) + "</li>\n";
  }
  html += "</ul>\n";
  if (pass.has_m_row) {
    html += std::string(
                "<p>Оценка вида a + b·M сравнивается сначала по части при M (M больше любого числа): "
                "например, ") +
            NumberBigM(mpq_class(-3, 4), mpq_class(5, 4)) +
            " отрицательна, какой бы ни была первая часть — решает часть при M; обычная часть "
            "решает, только когда части при M равны.</p>\n";
  }
  return html + "</div>\n";
}

// One entry of the next table worked by the rectangle rule, with r and s named: in the first other row with
// a non-zero entry of the key column, the first column whose key-row entry is not 0 and whose variable is
// not basic (a basic one's unit column stays as it is); its free term where there is no such column.
std::string RectangleText(const PageReport::Pass& pass) {
  const auto r = static_cast<std::size_t>(pass.key_row - 1);
  const auto s = static_cast<std::size_t>(pass.key_column - 1);
  const mpq_class& pivot = pass.entry[r][s];
  for (std::size_t i = 0; i < pass.entry.size(); ++i) {
    if (i == r || pass.entry[i][s] == 0) continue;
    std::optional<std::size_t> column;
    for (std::size_t j = 0; j < pass.columns.size() && !column; ++j) {
      const bool basic = std::find(pass.basis.begin(), pass.basis.end(), pass.columns[j]) != pass.basis.end();
      if (j != s && pass.entry[r][j] != 0 && !basic) column = j;
    }
    const mpq_class& a = pass.entry[i][s];
    const mpq_class& old = column ? pass.entry[i][*column] : pass.free_term[i];
    const mpq_class& c = column ? pass.entry[r][*column] : pass.free_term[r];
    return "<p class=\"rectangle\">Правило прямоугольника (пересчёт элемента вне ключевой строки r и "
           "ключевого столбца s): новое aᵢⱼ = aᵢⱼ − aᵢₛ·aᵣⱼ / aᵣₛ, где aᵢₛ — элемент ключевого столбца в "
           "строке "
           "i, aᵣⱼ — элемент ключевой строки в столбце j, aᵣₛ — ключевой элемент; для H — Hᵢ − aᵢₛ·Hᵣ / aᵣₛ. "
           "Здесь r = " +
           std::to_string(r + 1) + ", s — столбец " + SubscriptName(pass.columns[s]) + "; для строки " +
           std::to_string(i + 1) + ", " +
           (column ? "столбца " + SubscriptName(pass.columns[*column]) : std::string("H")) +
           ": <span class=\"formula\">" + Number(old) + " − " + Operand(a) + "·" + Operand(c) + " / " +
           Operand(pivot) + " = " + Number(old - a * c / pivot) +
           "</span>. Ключевая строка делится на ключевой элемент, в остальных строках ключевой столбец "
           "обнуляется.</p>\n";
  }
  return "<p class=\"rectangle\">Ключевая строка делится на ключевой элемент; других ненулевых элементов в "
         "ключевом столбце нет, остальные строки не меняются.</p>\n";
}
