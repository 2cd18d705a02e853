#pragma once

#include <gmpxx.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "analysis/exact_table.h"
#include "analysis/unbounded_ray.h"
#include "base/run_end.h"
#include "model/search_tree.h"
#include "model/typed_problem.h"

// One simplex table as the page shows it.
struct PagePass : ExactTable {
  int number = 0;  // the table's number on the page
  int iteration = 0;
  bool has_m_row = false;
  std::vector<std::optional<mpq_class>> ratio;  // empty before a key column; nothing where not positive
  int key_column = 0;                           // from 1; 0 for none
  int key_row = 0;
  std::string notes;  // the sentences under the table
};

// A table of the method past the page's budget, shown by its heading and what came of it: its pivot, its
// verdict, its cut.
struct BriefPass {
  int number = 0;
  std::string notes;
};

// A point of the plane X1, X2 with the numbers of the tables whose basic solution it is.
struct VisitedPoint {
  mpq_class x1, x2;
  std::vector<int> tables;
};

// How the run ended, at the top of the page: the verdict in plain words and the report's sentence.
struct PageEnding {
  std::string verdict;
  std::string report_sentence;
};

// Where the run stands: the method has not begun (the run has no page), the method, branch and bound from
// node 1 on; each ended, after which a stop is no longer the page's news. A node that ends in no solution
// ends the method as the page sees it, while the search goes on.
enum class PageStage { kNotBegun, kMethod, kMethodEnded, kSearch, kSearchEnded };

// What the run has shown the page, appended as the events come; the sections draw it.
struct PageRecord {
  PageStage stage = PageStage::kNotBegun;
  TypedProblem problem;
  std::optional<PagePass> pass;    // the table now shown, until the next event completes it
  std::optional<BriefPass> brief;  // or by its outcome only
  std::optional<PagePass> first;   // the canonical form, for the answer's dual values
  int tables = 0;
  int cuts = 0;
  std::vector<std::string> last_columns;  // the columns of the table shown before
  TypedForms forms;                       // slack variables in the typed ones
  std::vector<VisitedPoint> visited;      // two variables only
  std::vector<TypedForm> cut_forms;       // each cut as form >= 0, where it can be written so
  std::vector<TypedForm> branches;        // bound rows of branch and bound as forms >= 0, for the picture
  std::optional<std::vector<mpq_class>> answer;  // X1..Xn of the answer, from 1
  std::optional<Ray> ray;                        // an unbounded problem's
  std::optional<PageEnding> ending;
  std::optional<RunEnd> stop;  // a run-time error or the interrupt key before the method's end
  std::vector<std::pair<std::string, std::string>> contents;  // (id, heading) of a long run's parts
  std::optional<SearchEnd> search_end;
  int best_node = 0;  // the record's node, when the search ended

  bool searching() const { return stage == PageStage::kSearch || stage == PageStage::kSearchEnded; }
  bool ended() const { return stage == PageStage::kMethodEnded || stage == PageStage::kSearchEnded; }
};
