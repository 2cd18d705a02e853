// The page's part of branch and bound: each node's tables folded under its heading, the end of each node,
// and the tree as a picture and a table. The tree picture is drawn in doubles from the nodes' places only.

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "model/integer_method.h"
#include "page/html_text.h"
#include "page/page_markup.h"
#include "page/page_parts.h"
#include "report/sentences.h"

namespace {

// A tree of more nodes is left to its table: the picture would be too wide to read.
constexpr std::size_t kLargestPicture = 120;
// Distances in the units of the SVG: between neighbouring leaves, between levels of the tree, and
// the radius of a node's circle. NodeLabel's lines must fit between a circle and the level below
// it.
constexpr double kColumn = 64, kLevel = 84, kRadius = 13;

// One decimal is enough for a place in the picture. The format follows the numeric locale of the
// process, and SVG needs a point as the decimal mark.
std::string Num(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", v);
  return text;
}

// Prints the numerator alone, so the value must be whole: 5/2 would come out as 5.
std::string WholeText(const Real& whole) {
  return whole.exact().get_num().get_str();
}

std::string BoundText(const SearchNode& node) {
  return SubscriptName(node.variable.view()) + (node.at_most ? " ≤ " : " ≥ ") + WholeText(node.bound);
}

// "не лучше рекорда (F = 12, узел 5)", and the rounded F that closed it where F alone is better.
std::string NotBetterText(const SearchNode& node) {
  std::string text;
  // The direction of rounding shows which way F is bounded. An F of 37/3 rounded to 12 reads "не
  // больше 12", rounded to 13 it reads "не меньше 13".
  if (node.by_rounding) {
    text = std::string("целое F ") + (node.rounded < node.objective ? "не больше " : "не меньше ") +
           Number(node.rounded.exact()) + ", ";
  }
  text += "не лучше рекорда";
  // Record 0 means that no node is named as the record, so the brackets are left out.
  if (node.record != 0) {
    text += " (F = " + Number(node.record_objective.exact()) + ", узел " + std::to_string(node.record) + ")";
  }
  return text;
}

std::string OutcomeText(const SearchNode& node, int best) {
  std::string text;
  switch (node.status) {
    case NodeStatus::kOpen:
      text = "не исследован (открыт)";
      break;
    case NodeStatus::kBranched:
      text = "ветвление по " + SubscriptName(node.branch_variable.view()) + " = " +
             Number(node.branch_value.exact());
      break;
    case NodeStatus::kInteger:
      text = "целочисленное решение";
      break;
    case NodeStatus::kNotBetter:
      text = "закрыт: " + NotBetterText(node);
      break;
    case NodeStatus::kInfeasible:
      text = "закрыт: решений нет";
      break;
  }
  // The mark is added after the switch, whatever the status. When no solution was found tree.best
  // is 0, which is no node's number, so no row gets it.
  if (node.number == best) text += " — <strong>лучшее</strong>";
  return text;
}

// F as the picture labels it: "F = 12" for a whole number, else "F ≈ 12.33", to two decimals.
std::string ShortObjective(const Real& objective) {
  const mpq_class f = objective.exact();
  // The denominator is tested on the exact value, so a number that merely rounds to a whole one,
  // such as 12.001, is still shown with ≈.
  if (f.get_den() == 1) return "F = " + FractionText(f);
  std::string text = FixedTwoDecimals(f.get_d());
  // The number formatted from a double starts with an ASCII hyphen, which is replaced by the minus
  // sign the page uses elsewhere: −37/3 gives "F ≈ −12.33".
  if (text.starts_with('-')) text.replace(0, 1, "−");
  return "F ≈ " + text;
}

// The lines under a node's circle: its F, and for a node closed by the record, the record's F and node.
std::string NodeLabel(const SearchNode& node, double x, double y) {
  std::string label;
  // The white outline is painted before the fill, so a label stays readable where an edge runs
  // behind it.
  auto line = [&](double dy, int size, const std::string& text) {
    label +=
        "<text class=\"tree-label\" x=\"" + Num(x) + "\" y=\"" + Num(y + dy) + "\" font-size=\"" +
        std::to_string(size) +
        "\" text-anchor=\"middle\" fill=\"#333\" stroke=\"#fff\" stroke-width=\"3\" paint-order=\"stroke\">" +
        text + "</text>\n";
  };
  // A node without solutions has no F to show.
  if (node.status != NodeStatus::kInfeasible) line(kRadius + 10, 9, ShortObjective(node.objective));
  if (node.status == NodeStatus::kNotBetter && node.record != 0) {
    line(kRadius + 20, 8, "рекорд " + ShortObjective(node.record_objective));
    line(kRadius + 29, 8, "(узел " + std::to_string(node.record) + ")");
  }
  return label;
}

const char* NodeColour(const SearchNode& node, int best) {
  // Tested before the status, since the best node is also an integer one and would otherwise get
  // the lighter green.
  if (node.number == best) return "#1a8a1a";
  switch (node.status) {
    case NodeStatus::kInteger:
      return "#7fc97f";
    case NodeStatus::kInfeasible:
      return "#d04040";
    case NodeStatus::kNotBetter:
      return "#aaaaaa";
    case NodeStatus::kOpen:
      return "#ffffff";
    case NodeStatus::kBranched:
      return "#8fb3e0";
  }
  return "#ffffff";
}

// Places: a leaf takes the next column, a parent the middle of its children's columns.
std::vector<double> Columns(const SearchTree& tree, double& width) {
  // Nodes are numbered from 1 and a parent of 0 marks the root, so the lists have count + 1 places
  // and place 0 stays unused.
  const std::size_t count = tree.nodes.size();
  std::vector<std::vector<int>> children(count + 1);
  for (const SearchNode& node : tree.nodes) {
    if (node.parent != 0) children[static_cast<std::size_t>(node.parent)].push_back(node.number);
  }
  // The "≤" child always on the left, whichever was solved first.
  for (std::vector<int>& c : children) {
    // Nodes with the same direction compare as equal, and the stable sort leaves them in the order
    // of the tree.
    std::stable_sort(c.begin(), c.end(),
                     [&](int a, int b) { return tree.node(a).at_most && !tree.node(b).at_most; });
  }
  std::vector<double> column(count + 1, 0);
  double next = 0;
  // Children are made after their parents: the numbers from the last down place every child first.
  std::vector<int> order;
  // The walk starts at node 1, the root, which must exist. It lists every parent before its
  // children, and the branches from left to right.
  std::vector<int> stack{1};
  while (!stack.empty()) {
    const int n = stack.back();
    stack.pop_back();
    order.push_back(n);
    const auto& c = children[static_cast<std::size_t>(n)];
    // Pushed from right to left, so that the leftmost child is popped first and its whole branch
    // is listed before the next one.
    for (auto it = c.rbegin(); it != c.rend(); ++it) stack.push_back(*it);
  }
  // Leaves are met from left to right, so handing out the columns in this order keeps the edges
  // from crossing.
  for (const int n : order) {
    if (children[static_cast<std::size_t>(n)].empty()) column[static_cast<std::size_t>(n)] = next++;
  }
  // Backwards through the walk every child comes before its parent, so the children's columns are
  // ready when the parent needs them.
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    const auto& c = children[static_cast<std::size_t>(*it)];
    if (c.empty()) continue;
    // Leaves 0 and 1 put their parent at 0.5; if the root's other child is leaf 2, the root stands
    // at (0.5 + 2) / 2 = 1.25. An only child has its parent directly above it.
    column[static_cast<std::size_t>(*it)] =
        (column[static_cast<std::size_t>(c.front())] + column[static_cast<std::size_t>(c.back())]) / 2;
  }
  // The width is the number of leaves, counted in columns rather than in SVG units.
  width = std::max(next, 1.0);
  return column;
}

