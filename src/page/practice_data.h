#pragma once

#include <gmpxx.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "model/key_rule.h"
#include "page/page_report.h"

// The numbers the page's practice mode checks the student's work against, gathered from the method's
// events: every table as the page shows it, the rule each key choice followed, how each table ended (a
// pivot, an optimum, a cutting row, no solution, a stop) and the answer. The script reads them from one
// data block of exact fractions and never computes the method itself, so that practice and the worked
// solution cannot disagree.
class PracticeData {
 public:
  // The rule of the current table's key choice.
  void Rule(KeyRule rule) { rule_ = rule; }
  // How the current table ends: "optimal", "cut", "inconsistent", "unbounded", "conflict" or "stop"; a
  // table left without one led to the next by a pivot.
  void Ending(std::string_view ending) { ending_ = ending; }
  // The cutting row made from row `source` of the current table: the fractional parts of its free term
  // and of each of its entries.
  void Cut(int source, const mpq_class& free_part, const std::vector<mpq_class>& parts);
  // The current table is complete. The practice ends at a table that ends in a stop: the nodes of branch
  // and bound that follow it are not the student's to work, and are not kept.
  void Finish(const PageReport::Pass& pass);
  // The answer: the objective value as the report states it and X1..Xn (index 0 unused).
  void Answer(const mpq_class& value, const std::vector<mpq_class>& x);

  // The page's data block, the element `id`, with `pending` (a table the run stopped in, or nothing) as the
  // last table.
  std::string Block(const TypedProblem& problem, const PageReport::Pass* pending, std::string_view id) const;
  // The bytes of the tables kept so far, which the data block holds: a part of the page's size.
  std::size_t TablesSize() const { return tables_size_; }

 private:
  std::string TableJson(const PageReport::Pass& pass, std::string_view ending) const;

  KeyRule rule_ = KeyRule::kUsual;
  std::string ending_;
  std::string cut_;
  std::vector<std::string> tables_;
  std::size_t tables_size_ = 0;
  bool stopped_ = false;
  std::string answer_;
};
