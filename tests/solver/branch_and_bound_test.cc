// Whole runs that branch and bound finishes, one for each way it ends: the switch where the next cutting
// row would not fit, the same chosen from the start, no integer point, the node limit on a region without
// integer points that no bound closes, and a problem whose second variable may stay fractional. Each run's
// outcome, answer, listing and page are checked.

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <set>
#include <sstream>
#include <string>

#include "base/cp866.h"
#include "base/interrupt.h"
#include "base/run_end.h"
#include "page/page_report.h"
#include "problem_text.h"
#include "random_problems.h"
#include "report/listing_report.h"
#include "report/memory_report.h"
#include "report/report_file.h"
#include "report/report_pair.h"
#include "simplex/simplex_loop.h"
#include "testing/file_size_limit.h"
#include "testing/report_dir.h"

namespace {

struct SolvedRun {
  MethodOutcome outcome;
  std::string listing;  // in UTF-8
  std::string page;
  std::string answer;  // the outcome text shown at the end
  std::unique_ptr<ProblemState> state = std::make_unique<ProblemState>();
};

SolvedRun Solve(const TypedProblem& problem, IntegerMethod method) {
  SolvedRun run;
  MemoryReport report;
  report.CreateReport();
  LoadTypedProblem(problem, *run.state);
  PageReport page("FileOut.html");
  page.Begin(problem);
  ListingReport listing(report);
  ReportPair reports(page, listing);
  run.outcome =
      SolveEnteredProblem(*run.state, reports, {}, KeyRule::kUsual, {method, IntegerVariablesOf(problem)});
  run.listing = Cp866LinesToUtf8(report.bytes());
  run.page = page.Html();
  run.answer = report.outcome().Utf8();
  return run;
}

int Count(const std::string& text, const std::string& part) {
  int count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// Every table's header names each column once: the surplus numbers past x99 are numbers no column carries.
std::string RepeatedColumnName(const std::string& listing) {
  std::istringstream lines(listing);
  for (std::string line; std::getline(lines, line);) {
    if (!line.starts_with("     C      Б")) continue;
    std::istringstream names(line.substr(17));
    std::set<std::string> seen;
    for (std::string name; names >> name;) {
      if (!name.starts_with('y') && !seen.insert(name).second) return name;
    }
  }
  return "";
}

struct Case {
  const char* name;
  const char* problem;
  IntegerMethod method;
  MethodOutcome outcome;
  const char* objective;  // the answer's F line, or "" without an answer
  std::vector<const char*> listing_lines;
  std::vector<const char*> page_parts;
};

void PrintTo(const Case& c, std::ostream* out) {
  *out << c.name;
}

const IntegerMethod kCuts = IntegerMethod::kCuts, kBb = IntegerMethod::kBranchAndBound;

const Case kCases[] = {
    // Two variables and two rows (glpsol: X1 = 7, X2 = 3): the cutting rows fill the table first.
    {"switch",
     "int max: -56 -57; 38 -45 >= 97; -14 54 >= 47",
     kCuts,
     MethodOutcome::kSolved,
     "Fmax= -563.0000",
     {"Таблица заполнена: решение продолжается методом ветвей и границ", "Узел 1: ветвление по X",
      "Узел 2 (из узла 1): X", "Дерево ветвей и границ:", "Лучшее целочисленное решение: узел "},
     {"<section class=\"search\">", "<details class=\"node\"", "class=\"branch-line\"",
      "class=\"search-tree\"", "Таблица заполнена"}},
    {"branch_and_bound_from_the_start",
     "int max: -56 -57; 38 -45 >= 97; -14 54 >= 47",
     kBb,
     MethodOutcome::kSolved,
     "Fmax= -563.0000",
     {"Решение нецелочисленное: оно продолжается методом ветвей и границ",
      "Лучшее целочисленное решение: узел "},
     {"<section class=\"search\">", "class=\"branch-line\""}},
    // 2·X1 + 2·X2 = 1 has no integer point: both children of node 1 have none.
    {"no_integer_point",
     "int max: 1 1; 2 2 = 1",
     kBb,
     MethodOutcome::kNoIntegerSolution,
     "",
     {"Узел 2 (из узла 1): X2 <= 0", "Узел 3 (из узла 1): X2 >= 1", "Узел 3: решений нет, узел закрыт",
      "РЕШЕНИЙ НЕТ т.к. нет целочисленного решения"},
     {"РЕШЕНИЙ НЕТ т.к. нет целочисленного решения", "закрыт: решений нет"}},
    // Every integer point's F is whole: node 4's F = 37/3 cannot better the record 12 of node 5, and the
    // search ends without splitting it (by F alone it would take two nodes more).
    {"rounded_bound",
     "int max: 6 1; 7 2 <= 20; 9 3 <= 20",
     kBb,
     MethodOutcome::kSolved,
     "Fmax=   12.0000",
     {"Узел 4 (из узла 2): X2 >= 1  F=   12.3333  не лучше рекорда: целое F не больше 12, рекорд F=12 (узел "
      "5), "
      "узел закрыт",
      "Лучшее целочисленное решение: узел 5"},
     {"закрыт: целое F не больше <span class=\"num\" title=\"12.0000\"><span class=\"q\">12</span></span>, "
      "не "
      "лучше рекорда (F = <span class=\"num\" title=\"12.0000\"><span class=\"q\">12</span></span>, узел 5)",
      ">F ≈ 12.33</text>", ">рекорд F = 12</text>", ">(узел 5)</text>"}},
    {"rounded_bound_of_a_minimum",
     "int min: -6 -1; 7 2 <= 20; 9 3 <= 20",
     kBb,
     MethodOutcome::kSolved,
     "Fmin=  -12.0000",
     {"F=  -12.3333  не лучше рекорда: целое F не меньше -12, рекорд F=-12 (узел 5), узел закрыт"},
     {}},
    // Todd's knapsack for n = 8, written from its definition (as GLPK's example todd.mod states it): the
    // weights a_j = 2^(k+n+1) + 2^(k+n+1-j) + 1 with k = floor(log2 n), the capacity floor(sum a_j / 2), each
    // X_j binary (X_j <= 1 and whole), the weight to be made largest. The search proves glpsol's optimum
    // 18308 in 225 nodes.
    {"todd_knapsack",
     "int max: 6145 5121 4609 4353 4225 4161 4129 4113; 6145 5121 4609 4353 4225 4161 4129 4113 <= 18428;"
     "1 0 0 0 0 0 0 0 <= 1; 0 1 0 0 0 0 0 0 <= 1; 0 0 1 0 0 0 0 0 <= 1; 0 0 0 1 0 0 0 0 <= 1;"
     "0 0 0 0 1 0 0 0 <= 1; 0 0 0 0 0 1 0 0 <= 1; 0 0 0 0 0 0 1 0 <= 1; 0 0 0 0 0 0 0 1 <= 1",
     kCuts,
     MethodOutcome::kSolved,
     "Fmax=18308.0000",
     {"Таблица заполнена: решение продолжается методом ветвей и границ",
      "Лучшее целочисленное решение: узел "},
     {}},
    // X1 = X2 + 1/2 has no integer point, and every X1 >= k leaves one more LP point: only the node limit
    // ends it, and it says no more than that none was found.
    {"node_limit",
     "int min: 1 0; 2 -2 = 1",
     kBb,
     MethodOutcome::kNodeLimit,
     "",
     {"РАСЧЁТ ПРЕРВАН т.к. превышено допустимое число узлов (2000)", "целочисленное решение не найдено",
      "Узел 2000 (из узла 1999): X2 <= 499"},
     {"РАСЧЁТ ПРЕРВАН т.к. превышено допустимое число узлов (2000)", "(предел — 2000,",
      "дерево слишком велико для рисунка",
      "Граница X₁ ≥ 2 сильнее границы X₁ ≥ 1 на пути к узлу и заменяет её: строка границы X₁ ≥ 1 и столбец "
      "её "
      "дополнительной переменной x₃ убраны из таблицы"}},
};

class BranchAndBoundCase : public ::testing::TestWithParam<Case> {};

TEST_P(BranchAndBoundCase, OutcomeAnswerListingAndPage) {
  const Case& c = GetParam();
  const auto start = std::chrono::steady_clock::now();
  const SolvedRun run = Solve(ParseProblem(c.problem), c.method);
  // A search is bounded: the longest case, 2,000 nodes, takes a fraction of a second (some seconds in the
  // sanitizer build).
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
  EXPECT_EQ(run.outcome, c.outcome);
  for (const char* line : c.listing_lines) EXPECT_NE(run.listing.find(line), std::string::npos) << line;
  for (const char* part : c.page_parts) EXPECT_NE(run.page.find(part), std::string::npos) << part;
  EXPECT_EQ(RepeatedColumnName(run.listing), "");
  // A column that leaves a node's table is never said to be an artificial variable's unless it is one: a
  // surplus x… goes with its row, and its sentence says why.
  EXPECT_EQ(run.page.find("искусственная переменная x"), std::string::npos);
  // The listing's tree has a line for each node, and the page's tree table a row.
  const int nodes = Count(run.listing, " (из узла ") / 2 + 1;
  EXPECT_EQ(Count(run.page, "<tr id=\"tree-node-"), nodes);
  if (*c.objective != '\0') {
    EXPECT_NE(run.answer.find(c.objective), std::string::npos) << run.answer;
    EXPECT_TRUE(run.answer.starts_with("Лучшее целочисленное решение: узел ")) << run.answer;
    EXPECT_NE(run.page.find("<section class=\"answer\""), std::string::npos);
  } else {
    EXPECT_EQ(run.listing.find("При этом:"), std::string::npos);
  }
  // The answer shown is the search's end, not the tree nor a node's verdict.
  EXPECT_EQ(run.answer.find("Дерево"), std::string::npos);
  EXPECT_EQ(run.answer.find("-й итерации"), std::string::npos);
  // The practice mode ends where the search starts: its data holds no node's table after that one.
  EXPECT_EQ(Count(run.page, "\"ending\":\"stop\""), 1);
  EXPECT_NE(run.page.find("\"ending\":\"stop\"}]"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(EveryEnd, BranchAndBoundCase, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The centres of the tree picture's circles, node by node.
std::vector<double> CircleCentres(const std::string& page) {
  std::vector<double> x;
  const std::string circle = "<circle class=\"tree-node\" cx=\"";
  for (std::size_t at = page.find(circle); at != std::string::npos; at = page.find(circle, at + 1))
    x.push_back(std::stod(page.substr(at + circle.size())));
  return x;
}

// The "≤" child stands on the left of its parent's other child, whichever was solved first: node 2 (X1 ≤ 2)
// before node 3, and node 5 (X2 ≤ 0) before node 4 (X2 ≥ 1), which was solved first as the nearer.
TEST(BranchAndBoundTreeTest, TheAtMostChildIsDrawnOnTheLeft) {
  const SolvedRun run = Solve(ParseProblem("int max: 6 1; 7 2 <= 20; 9 3 <= 20"), kBb);
  ASSERT_NE(run.listing.find("Узел 4 (из узла 2): X2 >= 1"), std::string::npos);
  const std::vector<double> x = CircleCentres(run.page);
  ASSERT_EQ(x.size(), 5u);
  EXPECT_LT(x[1], x[2]);
  EXPECT_LT(x[4], x[3]);
}

// X2 may stay fractional: node 1's X1 = 3/2 is branched, and X1 = 1 with X2 = 1/2 is the answer.
TEST(BranchAndBoundMixedTest, OnlyTheIntegerVariablesAreBranchedOn) {
  TypedProblem problem = ParseProblem("int max: 2 1; 2 0 <= 3; 2 2 <= 3");
  problem.continuous[2] = true;
  const SolvedRun run = Solve(problem, kBb);
  EXPECT_EQ(run.outcome, MethodOutcome::kSolved);
  EXPECT_EQ(TypedObjective(*run.state), 2.5);
  EXPECT_NE(run.listing.find("ветвление по X1"), std::string::npos);
  EXPECT_EQ(run.listing.find("ветвление по X2"), std::string::npos);
  EXPECT_NE(run.answer.find("Fmax=    2.5000"), std::string::npos) << run.answer;
  EXPECT_NE(run.answer.find("X2=    0.5000"), std::string::npos) << run.answer;
  // F = 2·X1 + X2 need not be whole: no node is closed by its F rounded.
  EXPECT_EQ(run.listing.find("целое F"), std::string::npos);
  // The result is not all whole, and the listing does not say it is.
  EXPECT_EQ(run.answer.find("целочисленым"), std::string::npos);
}

// A search on large numbers that stops at the node limit (seed 501197 of the glpsol comparison): the nodes'
// exact tables would fill some 40 MB; the page shows them up to its budget, which counts the practice
// data too, and the later nodes by their row in the tree table, so that the whole page stays below 20 MB.
TEST(BranchAndBoundPageTest, ALongSearchKeepsThePageBelow20Mb) {
  const SolvedRun run = Solve(RandomProblem(501197, true, ProblemData::kLarge), kCuts);
  EXPECT_EQ(run.outcome, MethodOutcome::kNodeLimit);
  EXPECT_NE(run.page.find("class=\"nodes-summarised\""), std::string::npos);
  EXPECT_EQ(Count(run.page, "<tr id=\"tree-node-"), kNodeLimit);
  EXPECT_LT(run.page.size(), std::size_t{20} << 20);
}

// Magnitudes from 1e-39 to 1e37 in one problem: the cutting rows' exact fractions fill the page's budget
// before the first node, and the tables from there on stay in the listing, while the page keeps its
// verdict, its tree and stays below 20 MB. (The last free term has a digit more since each row is
// multiplied by the least whole number that makes it whole: with the row's power of ten the cuts filled
// the budget sooner.)
TEST(BranchAndBoundPageTest, TablesPastThePagesBudgetStayInTheListing) {
  const SolvedRun run =
      Solve(ParseProblem(
                "int max: 0 3.21077712606e-18 -1.74887e-06 -3.06454e+30 8.57670607265e+33 -2.46735e+37 "
                "-1561.36 -5.97725e+17;"
                "3893587210.73 1.64131520501e+20 0 -0.0187564 0 -9.96772e-19 1.57093714832e-22 -1.55256e+35 "
                ">= -1.47504852458e+28;"
                "0 -2.29144e+25 5.09507572493e+32 -1.02408e-28 1.32367084642e+31 0 -5.50968e+21 -0.0029855 "
                ">= -0.0980060541875;"
                "7.28611451243e-10 -4.64326e-12 -2.55158e+10 -4.36822e-10 -1555.82 3.18989111566e+24 "
                "428.908515448 -5.60189e-19 = 2.28626457433e-20;"
                "-8.48373e-21 5071.95992439 0 0 -3.50767e+21 6.7884271312e-15 1.14413412313e+28 "
                "9.3624875138e-28 <= -5.81126437064e-05;"
                "2.08854877553e-32 3.26071029111e+34 1269330.98198 -1.0823e-13 1415827.0946 -2.00973e-07 "
                "-8.08473e-12 -2.15933e-31 <= -4.67001872271e-39"),
            kCuts);
  EXPECT_EQ(run.outcome, MethodOutcome::kNodeLimit);
  EXPECT_EQ(Count(run.page, "class=\"tables-summarised\""), 1);
  EXPECT_NE(run.page.find("Итог: Расчёт прерван"), std::string::npos);
  EXPECT_NE(run.page.find("<section class=\"search\">"), std::string::npos);
  EXPECT_LT(run.page.size(), std::size_t{20} << 20);
  // The practice data ends with the last table shown.
  EXPECT_NE(run.page.find("\"ending\":\"stop\"}]"), std::string::npos);
}

}  // namespace

namespace {

// A run in memory, and the same run into the report file with its size limited to `limit_at` bytes (0: no
// limit).
struct LimitedRun {
  std::string whole;  // the listing in memory, code page 866
  int error = 0;
  std::string file;
};

LimitedRun RunWithFileLimit(const char* problem, std::size_t limit_at) {
  LimitedRun run;
  {
    MemoryReport memory;
    memory.CreateReport();
    ProblemState state = EnteredProblem(problem);
    ListingReport listing(memory);
    SolveEnteredProblem(state, listing, {});
    run.whole = memory.bytes();
  }
  ScopedReportDir dir;
  ReportFile report;
  report.CreateReport();
  ProblemState state = EnteredProblem(problem);
  if (limit_at == 0) return run;
  {
    const ScopedFileSizeLimit limit(limit_at);
    try {
      ListingReport listing(report);
      SolveEnteredProblem(state, listing, {});
    } catch (const RunEnd& end) {
      run.error = end.error_number();
    }
  }
  run.file = ReadReport();
  return run;
}

// A node's text goes to the file in one append when the node ends: a full disk inside the search (a file
// size limit in the middle of node 3's tables) ends the run with the system's error, and the file holds the
// report whole up to the end of node 2, as the run in memory wrote it, never a part of a node.
TEST(BranchAndBoundListingTest, AFullDiskLosesAtMostTheNodeInProgress) {
  const char* problem = "int max: -56 -57; 38 -45 >= 97; -14 54 >= 47";
  const std::string node_2_end = ToCp866("Узел 2: F=");
  const std::string node_3_start = ToCp866("Узел 3 (из узла 1)");
  LimitedRun run = RunWithFileLimit(problem, 0);
  const std::size_t node_3 = run.whole.find(node_3_start);
  ASSERT_NE(node_3, std::string::npos);
  run = RunWithFileLimit(problem, node_3 + 200);
  EXPECT_EQ(run.error, EFBIG);
  ASSERT_TRUE(run.whole.starts_with(run.file)) << FirstDifference(run.whole, run.file);
  const std::size_t last_line = run.file.rfind("\r\n", run.file.size() - 3);
  EXPECT_EQ(run.file.substr(last_line + 2, node_2_end.size()), node_2_end);
  EXPECT_EQ(run.file.size(), run.whole.find("\r\n", run.whole.find(node_2_end)) + 2);
}

}  // namespace

namespace {

// The interrupt key as it comes in the first pass of node 2, once that pass's index row is told.
class InterruptInNode2 final : public MethodEvents {
 public:
  void NodeStart(const SearchNode& node) override { in_node_2 = node.number == 2; }
  void IndexRow(const ProblemState&) override {
    if (in_node_2 && ++passes == 1) NoteInterrupt();
  }
  bool in_node_2 = false;
  int passes = 0;
};

// The interrupt key inside a node ends the run between two passes, and the listing still holds what the
// node showed up to there (its first table with its key line), as the uninterrupted run wrote it.
TEST(BranchAndBoundListingDeathTest, TheInterruptKeyInsideANodeKeepsWhatTheNodeShowed) {
  const char* problem = "int max: -56 -57; 38 -45 >= 97; -14 54 >= 47";
  const std::string whole = RunWithFileLimit(problem, 0).whole;
  const auto interrupted_in_node_2 = [&] {
    ScopedReportDir dir;
    ReportFile report;
    report.CreateReport();
    ProblemState state = EnteredProblem(problem);
    InterruptInNode2 interrupt;
    try {
      ListingReport listing(report);
      ReportPair events(interrupt, listing);
      SolveEnteredProblem(state, events, {});
    } catch (const RunEnd& end) {
      const std::string file = ReadReport();
      const std::size_t node_2 = whole.find(ToCp866("Узел 2 (из узла 1)"));
      const std::size_t key_line = whole.find(ToCp866("Ключевой столбец"), node_2);
      const bool kept = whole.starts_with(file) && file.size() == whole.find("\r\n", key_line) + 2;
      std::exit(interrupt.passes == 1 && kept ? end.ExitStatus() : 1);
    }
    std::exit(0);
  };
  EXPECT_EXIT(interrupted_in_node_2(), testing::ExitedWithCode(kInterruptExitStatus), "");
}

}  // namespace