std::string TreePicture(const SearchTree& tree) {
  if (tree.nodes.size() > kLargestPicture) {
    return "<p>Узлов " + std::to_string(tree.nodes.size()) +
           ": дерево слишком велико для рисунка, его узлы перечислены в таблице.</p>\n";
  }
  double columns = 1;
  const std::vector<double> column = Columns(tree, columns);
  int depth = 0;
  for (const SearchNode& node : tree.nodes) depth = std::max(depth, node.depth);
  // The first leaf stands at x = 64 and the last at 64 · columns, which leaves one column free on
  // either side. Below the deepest circle's centre 84 units remain for its labels. A tree of the
  // root alone is 128 by 110.
  const double width = columns * kColumn + kColumn, height = (depth + 1) * kLevel + kRadius * 2;
  auto x = [&](const SearchNode& n) {
    return kColumn + column[static_cast<std::size_t>(n.number)] * kColumn;
  };
  auto y = [&](const SearchNode& n) { return kRadius * 2 + n.depth * kLevel; };
  // A large tree keeps its labels' size on screen and scrolls in its own box; on paper it fits the page.
  std::string svg =
      "<figure class=\"scroll\">\n<svg class=\"search-tree\" xmlns=\"http://www.w3.org/2000/svg\" "
      "viewBox=\"0 0 " +
      Num(width) + " " + Num(height) + "\" width=\"" + Num(width) + "\" height=\"" + Num(height) +
      "\" role=\"img\" aria-label=\"Дерево ветвей и границ\">\n";
  // SVG paints in document order, so all edges are written before the first circle and the circles
  // cover their ends.
  for (const SearchNode& node : tree.nodes) {
    if (node.parent == 0) continue;
    const SearchNode& parent = tree.node(node.parent);
    svg += "<line class=\"tree-edge\" x1=\"" + Num(x(parent)) + "\" y1=\"" + Num(y(parent)) + "\" x2=\"" +
           Num(x(node)) + "\" y2=\"" + Num(y(node)) + "\" stroke=\"#555\" stroke-width=\"1.2\"/>\n";
    // The label stands beside its edge, on the side the edge leans to.
    const bool left = x(node) < x(parent);
    svg += "<text x=\"" + Num((x(parent) + x(node)) / 2 + (left ? -4 : 4)) + "\" y=\"" +
           Num((y(parent) + y(node)) / 2) + "\" font-size=\"10\" text-anchor=\"" + (left ? "end" : "start") +
           "\" fill=\"#333\">" +
           Escaped(std::string(node.variable.view()) + (node.at_most ? "≤" : "≥") + WholeText(node.bound)) +
           "</text>\n";
  }
  for (const SearchNode& node : tree.nodes) {
    svg += "<circle class=\"tree-node\" cx=\"" + Num(x(node)) + "\" cy=\"" + Num(y(node)) + "\" r=\"" +
           Num(kRadius) + "\" fill=\"" + NodeColour(node, tree.best) + "\" stroke=\"#000\"/>\n";
    // Text is placed by its baseline, so 4 units down bring a number of size 11 to about the
    // middle of the circle.
    svg += "<text x=\"" + Num(x(node)) + "\" y=\"" + Num(y(node) + 4) +
           "\" font-size=\"11\" text-anchor=\"middle\">" + std::to_string(node.number) + "</text>\n";
    svg += NodeLabel(node, x(node), y(node));
  }
  return svg +
         "</svg>\n<figcaption>Узлы по номерам, под узлом — F его задачи, у рёбер — добавленная граница "
         "(ветвь «≤» всегда слева); под узлом, закрытым рекордом, — F рекорда и его узел. Синий — узел "
         "разветвлён, "
         "светло-зелёный — целочисленное решение, тёмно-зелёный — лучшее, красный — решений нет, серый — "
         "не лучше рекорда, белый — остался открытым.</figcaption>\n</figure>\n";
}

