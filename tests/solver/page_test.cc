// The page of whole runs, beside the listing: the listing stays what it is without the page, the page
// shows every table the listing shows, the answer's check holds, the dual values and ranges are the
// analysis's, and a run that stops or a signal still leaves a complete page.

#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "analysis/dual_values.h"
#include "analysis/sensitivity_ranges.h"
#include "base/cp866.h"
#include "base/page_at_signal.h"
#include "base/run_end.h"
#include "page/page_report.h"
#include "random_problems.h"
#include "report/listing_report.h"
#include "report/memory_report.h"
#include "report/report_pair.h"
#include "simplex/simplex_loop.h"
#include "testing/report_dir.h"

namespace {

struct PageRun {
  std::optional<MethodOutcome> outcome;
  std::optional<RunEnd> end;
  std::string listing;
  std::string page;
  std::unique_ptr<ProblemState> state = std::make_unique<ProblemState>();
};

// The listing in memory, until a disk is full: the item after the first `items` fails as a file's write
// would.
class FillingReport final : public ReportWriter {
 public:
  explicit FillingReport(int items) : room_(items) {}
  const std::string& bytes() const { return bytes_; }

 protected:
  void MakeEmpty() override { bytes_.clear(); }
  void AppendItem(std::string_view item) override {
    if (room_-- == 0) RaiseRuntimeError(ENOSPC, "report file");
    bytes_ += item;
  }

