#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/problem_state.h"
#include "model/search_tree.h"

// The last tables of branch and bound's nodes that may lie on the path from node 1 to the answer, copied
// as the nodes end, so that the path is drawn once the search has ended and no other node's table is ever
// drawn: an open node's (it may be branched), the record's, and the node solved last (the end of the
// proof where there is no record). A node whose subtree has closed without the record is let go.
class NodeTables {
 public:
  // A node starts: from here on its tables are the solver's.
  void Start(const SearchNode& node);
  // The node's table at its verdict; its last one is kept.
  void Solved(const ProblemState& state);
  // A note of the node now solved, shown with its table.
  void Note(std::string_view html);
  // Keeps the node's table where the node may lie on the path, and lets go of those that no longer can.
  void Ended(const SearchNode& node);
  // The node now solved, 0 outside a node after node 1.
  int current() const { return current_; }

  // None for a node let go, or never solved to its verdict.
  const ProblemState* Of(int number) const;
  std::string_view NotesOf(int number) const;

 private:
  // What the page keeps of a node while it may lie on the path.
  struct Kept {
    std::unique_ptr<ProblemState> table;
    std::string notes;
    int parent = 0;
    int children = 0;  // started
    int live = 0;      // children that may still lie on the path
  };
  void LetGo(int number);

  int current_ = 0;
  int parent_ = 0;
  int record_ = 0;
  int last_closed_ = 0;
  std::unique_ptr<ProblemState> last_;  // the current node's table at its verdict
  std::string notes_;                   // and its notes
  std::map<int, Kept> kept_;
  std::vector<std::unique_ptr<ProblemState>> spare_;
};
