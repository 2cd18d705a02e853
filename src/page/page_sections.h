#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/problem_state.h"
#include "model/search_tree.h"
#include "page/node_tables.h"
#include "page/page_record.h"

// The parts of the page drawn from the run's record: the verdicts with their explanations and the endings
// they set (verdict_notes), and what the page puts around its published text at the end (run_sections).

// The verdicts of the method, each its sentence of the listing and a plain explanation.
std::string CyclingNote();
std::string NoKeyRowNote();
std::string InconsistentAtKeyColumnNote();
std::string BasisConflictNote();
std::string OptimumNote(const ProblemState& state);
std::string InconsistentNote();
std::string BranchAndBoundNote(bool after_cuts);
std::string IterationLimitNote();

// How the run ended, for the top of the page.
PageEnding UnboundedEnding(const TypedProblem& problem, bool has_ray);
PageEnding InconsistentEnding(int cuts);
PageEnding BasisConflictEnding();
PageEnding IterationLimitEnding();
// The search's own end; none where it leaves the ending to its record's answer.
std::optional<PageEnding> SearchEnding(const SearchTree& tree);
PageEnding OptimumEnding(const PageRecord& record, const mpq_class& value, int iteration);

// One sentence where the page shows the method's tables from `from_table` on by their outcomes only.
std::string TablesSummarisedParagraph(int from_table);
// Such a table, and its pivot.
std::string BriefPassSection(const BriefPass& brief);
std::string BriefPivotText(const ProblemState& state);

// The nodes on the path from node 1 to the answer (the record, or where there is none the node solved
// last), each with its bound row, its last table where `kept` has it and the page is below its budget, and
// how it ended; their tables numbered on from `tables`.
struct PathPart {
  std::string html;
  std::vector<std::pair<int, int>> shown;  // the nodes shown, each with its table's number (0 for none)
};
PathPart PathSection(const SearchTree& tree, const NodeTables& kept, std::size_t page_size, int& tables);

// The verdict and the contents, which go in under the problem once the run has ended.
std::string PageSummary(const PageRecord& record);
// What follows the published text: the table the run stopped in, the stop, and the picture of a problem
// in two variables.
std::string PageTail(const PageRecord& record);

// What a handled ending signal adds to the published page.
inline constexpr std::string_view kClosingAtSignal =
    "<section class=\"stop\"><h2>Расчёт остановлен</h2><p>Программа завершена сигналом; страница "
    "показывает то, что было получено до этого.</p></section>\n</main>\n</body>\n</html>\n";
