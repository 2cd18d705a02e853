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

// The rest of the path from node `from` on, past the page's budget.
std::string PathSummarisedParagraph(int from, int to) {
  return "<p class=\"path-summarised\">Страница достигла " + std::to_string(PageBudget::kPath >> 20) +
         " МБ: узлы пути начиная с узла " + std::to_string(from) + " (до узла " + std::to_string(to) +
         ") — только строки таблицы дерева выше, их таблицы есть в отчёте.</p>\n";
}

}  // namespace

PathPart PathSection(const SearchTree& tree, const NodeTables& kept, std::size_t page_size, int& tables) {
  const std::vector<int> path = PathTo(tree);
  if (path.size() < 2) return {};
  PathPart part;
  std::string& html = part.html;
  html = "<section class=\"search-path\"><h2>Путь к ответу</h2>\n<p>Узлы от узла 1 до " +
         std::string(tree.best != 0 ? "рекорда" : "последнего решённого узла") +
         ", каждый с граничной строкой, последней таблицей и тем, чем он закончился; остальные узлы — строки "
         "таблицы дерева, их таблицы есть в отчёте.</p>\n";
  for (std::size_t k = 1; k < path.size(); ++k) {
    const SearchNode& node = tree.node(path[k]);
    std::string shown = NodeOpening(node);
    shown += kept.NotesOf(node.number);
    const ProblemState* table = kept.Of(node.number);
    if (table != nullptr) shown += NodeTable(*table, node, tables + 1);
    shown += node.status == NodeStatus::kBranched ? BranchingParagraph(node) : NodeEndParagraph(node);
    shown += "</details>\n";
    if (!PageBudget::ShowsPathNode(page_size + html.size() + shown.size())) {
      html += PathSummarisedParagraph(node.number, path.back());
      break;
    }
    html += shown;
    part.shown.emplace_back(node.number, table != nullptr ? ++tables : 0);
  }
  html += "</section>\n";
  return part;
}
