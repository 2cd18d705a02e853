/*
 * Checks the exact lines of the branch and bound listing by writing a small hand-made tree into a
 * real report file and reading it back. The first test follows the order of a search, from its
 * start through each node to the tree and the closing sentence. The second covers the endings that
 * prove no optimum.
 */
#include "report/search_lines.h"

#include <gtest/gtest.h>

#include <string>

#include "base/cp866.h"
#include "report/report_file.h"
#include "testing/report_dir.h"

namespace {

class SearchLinesTest : public ::testing::Test {
 protected:
  void SetUp() override { report_.CreateReport(); }
  // Converts only the code page: the line ends stay CR LF, which is why the expected texts contain
  // \r\n.
  static std::string Report() { return Cp866ToUtf8(ReadReport()); }
  // Declared before report_, so it is constructed first and destroyed last.
  ScopedReportDir dir_;
  ReportFile report_;
};

// Leaves the branch variable and value unset; a branched node needs them filled in afterwards.
SearchNode Node(int number, int parent, int depth, const char* variable, bool at_most, double bound,
                double objective, NodeStatus status) {
  SearchNode node;
  node.number = number, node.parent = parent, node.depth = depth;
  node.variable = variable, node.at_most = at_most, node.bound = bound;
  node.objective = objective, node.status = status;
  return node;
}

// A maximum whose node 1 is split on X2 = 2.5: X2 <= 2 gives the record 9, X2 >= 3 no point.
SearchTree SmallTree() {
  // The field end keeps its default, which the first test expects to read as a proved optimum.
  SearchTree tree;
  tree.nodes.push_back(Node(1, 0, 0, "", false, 0, 9.5, NodeStatus::kBranched));
  // Index 0 holds the node numbered 1, the one the tests fetch with tree.node(1).
  tree.nodes[0].branch_variable = "X2", tree.nodes[0].branch_value = 2.5;
  tree.nodes.push_back(Node(2, 1, 1, "X2", true, 2, 9, NodeStatus::kInteger));
  tree.nodes.push_back(Node(3, 1, 1, "X2", false, 3, 0, NodeStatus::kInfeasible));
  tree.best = 2;
  tree.solved = 3;
  return tree;
}

TEST_F(SearchLinesTest, NodeHeadingsEndsAndTheTree) {
  const SearchTree tree = SmallTree();
  WriteBranchAndBoundStart(report_, true);
  // Node 1 of the tree is already kBranched, so a separate copy with kOpen stands for its state
  // before the split.
  WriteNodeEnd(report_, Node(1, 0, 0, "", false, 0, 9.5, NodeStatus::kOpen));
  WriteNodeBranched(report_, tree.node(1));
  WriteNodeHeading(report_, tree.node(2));
  WriteNodeEnd(report_, tree.node(2));
  WriteNodeHeading(report_, tree.node(3));
  WriteNodeEnd(report_, tree.node(3));
  WriteSearchTree(report_, tree);
  WriteSearchEnd(report_, tree);
  EXPECT_EQ(Report(),
            "Таблица заполнена: решение продолжается методом ветвей и границ\r\n"
            "Узел 1: F=    9.5000  решение нецелочисленное, узел открыт\r\n"
            "Узел 1: ветвление по X2=    2.5000  \r\n"
            "Узел 2 (из узла 1): X2 <= 2\r\n"
            "Узел 2: F=    9.0000  решение целочисленное, рекорд\r\n"
            "Узел 3 (из узла 1): X2 >= 3\r\n"
            "Узел 3: решений нет, узел закрыт\r\n"
            "Дерево ветвей и границ:\r\n"
            "  Узел 1  F=    9.5000  ветвление по X2\r\n"
            "    Узел 2 (из узла 1): X2 <= 2  F=    9.0000  решение целочисленное, рекорд <- лучшее\r\n"
            "    Узел 3 (из узла 1): X2 >= 3  решений нет, узел закрыт\r\n"
            "Лучшее целочисленное решение: узел 2\r\n");
}

TEST_F(SearchLinesTest, TheEndsWithoutAProvedOptimum) {
  SearchTree tree = SmallTree();
  // The record 2 is still set, yet this ending must not mention it.
  tree.end = SearchEnd::kNoIntegerPoint;
  WriteSearchEnd(report_, tree);
  tree.end = SearchEnd::kNodeLimit;
  // The tree holds three nodes, so the 100 in the sentence can come only from solved.
  tree.solved = 100;
  tree.has_bound = true, tree.bound = 9.25;
  WriteSearchEnd(report_, tree);
  // has_bound stays true, which shows that the bound line is left out when there is no record.
  tree.best = 0;
  WriteSearchEnd(report_, tree);
  EXPECT_EQ(Report(),
            "РЕШЕНИЙ НЕТ т.к. нет целочисленного решения\r\n"
            "РАСЧЁТ ПРЕРВАН т.к. превышено допустимое число узлов (100)\r\n"
            "Лучшее найденное целочисленное решение: узел 2, его оптимальность не доказана\r\n"
            "Граница F=    9.2500  \r\n"
            "РАСЧЁТ ПРЕРВАН т.к. превышено допустимое число узлов (100)\r\n"
            "целочисленное решение не найдено\r\n");
}

}  // namespace
