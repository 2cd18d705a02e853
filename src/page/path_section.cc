// The path of branch and bound from node 1 to its answer: the only nodes whose tables the page shows, each
// the parent's optimal table with one bound row more, solved on; every other node is a row of the tree
// table, its tables in the listing.

#include <algorithm>

#include "page/page_budget.h"
#include "page/page_parts.h"
#include "page/page_sections.h"

namespace {

// The nodes from node 1 to the record, or to the node solved last where there is none.
std::vector<int> PathTo(const SearchTree& tree) {
  std::vector<int> path;
  if (tree.nodes.empty()) return path;
  for (int n = tree.best != 0 ? tree.best : tree.nodes.back().number; n != 0; n = tree.node(n).parent)
    path.push_back(n);
  std::reverse(path.begin(), path.end());
  return path;
}

std::string NodeTable(const ProblemState& state, const SearchNode& node, int number) {
  PagePass pass = TakePass(state, number);
  FillIndexRow(state, pass);
  if (node.status != NodeStatus::kInfeasible) pass.notes += OptimumNote(state);
  return PassSection(pass);
}

}  // namespace

std::string PathSection(const SearchTree& tree, const NodeTables& kept, std::size_t page_size, int& tables) {
  const std::vector<int> path = PathTo(tree);
  if (path.size() < 2) return "";
  std::string html =
      "<section class=\"search-path\"><h2>Путь к ответу</h2>\n<p>Узлы от узла 1 до " +
      std::string(tree.best != 0 ? "рекорда" : "последнего решённого узла") +
      ", каждый с граничной строкой, последней таблицей и тем, чем он закончился; остальные узлы — строки "
      "таблицы дерева, их таблицы есть в отчёте.</p>\n";
  for (std::size_t k = 1; k < path.size(); ++k) {
    const SearchNode& node = tree.node(path[k]);
    html += NodeOpening(node);
    const ProblemState* table = kept.Of(node.number);
    if (table != nullptr && PageBudget::ShowsPathTable(page_size + html.size()))
      html += NodeTable(*table, node, ++tables);
    html += node.status == NodeStatus::kBranched ? BranchingParagraph(node) : NodeEndParagraph(node);
    html += "</details>\n";
  }
  return html + "</section>\n";
}
