/*
 * Turns the nodes and the tree of branch and bound into listing lines, sent item by item to the
 * ReportWriter. A node's heading, its end line and its row in the tree are built from the same
 * title and status helpers, so they read alike. The functions also steer the kept outcome text:
 * the start and each node's end drop it, and the end of the search begins it anew, so the answer
 * kept last is the one for the whole search.
 */
#include "report/search_lines.h"

#include <algorithm>
#include <string>

#include "report/sentences.h"

namespace {

// At this depth the indentation is 2 * 30 + 2 = 62 spaces; depth 31 keeps 62 and adds its number
// in brackets.
constexpr int kDeepestIndented = 30;

std::string NodeName(int number) {
  return "Узел " + std::to_string(number);
}

// Prints the numerator alone, so the value must be whole: 7/2 would come out as "7".
std::string WholeText(const Real& whole) {
  return whole.exact().get_num().get_str();
}

// "X3 <= 2" or "X3 >= 3".
std::string BoundText(const SearchNode& node) {
  return std::string(node.variable.view()) + (node.at_most ? " <= " : " >= ") + WholeText(node.bound);
}

// "Узел 2 (из узла 1): X3 <= 2", or "Узел 1" for the root.
std::string NodeTitle(const SearchNode& node) {
  // Parent 0 marks the root, which has no bound of its own to show.
  if (node.parent == 0) return NodeName(node.number);
  return NodeName(node.number) + " (из узла " + std::to_string(node.parent) + "): " + BoundText(node);
}

const char* StatusText(NodeStatus status) {
  switch (status) {
    case NodeStatus::kOpen:
      return "решение нецелочисленное, узел открыт";
    case NodeStatus::kBranched:
      return "ветвление";
    case NodeStatus::kInteger:
      return "решение целочисленное, рекорд";
    case NodeStatus::kNotBetter:
      return "не лучше рекорда, узел закрыт";
    case NodeStatus::kInfeasible:
      return "решений нет, узел закрыт";
  }
  return "";
}

// "не лучше рекорда: целое F не больше 10, рекорд F=10 (узел 3), узел закрыт": a node closed by its F
// rounded towards the worse side, below F for a maximum.
std::string RoundedText(const SearchNode& node) {
  // The direction is read off the rounding itself: F 10.5 rounded to 10 gives "не больше 10",
  // rounded to 11 it gives "не меньше 11".
  return std::string("не лучше рекорда: целое F ") +
         (node.rounded < node.objective ? "не больше " : "не меньше ") + WholeText(node.rounded) +
         ", рекорд F=" + WholeText(node.record_objective) + " (узел " + std::to_string(node.record) +
         "), узел закрыт";
}

// "F=  value  " and the status, or the status alone where there is no F.
void WriteObjectiveAndStatus(ReportWriter& report, const SearchNode& node) {
  // An infeasible node has no F, so its objective is not read.
  if (node.status != NodeStatus::kInfeasible) {
    report.WriteText("F=");
    report.WriteNumber(node.objective);
  }
  report.WriteText(node.status == NodeStatus::kNotBetter && node.by_rounding ? RoundedText(node)
                                                                             : StatusText(node.status));
}

}  // namespace

void WriteBranchAndBoundStart(ReportWriter& report, bool after_cuts) {
  // The verdict just written is not the answer.
  report.DropOutcome();
  report.WriteTextLine(after_cuts ? sentence::kTableFull : sentence::kNotIntegerSoBranchAndBound);
}

void WriteCutRowRemoved(ReportWriter& report, const VarName& surplus) {
  report.WriteTextLine("Строка отсечения с базисной переменной " + std::string(surplus.view()) +
                       " удалена вместе со столбцом " + std::string(surplus.view()));
}

void WriteNodeHeading(ReportWriter& report, const SearchNode& node) {
  report.WriteTextLine(NodeTitle(node));
}

void WriteNodeEnd(ReportWriter& report, const SearchNode& node) {
  // Dropped before the line is written, so that neither a verdict on this node's own table nor the
  // line below stays in the outcome text.
  report.DropOutcome();
  report.WriteText(NodeName(node.number) + ": ");
  WriteObjectiveAndStatus(report, node);
  report.WriteLineEnd();
}

void WriteNodeBranched(ReportWriter& report, const SearchNode& node) {
  report.WriteText(NodeName(node.number) + ": ветвление по " + std::string(node.branch_variable.view()) +
                   "=");
  report.WriteNumber(node.branch_value);
  report.WriteLineEnd();
}

void WriteSearchTree(ReportWriter& report, const SearchTree& tree) {
  report.WriteTextLine("Дерево ветвей и границ:");
  for (const SearchNode& node : tree.nodes) {
    // Deep nodes say their depth in place of an indentation wider than the line.
    const int shown = std::min(node.depth, kDeepestIndented);
    // The root gets 2 spaces and a node at depth 3 gets 8, which sets the whole tree off from its
    // heading.
    report.WriteText(std::string(static_cast<std::size_t>(2 * shown + 2), ' '));
    if (node.depth > shown) report.WriteText("[глубина " + std::to_string(node.depth) + "] ");
    report.WriteText(NodeTitle(node) + "  ");
    WriteObjectiveAndStatus(report, node);
    // Completes the status "ветвление" with the variable, as in "ветвление по X3".
    if (node.status == NodeStatus::kBranched) {
      report.WriteText(" по " + std::string(node.branch_variable.view()));
    }
    if (node.number == tree.best) report.WriteText(" <- лучшее");
    report.WriteLineEnd();
  }
}

void WriteSearchEnd(ReportWriter& report, const SearchTree& tree) {
  // Must come before the first sentence, because items written earlier are not kept in the
  // outcome.
  report.BeginOutcome();
  if (tree.end == SearchEnd::kOptimum) {
    report.WriteTextLine(sentence::BestNode(tree.best));
    return;
  }
  if (tree.end == SearchEnd::kNoIntegerPoint) {
    report.WriteTextLine(sentence::kNoIntegerPoint);
    return;
  }
  // What remains is a search stopped early: the sentence gives the count of solved nodes, then
  // whatever record was reached.
  report.WriteTextLine(sentence::NodeLimit(tree.solved));
  // Best 0 means no record; the bound is then left out too, even if the tree has one.
  if (tree.best == 0) {
    report.WriteTextLine("целочисленное решение не найдено");
    return;
  }
  report.WriteTextLine("Лучшее найденное целочисленное решение: узел " + std::to_string(tree.best) +
                       ", его оптимальность не доказана");
  if (tree.has_bound) {
    report.WriteText("Граница F=");
    report.WriteNumber(tree.bound);
    report.WriteLineEnd();
  }
}
