#pragma once

#include <cstddef>

// What the page shows whole and what by a summary. The page shows every table up to a size, its published
// text with the practice's data: past it the method's later tables are in the report only, and a node of
// branch and bound begun past it by its row in the tree table; so that the page stays below 20 MB, as the
// exact fractions of a problem with magnitudes from 1e-38 to 1e38 would fill it before any node.
class PageBudget {
 public:
  static constexpr std::size_t kTables = 16 << 20;

  // A table of the method is about to be shown on a page of `size` bytes: true where this one passes the
  // budget first, from which the method's tables are summarised.
  bool SummarisesTablesFrom(std::size_t size);
  // A node starts on a page of `size` bytes: whether its tables are shown.
  enum class Node { kShown, kFirstLeftOut, kLeftOut };
  Node StartNode(std::size_t size);
  // The node's end, or the search's: what follows is shown.
  void EndNode() { node_left_out_ = false; }

  // Whether what comes now (a table, a note under it) is shown, and whether the node now solved is.
  bool Shows() const { return !node_left_out_ && !tables_summarised_; }
  bool ShowsNode() const { return !node_left_out_; }
  bool tables_summarised() const { return tables_summarised_; }

 private:
  bool tables_summarised_ = false;
  bool node_left_out_ = false;
  bool nodes_summarised_ = false;
};
