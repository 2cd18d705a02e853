#pragma once

#include <optional>
#include <string>
#include <vector>

#include "model/problem_state.h"
#include "model/search_tree.h"
#include "model/typed_problem.h"
#include "page/page_report.h"

// The parts the page is made of, each a complete piece of HTML.

// A table of more columns takes the page's width with equal columns and numbers that may wrap, so that a
// table of 30 columns fits an A4 page without a horizontal scroll.
inline constexpr int kWideTable = 12;

// The head of the document up to the opening of its main part, with the style and the decimals switch.
std::string PageHead();
// Closes the main part and the document.
inline constexpr const char* kPageClosing = "</main>\n</body>\n</html>\n";

// The problem as typed, in ordinary notation.
std::string ProblemSection(const TypedProblem& problem);

// The canonical form of the first table, with a sentence for each change made to the typed rows.
std::string CanonicalSection(const TypedProblem& problem, const PageReport::Pass& first, bool converted);

// One table with its marks, and the notes under it.
std::string PassSection(const PageReport::Pass& pass);

// The sentence of a key column and of a key row chosen by `rule`.
std::string KeyColumnReason(const PageReport::Pass& pass, KeyRule rule);
std::string KeyRowReason(const PageReport::Pass& pass, KeyRule rule);

// The answer: the objective value, every typed variable, each row's slack, the check by substitution and,
// for a linear problem, the dual values computed from the final basis and the first table.
std::string AnswerSection(const TypedProblem& problem, const ProblemState& state,
                          const PageReport::Pass& first, const std::vector<mpq_class>& x);

// A paragraph of the page: a sentence of the method (kept as the report writes it) and its explanation.
std::string VerdictParagraph(std::string_view sentence, std::string_view explanation);

// The value of X1..Xn in the current table: B of the row where Xj is basic, else 0; index 0 unused.
std::vector<mpq_class> TypedValues(const ProblemState& state, int variables);

// The dual values of the typed rows at an optimum of a linear problem, y_i = ∂F/∂b_i, from the final
// basis B (the first table's columns of the basic variables): y'ᵀB = c_Bᵀ, each y'_i turned back through
// the row's sign change, scaling and the direction conversion. Nothing when an artificial variable is
// basic or a basic column is not in the first table. Index 0 unused.
std::optional<std::vector<mpq_class>> DualValues(const TypedProblem& problem, const ProblemState& state,
                                                 const PageReport::Pass& first);

// The picture of a problem in two variables: the rows, the feasible region, the objective, the visited
// points in order, the integer points and the cuts; `answer` the optimum when there is one.
struct PlaneView {
  const TypedProblem* problem = nullptr;
  const std::vector<std::pair<mpq_class, mpq_class>>* visited = nullptr;
  const std::vector<PageReport::TypedForm>* cuts = nullptr;
  const std::optional<std::vector<mpq_class>>* answer = nullptr;
  const std::vector<PageReport::TypedForm>* branches = nullptr;  // bound rows of branch and bound, form >= 0
};
std::string PictureSection(const PlaneView& view);

// Branch and bound (search_section.cc): the opening of a node's foldable part, with its bound row; the
// sentence of its end; the branching of a node; a cutting row taken out to make room; the tree as a
// picture and a table, with the sentence that ended the search.
std::string NodeOpening(const SearchNode& node);
std::string NodeEndParagraph(const SearchNode& node);
std::string BranchingParagraph(const SearchNode& node);
std::string CutRowRemovedParagraph(std::string_view surplus);
std::string SearchSection(const SearchTree& tree);
