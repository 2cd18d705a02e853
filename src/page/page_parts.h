#pragma once

#include <optional>
#include <string>
#include <vector>

#include "analysis/dual_values.h"
#include "analysis/sensitivity_ranges.h"
#include "model/problem_state.h"
#include "model/search_tree.h"
#include "model/typed_problem.h"
#include "page/page_report.h"

// The parts the page is made of, each a complete piece of HTML.

// The table of `state` as the page keeps it, numbered `number` on the page.
PageReport::Pass TakePass(const ProblemState& state, int number);
// The same written into `pass`, whose room is reused.
void FillPass(const ProblemState& state, int number, PageReport::Pass& pass);

// The classes of a table whose columns need `widths` characters each: "" where it fits an A4 portrait page
// in the page's type; else " wide", a smaller type, and where it does not fit the portrait page so either
// " landscape" (its section prints on a landscape page), with the largest of the smaller types in which it
// fits there (" wider", " widest").
std::string WideClasses(const std::vector<std::size_t>& widths);

// The characters of a cell's text, a UTF-8 character counted once.
std::size_t TextWidth(std::string_view text);

// The page's style sheet, for screen and A4 paper: also the style of the documents written beside the
// pages (a class's sheet and answer key).
std::string PageStyle();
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

// The columns that may enter (not artificial, the index value improving F), from 1.
std::vector<int> CandidateColumns(const PageReport::Pass& pass);

// The notes of a table: its basic solution and F (with its degeneracy), the candidate columns, the first
// table's index row worked out term by term, and an entry of the next table by the rectangle rule.
std::string BasicSolutionText(const PageReport::Pass& pass);
std::string CandidatesText(const PageReport::Pass& pass);
std::string IndexRowWorked(const PageReport::Pass& pass);
std::string RectangleText(const PageReport::Pass& pass);

// The sentence of a key column and of a key row chosen by `rule`, with a tie and the rule that settles it.
std::string KeyColumnReason(const PageReport::Pass& pass, KeyRule rule);
std::string KeyRowReason(const PageReport::Pass& pass, KeyRule rule);

// The answer: the objective value, every typed variable, each row's slack, the check by substitution and,
// for a linear problem, the dual values computed from the final basis and the first table.
// `last` the final table, for a second optimal vertex and the degeneracy of the optimum.
std::string AnswerSection(const TypedProblem& problem, const ProblemState& state,
                          const PageReport::Pass& first, const PageReport::Pass& last,
                          const std::vector<mpq_class>& x);

// The section of cut `number`, told when its row is in the next table; with the cut as a form ≥ 0 in the
// typed variables where it can be written so.
struct CutPart {
  std::string html;
  std::optional<PageReport::TypedForm> typed;
};
CutPart CutSection(const ProblemState& state, int typed, const TypedForms& forms, int number);

// The ray of an unbounded last table (its key column without a positive entry), in the typed variables;
// nothing while an artificial variable is positive in the basis.
std::optional<PageReport::Ray> RayOf(const ProblemState& state, const TypedProblem& problem);
std::string RaySection(const TypedProblem& problem, const PageReport::Ray& ray);

// A paragraph of the page: a sentence of the method (kept as the report writes it) and its explanation.
std::string VerdictParagraph(std::string_view sentence, std::string_view explanation);

// The dual problem written out with the dual values, its optimum equal to F (`value`); and the ranges over
// which each free term and each objective coefficient may move while the final basis stays optimal, where
// they are known.
std::string SensitivitySection(const TypedProblem& problem, const DualValues& duals, const mpq_class& value,
                               const std::optional<SensitivityRanges>& ranges);

// The picture of a problem in two variables: the rows, the feasible region, the objective, the visited
// points in order, the integer points and the cuts; `answer` the optimum when there is one.
struct PlaneView {
  const TypedProblem* problem = nullptr;
  const std::vector<PageReport::VisitedPoint>* visited = nullptr;
  const std::vector<PageReport::TypedForm>* cuts = nullptr;
  const std::optional<std::vector<mpq_class>>* answer = nullptr;
  const std::optional<PageReport::Ray>* ray = nullptr;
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
std::string BoundReplacedParagraph(const SearchNode& node, const Real& weaker, std::string_view surplus);
std::string SearchSection(const SearchTree& tree);