std::string TreeTable(const SearchTree& tree) {
  std::string html =
      "<table class=\"search-nodes\"><tr><th>Узел</th><th>Из узла</th><th>Граница</th><th>F задачи "
      "узла</th><th>Итог</th></tr>\n";
  for (const SearchNode& node : tree.nodes) {
    // The row's id has the prefix tree-node-, while NodeOpening uses node-, so the two elements
    // for one node do not share an id.
    html += "<tr id=\"tree-node-" + std::to_string(node.number) + "\"><td>" + std::to_string(node.number) +
            "</td><td>" + (node.parent == 0 ? std::string("—") : std::to_string(node.parent)) + "</td><td>" +
            (node.parent == 0 ? std::string("—") : BoundText(node)) + "</td><td>" +
            (node.status == NodeStatus::kInfeasible ? std::string("—") : Number(node.objective.exact())) +
            "</td><td>" + OutcomeText(node, tree.best) + "</td></tr>\n";
  }
  return html + "</table>\n";
}

// The first two ends return their own verdict. Only the node limit leaves the switch, and its
// text, put together below, depends on what the search had found by then.
std::string EndText(const SearchTree& tree) {
  switch (tree.end) {
    case SearchEnd::kOptimum:
      return VerdictParagraph(sentence::BestNode(tree.best),
                              "Все узлы закрыты: ни один оставшийся узел не может дать F лучше, чем у "
                              "этого целочисленного решения, значит оно оптимально.");
    case SearchEnd::kNoIntegerPoint:
      return VerdictParagraph(sentence::kNoIntegerPoint,
                              "Все узлы закрыты, и ни в одном не нашлось целочисленной точки: у задачи нет "
                              "целочисленного решения.");
    case SearchEnd::kNodeLimit:
      break;
  }
  std::string explanation =
      "Поиск остановлен: решено " + std::to_string(tree.solved) + " задач узлов (предел — " +
      std::to_string(kNodeLimit) +
      ", или в таблице не осталось места для граничной строки, или исчерпан счётчик шагов). ";
  // Stopping early proves nothing by itself: without a found solution the text must not say there
  // is none, and with one it must not call it optimal.
  if (tree.best == 0) {
    explanation += "Целочисленное решение не найдено; это не доказывает, что его нет.";
  } else {
    explanation +=
        "Лучшее найденное решение — узел " + std::to_string(tree.best) + ", его оптимальность не доказана";
    // The bound is written only where the tree has one; the sentence is complete without it.
    if (tree.has_bound) explanation += ": F оптимума не лучше " + Number(tree.bound.exact());
    explanation += ".";
  }
  return VerdictParagraph(sentence::NodeLimit(tree.solved), explanation);
}

}  // namespace