 private:
  int room_;
  std::string bytes_;
};

// The problem typed, loaded, and solved with both reports; `page_path` is where the page would go. The
// listing takes `listing_items` items at the most.
PageRun RunWithPage(const TypedProblem& problem, const std::string& page_path = "FileOut.html",
                    int listing_items = -1, const IntegerSearch& search = {}) {
  PageRun run;
  const TypedProblem& typed = problem;
  LoadTypedProblem(typed, *run.state);
  FillingReport memory(listing_items);
  memory.CreateReport();
  ListingReport listing(memory);
  PageReport page(page_path);
  page.Begin(typed);
  ReportPair reports(page, listing);
  try {
    run.outcome = SolveEnteredProblem(*run.state, reports, {}, KeyRule::kUsual, search);
  } catch (const RunEnd& end) {
    run.end = end;
    page.Stopped(end);
  }
  run.listing = memory.bytes();
  run.page = page.Html();
  return run;
}

int Count(const std::string& text, const std::string& what) {
  int count = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
  return count;
}

// The listing's header line of a table opens with C and Б (Б is 0x81 in code page 866).
int ListingTables(const std::string& listing) {
  return Count(listing, "     C      \x81        H");
}

// The page's text without its markup, as a reader sees it.
std::string Text(const std::string& page) {
  return std::regex_replace(page, std::regex("<[^>]*>"), "");
}

// A problem file's variables rewritten into x >= 0 (x >= 1, y free, z = 2 fixed): the page says which
// column is which and each rewrite, and gives the answer back in the file's variables, names escaped,
// with each of the file's rows checked in them.
TEST(PageTest, AFilesVariablesAndTheirRewritesAndTheAnswerInThem) {
  TypedProblem problem = ParseProblem("min: 3 -1 1; 1 1 -1 <= 7; 1 -1 1 >= -3; 0 1 -1 <= 3");
  // z was 2z in c&1 and -z in row 3 before its substitution.
  problem.file_variables = {{"x<1>", Real(1), 1, 0},
                            {"y", Real(), 2, 3},
                            {"z", Real(2), 0, 0, {Real(), Real(2), Real(), Real(-1)}}};
  problem.objective_constant = 7;
  problem.row_name[1] = "c&1";
  const PageRun run = RunWithPage(problem);
  ASSERT_EQ(run.outcome, MethodOutcome::kSolved);
  const std::size_t names = run.page.find("<section class=\"file-variables\">");
  ASSERT_NE(names, std::string::npos);
  EXPECT_LT(names, run.page.find("<section class=\"pass\""));
  for (const char* part : {"<td>x&lt;1&gt;</td><td>1 + X1</td>", "<td>y</td><td>X2 - X3</td>",
                           "<td>z</td><td>2</td>", "<td>c&amp;1</td><td>R1</td>"}) {
    EXPECT_NE(run.page.find(part, names), std::string::npos) << part;
  }
  const std::string sentences = Text(run.page.substr(names));
  for (const char* part : {"x&lt;1&gt; ≥ 1", "y = X2 − X3", "z = 2 подставлено", "равна 7 + F"})
    EXPECT_NE(sentences.find(part), std::string::npos) << part;
  const std::size_t answer = run.page.find("<section class=\"file-answer\">");
  ASSERT_NE(answer, std::string::npos);
  EXPECT_NE(Text(run.page.substr(answer)).find("Fmin = 4"), std::string::npos);
  for (const char* part :
       {"<td>x&lt;1&gt;</td><td class=\"n\" title=\"1.0000\"><span class=\"q\">1</span></td>",
        "<td>y</td><td class=\"n\" title=\"3.0000\"><span class=\"q\">3</span></td>",
        "<td>z</td><td class=\"n\" title=\"2.0000\"><span class=\"q\">2</span></td>"}) {
    EXPECT_NE(run.page.find(part, answer), std::string::npos) << part;
  }
  // The check in the file's rows: the shifts and the fixed value back on the left, the free terms as the
  // file has them (c&1: x + y + 2z <= 7 + 1 + 4, R2: x - y >= -3 + 1, R3: y - z <= 3 - 2).
  const std::string check = Text(run.page.substr(answer, run.page.find("</section>", answer) - answer));
  for (const char* part :
       {"c&amp;1: 1·1 + 1·3 + 2·2 = 8 ≤ 12 ✓", "R2: 1·1 − 1·3 = −2 ≥ −2 ✓", "R3: 1·3 − 1·2 = 1 ≤ 1 ✓"}) {
    EXPECT_NE(check.find(part), std::string::npos) << part << "\n" << check;
  }
  // Named columns alone are the file's variables: the answer's own check is theirs.
  TypedProblem named = ParseProblem("max: 3 -1; 1 1 <= 4; 2 1 <= 6");
  named.variable_name[1] = "chairs";
  named.variable_name[2] = "tables";
  const PageRun named_run = RunWithPage(named);
  EXPECT_NE(named_run.page.find("<section class=\"file-answer\">"), std::string::npos);
  EXPECT_EQ(named_run.page.find("file-check"), std::string::npos);
  // A typed problem has neither part, nor has a file whose names are the tables' own.
  const PageRun typed = RunWithPage(ParseProblem("max: 3 -1; 1 1 <= 4; 2 1 <= 6"));
  EXPECT_EQ(typed.page.find("file-"), std::string::npos);
  TypedProblem same = ParseProblem("max: 3 -1; 1 1 <= 4; 2 1 <= 6");
  same.variable_name[1] = "x1";
  same.variable_name[2] = "X2";
  same.row_name[1] = "r1";
  EXPECT_EQ(RunWithPage(same).page.find("file-"), std::string::npos);
}

TEST(PageTest, EveryTableOfTheListingAndTheAnswersCheck) {
  int solved = 0, summarised = 0;
  for (bool integer : {false, true}) {
    for (const TypedProblem& problem : RandomProblems(integer ? 90000 : 91000, 400, integer)) {
      const PageRun run = RunWithPage(problem);
      // A long branch and bound shows its later nodes by their rows in the tree table alone, and the page
      // stays below 20 MB.
      if (run.page.find("class=\"nodes-summarised\"") != std::string::npos) {
        EXPECT_LT(Count(run.page, "<section class=\"pass"), ListingTables(run.listing));
        EXPECT_LT(run.page.size(), 20u << 20) << ProblemText(problem);
        ++summarised;
      } else {
        EXPECT_EQ(Count(run.page, "<section class=\"pass"), ListingTables(run.listing))
            << ProblemText(problem);
        // One pivot element marked for each key row of the listing.
        EXPECT_EQ(Count(run.page, " pivot\""), Count(run.listing, ToCp866("Ключевая строка")))
            << ProblemText(problem);
      }
      EXPECT_EQ(run.page.find("class=\"fail\""), std::string::npos) << ProblemText(problem);
      if (run.outcome != MethodOutcome::kSolved) continue;
      ++solved;
      EXPECT_EQ(Count(run.page, "check-line"), problem.rows + 1);
      EXPECT_EQ(Count(run.page, "class=\"variable\""), problem.variables);
      EXPECT_TRUE(run.page.ends_with("</html>\n"));
    }
  }
  EXPECT_GT(solved, 80);
  EXPECT_LT(summarised, 20);
}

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

TEST(PageTest, ARunTimeErrorIsSaidAtTheEndOfAPageThatHoldsTheTablesReached) {
  // The listing's disk is full in the second table's header (the first table, its index row and key line
  // take 46 items).
  const PageRun run = RunWithPage(ParseProblem("max: 3 -1; 1 1 <= 4; 2 1 <= 6"), "FileOut.html", 50);
  ASSERT_TRUE(run.end);
  EXPECT_NE(run.page.find("Runtime error 028 at report file."), std::string::npos);
  EXPECT_EQ(Count(run.page, "<section class=\"pass"), 2);
  EXPECT_TRUE(run.page.ends_with("</html>\n"));
}

TEST(PageTest, EachCutInTheTypedVariablesIsViolatedByTheOptimumItCuts) {
  // The cuts of this problem hold at every integer point and cut off 17/8 and 5/2.
  const PageRun run = RunWithPage(ParseProblem("int max: 7 -2; 5 1 <= 17; 8 -2 <= 17"));
  ASSERT_EQ(run.outcome, MethodOutcome::kSolved);
  static const std::regex kCut("<span class=\"formula typed-cut\">(.*?)</span>\\.</p>");
  std::vector<std::string> cuts;
  for (auto it = std::sregex_iterator(run.page.begin(), run.page.end(), kCut); it != std::sregex_iterator();
       ++it)
    cuts.push_back(Text((*it)[1].str()));
  // The first cut, 1/4·X2 + 3/8·x4 >= 3/8 with x4 = 17 - 8X1 + 2X2, is 6 - 3X1 + X2 >= 0, written as
  // a row of the problem is.
  ASSERT_EQ(cuts.size(), 2u);
  EXPECT_EQ(cuts[0], "3X₁ − X₂ ≤ 6");
  // Decimal rows multiplied by the least whole numbers, 4 and 10 (2X₁ + 4X₂ ≤ 7 and 10X₁ + 3X₂ ≤ 21): the
  // cuts in X in their least whole coefficients: 4X₁ + 4X₂ ≤ 9 divided by 4, 10X₁ + 4X₂ ≤ 21 by 2.
  const PageRun decimal = RunWithPage(ParseProblem("int max: 3 2; 0.5 1 <= 1.75; 1 0.3 <= 2.1"));
  ASSERT_EQ(decimal.outcome, MethodOutcome::kSolved);
  EXPECT_NE(Text(decimal.page).find("2X₁ + 4X₂ + x₃ = 7"), std::string::npos);
  std::vector<std::string> scaled;
  for (auto it = std::sregex_iterator(decimal.page.begin(), decimal.page.end(), kCut);
       it != std::sregex_iterator(); ++it)
    scaled.push_back(Text((*it)[1].str()));
  EXPECT_EQ(scaled, (std::vector<std::string>{"3X₁ + 4X₂ ≤ 8", "X₁ + X₂ ≤ 9/4", "5X₁ + 2X₂ ≤ 21/2",
                                              "2X₁ + X₂ ≤ 21/5", "5X₁ + 4X₂ ≤ 10"}));
}

// A term's sign is written once, by the sum it stands in: the dual's value with a negative free term
// is "4·3 − 1·0", never "+ −1·0".
TEST(PageTest, NoSignIsWrittenTwice) {
  for (const char* problem : {"max: 3 2; 1 1 <= 4; -1 1 <= -1", "min: -1 0; 0 1 >= 1; 0 1 <= 0.5",
                              "max: 2 3; 1 1 >= 2; 1 2 <= 8; 3 1 >= 3"}) {
    const std::string text = Text(RunWithPage(ParseProblem(problem)).page);
    for (const char* twice : {"+ −", "− −", "+ +"})
      EXPECT_EQ(text.find(twice), std::string::npos) << problem << ": " << twice;
  }
  EXPECT_NE(Text(RunWithPage(ParseProblem("max: 3 2; 1 1 <= 4; -1 1 <= -1")).page).find("G = 4·3 − 1·0 = 12"),
            std::string::npos);
}

// The contents of a long run by stage: the method's tables, each cut with the tables after it, each node
// of branch and bound with its own, the answer.
TEST(PageTest, TheContentsOfALongRunGoByStage) {
  const auto stages = [](const std::string& page) {
    const std::size_t from = page.find("<nav class=\"contents\">");
    std::vector<std::string> items;
    if (from == std::string::npos) return items;
    static const std::regex kItem("<li>(.*?)</li>");
    const std::string nav = page.substr(from, page.find("</nav>", from) - from);
    for (auto it = std::sregex_iterator(nav.begin(), nav.end(), kItem); it != std::sregex_iterator(); ++it)
      items.push_back(Text((*it)[1].str()));
    return items;
  };
  const std::vector<std::string> cuts =
      stages(RunWithPage(ParseProblem("int max: 3 2; 0.5 1 <= 1.75; 1 0.3 <= 2.1")).page);
  ASSERT_EQ(cuts.size(), 7u);
  EXPECT_EQ(cuts[0], "Симплекс-метод: Таблица 1, Таблица 2, Таблица 3");
  EXPECT_EQ(cuts[1], "Отсечение 1: Таблица 4, Таблица 5, Таблица 6");
  EXPECT_EQ(cuts[6], "Ответ");
  const std::vector<std::string> nodes =
      stages(RunWithPage(ParseProblem("int max: -56 -57; 38 -45 >= 97; -14 54 >= 47"), "FileOut.html", -1,
                         IntegerSearch{IntegerMethod::kBranchAndBound})
                 .page);
  ASSERT_GE(nodes.size(), 3u);
  // Node 1 is the method's own run; each later node opens with its bound row.
  EXPECT_EQ(nodes,
            (std::vector<std::string>{"Симплекс-метод: Таблица 1, Таблица 2, Таблица 3", "Узел 2: Таблица 4",
                                      "Узел 3: Таблица 5, Таблица 6", "Узел 4: Таблица 7",
                                      "Узел 5: Таблица 8, Таблица 9, Таблица 10", "Ответ"}));
}

// The canonical form says each change made to the typed rows, with the factor it was made by.
TEST(PageTest, TheCanonicalFormSaysEachChangeOfTheTypedRows) {
  const struct {
    const char* problem;
    std::vector<std::string> said;
    std::vector<std::string> not_said;
  } cases[] = {
      {"max: 3 -1; 1 1 <= 4; 2 1 <= 6", {"F = 3X₁ − X₂ → max", "X₁ + X₂ + x₃ = 4"}, {"умножена", "−F"}},
      {"max: 3 2; 1 1 <= 4; -1 1 <= -1",
       {"Строка 2 умножена на −1", "−F = −3X₁ − 2X₂ + My₁ → min", "X₁ − X₂ − x₄ + y₁ = 1",
        "пишет ту же задачу с −M: F = 3X₁ + 2X₂ − My₁ → max"},
       {"Строка 1 умножена"}},
      {"int max: 1; 0.123456 <= 0.4", {"Строка 1 умножена на 15625", "1929X₁ + x₂ = 6250"}, {"−F"}},
      {"int min: 1 1; -0.5 -1 >= -2.5",
       {"Строка 1 умножена на −1", "Строка 1 умножена на 2,", "X₁ + 2X₂ + x₃ = 5"},
       {}},
      {"min: 2 3; 1 1 >= 4", {"F = 2X₁ + 3X₂ + My₁ → min", "y₁ — искусственная переменная строки 1"}, {"−F"}},
      {"int max: 3 -1; 1 1 <= 4; 2 1 <= 6", {"решается как максимум F", "её цена в F будет −M"}, {"−F"}},
      {"max: 1 1; 1 0 <= 1; 0 1 <= 1; 1 1 <= 3; 1 1 >= 1",
       {"x₃, x₄, x₅ — дополнительные переменные строк 1, 2, 3, по одной на строку",
        "x₆ — дополнительная переменная строки 4 с коэффициентом −1"},
       {"x₄ — дополнительная переменная строки"}},
  };
  for (const auto& c : cases) {
    const std::string page = RunWithPage(ParseProblem(c.problem)).page;
    const std::size_t start = page.find("<section class=\"canonical\"");
    ASSERT_NE(start, std::string::npos) << c.problem;
    const std::string canonical = Text(page.substr(start, page.find("</section>", start) - start));
    for (const std::string& text : c.said)
      EXPECT_NE(canonical.find(text), std::string::npos) << c.problem << ": " << text;
    for (const std::string& text : c.not_said)
      EXPECT_EQ(canonical.find(text), std::string::npos) << c.problem << ": " << text;
  }
}

// Each small problem shows one thing a student must notice; its page says it, and not what would mislead.
TEST(PageTest, EachPageSaysWhatAStudentMustNotice) {
  const struct {
    const char* what;
    const char* problem;
    std::vector<std::string> said;
    std::vector<std::string> not_said;
  } cases[] = {
      {"a tie in θ, then a degenerate basis and optimum",
       "max: 3 9; 1 4 <= 8; 1 2 <= 4",
       {"Ничья по θ: строки 1 и 2 дают одно и то же θ = 2", "Базис вырожден: базисная переменная x₃ равна 0",
        "Оптимум вырожден", "Пределы ниже тоже относятся к найденному базису",
        "Итог: Оптимум найден: Fmax = 18"},
       {"если её свободный член увеличить на единицу", "Оптимум не единственный"}},
      {"an alternative optimum",
       "max: 2 4; 1 2 <= 5; 1 1 <= 4",
       {"Оптимум не единственный", "X² = (0, 5/2), а первая — X¹ = (3, 1)", "X = (1 − t)·X¹ + t·X²"},
       {"Оптимум вырожден"}},
      {"an unbounded ray, a tie in the key column",
       "max: 1 1; -1 1 <= 2; 1 -2 <= 1",
       {"Итог: Целевая функция не ограничена сверху", "X = (0, 2) + t·(1, 1), t ≥ 0", "F = 2 + 2·t",
        "Ничья в ключевом столбце: равные оценки у столбцов 1 и 2"},
       {"Оптимум найден", "Искусственные столбцы не вводятся"}},
      {"an inconsistent problem",
       "min: 1 1; 1 1 <= 2; 1 1 >= 3",
       {"Итог: Решения нет: строки задачи несовместны",
        "В отчёте: РЕШЕНИЙ НЕТ т.к. система ограничений несовместна", "не решение исходной задачи"},
       {"таблица оптимальна", "Оптимум найден"}},
      {"a maximum solved as the minimum of −F",
       "max: 2 3; 1 1 >= 2; 1 2 <= 8; 3 1 >= 3",
       {"а под H — значение −F = Σ", "; −F = 5M."},
       {"а под H — значение F = Σ"}},
      {"an M comparison",
       "min: 2 3; 1 1 >= 4",
       {"решает часть при M", "(X₁) = M·1 − 2 = −2 + M", "Решает часть при M: M (",
        "Искусственные столбцы не вводятся", "Столбец y₁ убран из таблицы"},
       {}},
      {"a typed decimal checked in fractions",
       "max: 1 1; 0.5 1 <= 2",
       {"(1) 1/2·4 + 1·0 = 2 ≤ 2 ✓"},
       {"0.5·"}},
      {"the rectangle rule and θ in fractions, which read one way only",
       "int max: 7 -2; 5 1 <= 17; 8 -2 <= 17",
       {"для строки 1, столбца x₄: −5/8 − (9/4)·(3/8) / (1/4) = −4",
        "для строки 1, столбца x₆: 0 − (−4)·(−1) / (1/2) = −8", "θ = (3/8) / (1/4) = 3/2"},
       {"9/4·3/8 / 1/4", "−4·1/2"}},
      {"the program's rule against the textbooks'",
       "max: 3 -1; 1 1 <= 4; 2 1 <= 6",
       {"правило Данцига", "Базисное решение: X₁ = 0, X₂ = 0, x₃ = 4, x₄ = 6; F = 0",
        "Столбцы-кандидаты (оценка отрицательна): X₁ (Δ = −3)",
        "Здесь r = 2, s — столбец X₁; для строки 1, столбца X₂: 1 − 1·1 / 2 = 1/2",
        "θ = H / a(i, ключевой столбец)", "Как читать таблицу: C — цена базисной переменной"},
       {"Ничья"}},
  };
  for (const auto& c : cases) {
    const std::string page = Text(RunWithPage(ParseProblem(c.problem)).page);
    // The table is explained once, under the first.
    EXPECT_EQ(Count(page, "Как читать таблицу"), 1) << c.what;
    for (const std::string& text : c.said)
      EXPECT_NE(page.find(text), std::string::npos) << c.what << ": " << text;
    for (const std::string& text : c.not_said)
      EXPECT_EQ(page.find(text), std::string::npos) << c.what << ": " << text;
  }
}

// Writes the page as a handled ending signal would, when the second table of the run is told.
class SignalAtTheSecondTable final : public MethodEvents {
 public:
  void Table(const ProblemState&) override {
    if (++tables_ == 2) WritePageAtSignal();
  }

