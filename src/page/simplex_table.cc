// One simplex table of the page: costs, basis, free terms, the entries, the θ column, the index row Δ and
// its M row, with the key column, key row and pivot marked.

#include <algorithm>

#include "page/html_text.h"
#include "page/page_markup.h"
#include "page/page_parts.h"

namespace {

// The characters each column of the table needs: C, Б, H, the columns, θ.
std::vector<std::size_t> ColumnWidths(const PageReport::Pass& pass) {
  const std::size_t columns = pass.columns.size();
  std::vector<std::size_t> widths(columns + 4, 1);
  auto fit_width = [&widths](std::size_t column, std::size_t width) {
    widths[column] = std::max(widths[column], width);
  };
  auto fit = [&fit_width](std::size_t column, std::string_view text) { fit_width(column, TextWidth(text)); };
  for (std::size_t i = 0; i < pass.entry.size(); ++i) {
    fit(0, CostText(pass.artificial_basic[i], pass.basic_cost[i]));
    fit(1, pass.basis[i] + " ←");
    fit_width(2, FractionWidth(pass.free_term[i]));
    // An entry with the room of its brackets.
    for (std::size_t j = 0; j < columns; ++j) fit_width(3 + j, FractionWidth(pass.entry[i][j]) + 2);
    if (!pass.ratio.empty() && pass.ratio[i]) fit_width(3 + columns, FractionWidth(*pass.ratio[i]));
  }
  // With an M row the index row holds the parts without M, each row one number.
  const auto fit_index = [&](std::size_t column, const mpq_class& m, const mpq_class& v) {
    if (pass.has_m_row) {
      fit_width(column, std::max(FractionWidth(m), FractionWidth(v)));
    } else {
      fit(column, BigMText(m, v));
    }
  };
  for (std::size_t j = 0; j < columns; ++j) {
    fit(3 + j, pass.columns[j] + " ↓");
    if (pass.has_index) fit_index(3 + j, pass.delta_m[j], pass.delta[j]);
  }
  if (pass.has_index) fit_index(2, pass.value_m, pass.value);
  if (pass.ratio.empty()) widths.pop_back();
  return widths;
}

}  // namespace

std::string PassSection(const PageReport::Pass& pass) {
  const int columns = static_cast<int>(pass.columns.size());
  const bool ratios = !pass.ratio.empty();
  const std::string wide_classes = WideClasses(ColumnWidths(pass));
  const bool wide = wide_classes.find("landscape") != std::string::npos;
  // The table folds away under its heading; it is open, so that the page prints whole.
  std::string html =
      "<section class=\"pass" + std::string(wide ? " wide-pass" : "") + "\" id=\"table-" +
      std::to_string(pass.number) + "\"><details open><summary><h3>Таблица " + std::to_string(pass.number) +
      "</h3></summary>\n<div class=\"scroll\"><table class=\"simplex" + wide_classes + "\">\n<thead>\n";
  // Room for the whole section at once: a cell takes some 60 characters.
  html.reserve(html.size() + (pass.entry.size() + 4) * (pass.columns.size() + 4) * 64 + pass.notes.size());
  html += "<tr class=\"costs\"><th></th><th></th><th>cⱼ</th>";
  for (int j = 0; j < columns; ++j)
    html += "<th>" + CostMarkup(pass.artificial_column[j], pass.cost[j]) + "</th>";
  if (ratios) html += "<th></th>";
  html += "</tr>\n<tr><th>C</th><th>Б</th><th>H</th>";
  for (int j = 0; j < columns; ++j) {
    const bool key = pass.key_column == j + 1;
    html += std::string("<th") + (key ? " class=\"key-col\">" : ">") + SubscriptName(pass.columns[j]) +
            (key ? "<span class=\"mark\"> ↓</span>" : "") + "</th>";
  }
  if (ratios) html += "<th>θ</th>";
  html += "</tr>\n</thead>\n<tbody>\n";
  for (std::size_t i = 0; i < pass.entry.size(); ++i) {
    const bool key_row = pass.key_row == static_cast<int>(i) + 1;
    html += "<tr class=\"row" + std::string(key_row ? " key-row" : "") + "\">";
    html += Cell(CostMarkup(pass.artificial_basic[i], pass.basic_cost[i]), "c", "");
    html += Cell(SubscriptName(pass.basis[i]) + (key_row ? "<span class=\"mark\"> ←</span>" : ""), "b", "");
    AppendNumberCell(html, pass.free_term[i], "n h");
    for (int j = 0; j < columns; ++j) {
      const mpq_class& e = pass.entry[i][static_cast<std::size_t>(j)];
      const bool key_col = pass.key_column == j + 1;
      if (key_col && key_row) {
        // The marks stand round the number, its decimal inside them.
        html += "<td class=\"n pivot\"><span class=\"mark\">[</span>" + Number(e) +
                "<span class=\"mark\">]</span></td>";
      } else {
        AppendNumberCell(html, e, key_col ? "n key-col" : "n");
      }
    }
    if (ratios) {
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
    // The index row holds the parts without M where the M row below holds those with it, as a textbook
    // writes them.
    const mpq_class none;
    html += "<tr class=\"index\">" + Cell("", "", "") + Cell("Δ", "b", "");
    AppendBigMCell(html, pass.has_m_row ? none : pass.value_m, pass.value, "n");
    for (int j = 0; j < columns; ++j) {
      const auto k = static_cast<std::size_t>(j);
      AppendBigMCell(html, pass.has_m_row ? none : pass.delta_m[k], pass.delta[k],
                     pass.key_column == j + 1 ? "n key-col" : "n");
    }
    if (ratios) html += Cell("", "", "");
    html += "</tr>\n";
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
  html += "</tbody>\n</table></div></details>\n";
  html += pass.notes;
  html += "</section>\n";
  return html;
}