// The details element is left open, so the caller has to add the node's tables and then close it.
// It is meant for a node with a parent, as both the parent's number and the added bound are
// printed.
std::string NodeOpening(const SearchNode& node) {
  return "<details class=\"node\" id=\"node-" + std::to_string(node.number) + "\"><summary>Узел " +
         std::to_string(node.number) + " (из узла " + std::to_string(node.parent) + "): " + BoundText(node) +
         "</summary>\n<p>Таблица узла — оптимальная таблица узла " + std::to_string(node.parent) +
         " с граничной строкой " + BoundText(node) +
         ", записанной через небазисные переменные и введённой, как отсекающая строка (дополнительная и "
         "искусственная переменные).</p>\n";
}

std::string NodeEndParagraph(const SearchNode& node) {
  std::string text = "<p class=\"node-end\">Узел " + std::to_string(node.number) + ": ";
  // Ends in a comma because the switch below completes the sentence; a node without solutions has
  // no F to begin with.
  if (node.status != NodeStatus::kInfeasible) text += "F = " + Number(node.objective.exact()) + ", ";
  switch (node.status) {
    case NodeStatus::kOpen:
      text += "решение нецелочисленное — узел открыт.";
      break;
    case NodeStatus::kInteger:
      text += "решение целочисленное — новый рекорд.";
      break;
    case NodeStatus::kNotBetter:
      text += NotBetterText(node) + " — узел закрыт.";
      break;
    case NodeStatus::kInfeasible:
      text += "решений нет — узел закрыт.";
      break;
    case NodeStatus::kBranched:
      break;
  }
  return text + "</p>\n";
}

std::string BranchingParagraph(const SearchNode& node) {
  const std::string name = SubscriptName(node.branch_variable.view());
  const mpq_class value = node.branch_value.exact();
  // Starts as 0/1, and only the numerator is written below, so the result is a whole number with
  // denominator 1.
  mpq_class floor;
  // Rounds towards minus infinity, which matters below zero: −7/2 gives −4, so the children are ≤
  // −4 and ≥ −3. Dropping the fraction would give −3, and the child ≤ −3 would still contain −7/2.
  mpz_fdiv_q(floor.get_num_mpz_t(), value.get_num_mpz_t(), value.get_den_mpz_t());
  return "<p class=\"branching\">Узел " + std::to_string(node.number) + ": ветвление по " + name + " = " +
         Number(value) + " (наибольшая дробная часть среди целочисленных переменных). Дети: " + name + " ≤ " +
         Number(floor) + " и " + name + " ≥ " + Number(floor + 1) + "; первым решается ближний к " +
         Number(value) + ".</p>\n";
}

std::string CutRowRemovedParagraph(std::string_view surplus) {
  return "<p>Строка отсечения с базисной переменной " + SubscriptName(surplus) +
         " удалена вместе с её столбцом: её дополнительная переменная базисная, строка ничего не "
         "ограничивает в этом оптимуме, а таблице нужно место для граничной строки.</p>\n";
}

std::string BoundReplacedParagraph(const SearchNode& node, const Real& weaker, std::string_view surplus) {
  // A copy with only the bound changed lets BoundText print the weaker bound with the same
  // variable and direction, while the caller's node stays as it was.
  SearchNode old = node;
  old.bound = weaker;
  return "<p class=\"bound-replaced\">Граница " + BoundText(node) + " сильнее границы " + BoundText(old) +
         " на пути к узлу и заменяет её: строка границы " + BoundText(old) +
         " и столбец её дополнительной переменной " + SubscriptName(surplus) + " убраны из таблицы (" +
         SubscriptName(surplus) +
         " в ней базисная, так что без этой строки таблица остаётся оптимальной).</p>\n";
}

// The table is written for a tree of any size, so the nodes stay listed even when TreePicture
// returns a sentence in place of the drawing.
std::string SearchSection(const SearchTree& tree) {
  return "<section class=\"search\"><h2>Дерево ветвей и границ</h2>\n" + TreePicture(tree) + TreeTable(tree) +
         EndText(tree) + "</section>\n";
}
