#include "page/node_tables.h"

namespace {

// Branch and bound splits a node in two.
constexpr int kChildren = 2;

}  // namespace

void NodeTables::Start(const SearchNode& node) {
  current_ = node.number;
  parent_ = node.parent;
  notes_.clear();
  const auto parent = kept_.find(node.parent);
  if (parent == kept_.end()) return;
  ++parent->second.children;
  ++parent->second.live;
}

void NodeTables::Solved(const ProblemState& state) {
  if (current_ == 0) return;
  if (!last_) {
    if (spare_.empty()) {
      last_ = std::make_unique<ProblemState>();
    } else {
      last_ = std::move(spare_.back());
      spare_.pop_back();
    }
  }
  *last_ = state;
}

void NodeTables::Note(std::string_view html) {
  if (current_ != 0) notes_ += html;
}

void NodeTables::Ended(const SearchNode& node) {
  if (current_ != node.number) return;
  current_ = 0;
  kept_[node.number] = {std::move(last_), std::move(notes_), parent_, 0, 0};
  notes_.clear();
  if (node.status == NodeStatus::kInteger) {
    if (record_ != 0) LetGo(record_);
    record_ = node.number;
  } else if (node.status != NodeStatus::kOpen) {
    // Closed: it stays as the end of the proof until another node closes.
    if (last_closed_ != 0) LetGo(last_closed_);
    last_closed_ = node.number;
  }
}

// The node can no longer lie on the path: its table goes, and its parent's too once neither child can.
void NodeTables::LetGo(int number) {
  const auto node = kept_.find(number);
  if (node == kept_.end()) return;
  if (node->second.table) spare_.push_back(std::move(node->second.table));
  const int parent = node->second.parent;
  kept_.erase(node);
  const auto up = kept_.find(parent);
  if (up == kept_.end()) return;
  --up->second.live;
  if (up->second.children == kChildren && up->second.live == 0) LetGo(parent);
}

const ProblemState* NodeTables::Of(int number) const {
  const auto node = kept_.find(number);
  return node == kept_.end() ? nullptr : node->second.table.get();
}

std::string_view NodeTables::NotesOf(int number) const {
  const auto node = kept_.find(number);
  return node == kept_.end() ? std::string_view() : std::string_view(node->second.notes);
}
