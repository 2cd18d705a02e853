// What the page quotes and shows of the analysis, against the listing and the analysis itself: every
// sentence the page quotes is the listing's, and the dual values and ranges it shows are the analysis's.

#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "analysis/dual_values.h"
#include "analysis/sensitivity_ranges.h"
#include "base/cp866.h"
#include "page_run.h"
#include "problem_text.h"
#include "random_problems.h"
#include "simplex/simplex_loop.h"

namespace {

// Every sentence the page quotes as the report's (a verdict, a stop, the search's end) is in the listing
// word for word, at every end of the method: a line break of the page, or of the listing, and the listing's
// run of spaces (a number's field) as one space.
TEST(PageTest, WhatThePageQuotesTheListingSays) {
  const IntegerSearch bb{IntegerMethod::kBranchAndBound};
  const struct {
    const char* problem;
    IntegerSearch search;
  } cases[] = {
      {"max: 3 2; 1 1 <= 4; 1 3 <= 6", {}},
      {"max: 1 0; -1 1 <= 2", {}},
      {"min: 1 1; 1 1 <= 2; 1 1 >= 3", {}},
      {"min: -1 0; 0 1 >= 1; 0 1 <= 0.5", {}},
      {"int min: 1; 2 = 1", {}},
      {"int min: 1; 2 = 1", bb},
      {"int max: 7 -2; 5 1 <= 17; 8 -2 <= 17", {}},
      {"int max: 7 -2; 5 1 <= 17; 8 -2 <= 17", bb},
      {"int max: 2 1 3; 1 1 1 = 5.5; 2 0 1 <= 7; 0 3 1 >= 2", bb},
      {"max: 8 9 -3 8; -4 3 1 0 <= 0; -2 -1 -4 4 <= 0; 4 -1 3 4 <= 0; 4 2 4 2 <= 1", {}},
  };
  static const std::regex kQuoted("<q class=\"said\">(.*?)</q>");
  for (const auto& c : cases) {
    const PageRun run = RunWithPage(ParseProblem(c.problem), "FileOut.html", -1, c.search);
    ASSERT_FALSE(run.end) << c.problem;
    const std::string listing = std::regex_replace(Cp866LinesToUtf8(run.listing), std::regex("[ \\n]+"), " ");
    int quoted = 0;
    for (auto it = std::sregex_iterator(run.page.begin(), run.page.end(), kQuoted);
         it != std::sregex_iterator(); ++it, ++quoted) {
      const std::string said = std::regex_replace((*it)[1].str(), std::regex(" ?<br>"), " ");
      EXPECT_NE(listing.find(said), std::string::npos)
          << "\"" << said << "\" is not in the listing of " << c.problem;
    }
    EXPECT_GT(quoted, 0) << c.problem;
  }
}

// The dual values shown, in the order of the rows.
std::vector<mpq_class> PageDuals(const std::string& page) {
  static const std::regex kDual("<td class=\"n dual\"[^>]*><span class=\"q\">([^<]*)</span>");
  std::vector<mpq_class> duals;
  for (auto it = std::sregex_iterator(page.begin(), page.end(), kDual); it != std::sregex_iterator(); ++it) {
    std::string text = (*it)[1].str();
    if (text.starts_with("−")) text.replace(0, std::string("−").size(), "-");
    mpq_class value(text);
    value.canonicalize();
    duals.push_back(value);
  }
  return duals;
}

// The dual values the page shows are the analysis's, at every optimum where it finds them.
TEST(PageTest, TheDualValuesShownAreTheAnalysiss) {
  int compared = 0;
  for (const TypedProblem& problem : RandomProblems(93000, 900, false)) {
    PageRun run = RunWithPage(problem);
    if (run.outcome != MethodOutcome::kSolved) continue;
    const auto first = std::make_unique<ProblemState>();
    SetUpFirstTable(problem, *first);
    const std::optional<DualValues> duals = FindDualValues(problem, *run.state, TakeExactTable(*first));
    const std::vector<mpq_class> shown = PageDuals(run.page);
    if (!duals) {
      EXPECT_TRUE(shown.empty()) << ProblemText(problem);
      continue;
    }
    EXPECT_EQ(shown, std::vector<mpq_class>(duals->row.begin() + 1, duals->row.end()))
        << ProblemText(problem);
    ++compared;
  }
  EXPECT_GT(compared, 100);
}

// The ranges of the page's answer of one kind ("rhs-range" by row, "cost-range" by column), in order: the
// exact ends, an open end as nothing.
std::vector<std::pair<std::optional<mpq_class>, std::optional<mpq_class>>> PageRanges(
    const std::string& page, const std::string& kind) {
  const std::regex shown("<tr class=\"" + kind +
                         "\" data-[a-z]+=\"[0-9]+\" data-low=\"([^\"]*)\" data-high=\"([^\"]*)\"");
  auto end = [](const std::string& text) -> std::optional<mpq_class> {
    if (text == "inf") return std::nullopt;
    mpq_class value(text);
    value.canonicalize();
    return value;
  };
  std::vector<std::pair<std::optional<mpq_class>, std::optional<mpq_class>>> ranges;
  for (auto it = std::sregex_iterator(page.begin(), page.end(), shown); it != std::sregex_iterator(); ++it)
    ranges.emplace_back(end((*it)[1].str()), end((*it)[2].str()));
  return ranges;
}

// The ranges the page shows, of each row's free term and each objective coefficient, are the analysis's.
TEST(PageTest, TheRangesShownAreTheAnalysiss) {
  int compared = 0;
  for (const TypedProblem& problem : RandomProblems(94000, 600, false)) {
    const PageRun run = RunWithPage(problem);
    if (run.outcome != MethodOutcome::kSolved || run.page.find("class=\"rhs-range\"") == std::string::npos)
      continue;
    const auto first = std::make_unique<ProblemState>();
    SetUpFirstTable(problem, *first);
    const std::optional<SensitivityRanges> ranges =
        FindSensitivityRanges(problem, TakeExactTable(*first), TakeExactTable(*run.state).basis);
    ASSERT_TRUE(ranges) << ProblemText(problem);
    auto expected = [](const std::vector<Range>& ranges) {
      std::vector<std::pair<std::optional<mpq_class>, std::optional<mpq_class>>> ends;
      for (std::size_t k = 1; k < ranges.size(); ++k) ends.emplace_back(ranges[k].low, ranges[k].high);
      return ends;
    };
    EXPECT_EQ(PageRanges(run.page, "rhs-range"), expected(ranges->free_term)) << ProblemText(problem);
    EXPECT_EQ(PageRanges(run.page, "cost-range"), expected(ranges->cost)) << ProblemText(problem);
    ++compared;
  }
  EXPECT_GT(compared, 60);
}

}  // namespace
