#pragma once

#include "model/search_tree.h"
#include "report/report_writer.h"

// The lines of branch and bound in the listing: the switch to it, a node's heading and end, the tree and
// how the search ended. Node numbers and bounds are whole numbers written as text; F and a branch value are
// numbers in the fixed format.

// "Таблица заполнена: ..." after the cuts, or the same method chosen from the start.
void WriteBranchAndBoundStart(ReportWriter& report, bool after_cuts);

// A cutting row taken out with its column, to make room for a bound row.
void WriteCutRowRemoved(ReportWriter& report, const VarName& surplus);

// "Узел 2 (из узла 1): X3 <= 2".
void WriteNodeHeading(ReportWriter& report, const SearchNode& node);

// "Узел 2: F=  ...  " and what became of the node.
void WriteNodeEnd(ReportWriter& report, const SearchNode& node);

// "Узел 2: ветвление по X3=  ...  ".
void WriteNodeBranched(ReportWriter& report, const SearchNode& node);

// "Дерево ветвей и границ:" and one line per node, indented by its depth; the best node marked.
void WriteSearchTree(ReportWriter& report, const SearchTree& tree);

// The sentences that end the search; at kOptimum and at a stop with a record, the result block of the
// record follows.
void WriteSearchEnd(ReportWriter& report, const SearchTree& tree);
