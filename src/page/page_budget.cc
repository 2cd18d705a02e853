#include "page/page_budget.h"

bool PageBudget::SummarisesTablesFrom(std::size_t size) {
  if (tables_summarised_ || size < kTables) return false;
  tables_summarised_ = true;
  return true;
}

PageBudget::Node PageBudget::StartNode(std::size_t size) {
  node_left_out_ = size >= kTables;
  if (!node_left_out_) return Node::kShown;
  if (nodes_summarised_) return Node::kLeftOut;
  nodes_summarised_ = true;
  return Node::kFirstLeftOut;
}
