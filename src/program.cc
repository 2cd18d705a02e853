#include "program.h"

#include <memory>

#include "base/output_file.h"
#include "dialogue/colors.h"
#include "dialogue/entry_form.h"
#include "dialogue/questions.h"
#include "dialogue/title_screen.h"
#include "dialogue/wait_screen.h"
#include "problem_file/lp_writer.h"
#include "report/listing_report.h"
#include "report/report_pair.h"
#include "simplex/simplex_loop.h"

namespace {

// The practice data of the method run again under the other chosen rule (the program's or Dantzig's), which
// the page's practice offers a student whose textbook follows it: from the state as the run began, told
// to a page that only keeps its numbers. A run-time error of that run leaves the practice without it; the
// interrupt key ends the program as anywhere.
std::string OtherRulePractice(const TypedProblem& problem, const ProblemState& before, KeyRule rule,
                              const IntegerSearch& search) {
  const auto state = std::make_unique<ProblemState>(before);
  PageReport other("", false);
  other.Begin(problem);
  try {
    SolveEnteredProblem(*state, other, {}, rule == KeyRule::kUsual ? KeyRule::kDantzig : KeyRule::kUsual,
                        search);
  } catch (const RunEnd& end) {
    if (end.cause() == RunEnd::Cause::kInterrupt) throw;
    return "";
  }
  return other.PracticeBlock("practice-data-other");
}

// The method with its wait screen, told to the listing and, when there is one, to the page. The page is
// told each event before the listing, so that it holds what a failing listing did not get.
MethodOutcome Solve(Console& console, const TypedProblem& problem, ProblemState& state, ReportWriter& report,
                    const RunSettings& settings, PageReport* page) {
  ListingReport listing(report);
  const auto wait_screen = [&] { ShowWaitScreen(console, settings.report); };
  const IntegerSearch search{settings.integer_method, IntegerVariablesOf(problem), settings.node_limit};
  if (page == nullptr) return SolveEnteredProblem(state, listing, wait_screen, settings.key_rule, search);
  page->Begin(problem);
  ReportPair reports(*page, listing);
  const auto before = std::make_unique<ProblemState>(state);
  const MethodOutcome outcome = SolveEnteredProblem(state, reports, wait_screen, settings.key_rule, search);
  if (settings.key_rule != KeyRule::kBland) {
    page->OtherRulePractice(OtherRulePractice(problem, *before, settings.key_rule, search));
  }
  return outcome;
}

// The complete problem kept as a file and loaded into the state; then the method starts, and only now do
// an earlier report and its page give way, so that a run ended before leaves them as they were; the
// method, and the answer shown at the end.
MethodOutcome SolveAndShow(Console& console, const TypedProblem& problem, ProblemState& state,
                           ReportWriter& report, const RunSettings& settings, PageReport* page) {
  if (!settings.problem.empty()) WriteProblemFile(settings.problem, problem);
  LoadTypedProblem(problem, state);
  if (!settings.earlier_page.empty()) RemoveWholeFile(settings.earlier_page, "page file");
  report.CreateReport();
  const MethodOutcome outcome = Solve(console, problem, state, report, settings, page);
  ShowAnswer(console, report.outcome().Utf8());
  return outcome;
}

}  // namespace

MethodOutcome RunProgram(Console& console, TypedProblem& problem, ProblemState& state, ReportWriter& report,
                         const RunSettings& settings, PageReport* page) {
  ShowTitle(console);
  console.SetTextColor(kWhite);
  console.Clear();
  state.Iter = 0;
  report.CheckReport();
  AskQuestions(console, problem);
  EnterCoefficients(console, problem);
  return SolveAndShow(console, problem, state, report, settings, page);
}

MethodOutcome RunGivenProblem(Console& console, const TypedProblem& problem, ProblemState& state,
                              ReportWriter& report, const RunSettings& settings, PageReport* page) {
  state.Iter = 0;
  report.CheckReport();
  return SolveAndShow(console, problem, state, report, settings, page);
}