 private:
  int tables_ = 0;
};

TEST(PageTest, AtASignalThePageHoldsWhatWasPublished) {
  ScopedReportDir dir;
  const std::string path = dir.path() + "/FileOut.html";
  const TypedProblem typed = ParseProblem("max: 3 -1; 1 1 <= 4; 2 1 <= 6");
  ProblemState state;
  LoadTypedProblem(typed, state);
  {
    PageReport page(path);
    page.Begin(typed);
    SignalAtTheSecondTable signal;
    ReportPair reports(page, signal);
    SolveEnteredProblem(state, reports, {});
    // The first table is complete once the second begins; the stop is said.
    const std::string mid_run = ReadFileBytes(path);
    EXPECT_TRUE(mid_run.starts_with("<!DOCTYPE html>"));
    EXPECT_TRUE(mid_run.ends_with("</html>\n"));
    EXPECT_EQ(Count(mid_run, "<section class=\"pass"), 1);
    EXPECT_NE(mid_run.find("Расчёт остановлен"), std::string::npos);
    // Once the method has ended, a signal writes every table and the answer, and no stop.
    WritePageAtSignal();
    const std::string ended = ReadFileBytes(path);
    EXPECT_EQ(Count(ended, "<section class=\"pass"), 2);
    EXPECT_NE(ended.find("<section class=\"answer\""), std::string::npos);
    EXPECT_EQ(ended.find("Расчёт остановлен"), std::string::npos);
    EXPECT_TRUE(ended.ends_with("</html>\n"));
  }
  // The page is gone: a later signal writes nothing.
  std::remove(path.c_str());
  WritePageAtSignal();
  EXPECT_EQ(ReadFileBytes(path), "");
}

}  // namespace
