#pragma once

#include <cstddef>

// What the page shows whole and what by its heading and outcome, so that the page of a long run stays
// small enough for a browser to open at once (within 5 MB): the method's tables are shown whole up to
// 3 MB of page (the published text with the practice's data), the later ones by their headings, pivots,
// verdicts and cuts; branch and bound's nodes by their rows in the tree table, and the nodes on the path
// to the answer with their tables too while the page stays below 4 MB.
class PageBudget {
 public:
  static constexpr std::size_t kMethodTables = 3 << 20;
  static constexpr std::size_t kPath = 4 << 20;
  static constexpr std::size_t kLaidOutWhenSeen = 1 << 20;

  // A table of the method is about to be shown on a page of `size` bytes: true where this one passes the
  // budget first, from which the method's tables are shown by their outcomes.
  bool SummarisesTablesFrom(std::size_t size);
  bool tables_summarised() const { return tables_summarised_; }
  // Whether a node on the path to the answer is shown, with its table, where it makes the page `size`
  // bytes.
  static bool ShowsPathNode(std::size_t size) { return size < kPath; }
  // Whether a page of `size` bytes has its tables laid out only as they come into view: a browser then
  // opens a page of 4 MB some five times sooner, while a small page keeps its style as it is.
  static bool LaysOutWhenSeen(std::size_t size) { return size >= kLaidOutWhenSeen; }

 private:
  bool tables_summarised_ = false;
};
