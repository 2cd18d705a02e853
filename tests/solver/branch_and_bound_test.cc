// Whole runs that branch and bound finishes, one for each way it ends: the switch where the next cutting
// row would not fit, the same chosen from the start, no integer point, the node limit on a region without
// integer points that no bound closes, and a problem whose second variable may stay fractional. Each run's
// outcome, answer, listing and page are checked.

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "base/cp866.h"
#include "page/page_report.h"
#include "problem_text.h"
#include "random_problems.h"
#include "report/listing_report.h"
#include "report/memory_report.h"
#include "report/report_pair.h"
#include "simplex/simplex_loop.h"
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

// The header line of a table in the listing.
constexpr const char* kTableHeader = "     C      Б        H";

// The listing of the method up to where branch and bound starts.
std::string MethodPart(const std::string& listing) {
  return listing.substr(0, listing.find("продолжается методом ветвей и границ"));
}

// The nodes of the listing's tree from node 1 to the record, or to the node solved last where there is
// none, but node 1: the nodes the page shows with their tables.
std::vector<std::string> PathInListing(const std::string& listing) {
  static const std::regex kChild("Узел (\\d+) \\(из узла (\\d+)\\)");
  std::map<std::string, std::string> parent;
  std::string last = "1";
  for (auto it = std::sregex_iterator(listing.begin(), listing.end(), kChild); it != std::sregex_iterator();
       ++it) {
    parent[(*it)[1].str()] = (*it)[2].str();
    if (std::stoi((*it)[1].str()) > std::stoi(last)) last = (*it)[1].str();
  }
  std::smatch best;
  static const std::regex kBest("Лучшее (?:найденное )?целочисленное решение: узел (\\d+)");
  if (std::regex_search(listing, best, kBest)) last = best[1].str();
  std::vector<std::string> path;
  for (std::string n = last; n != "1"; n = parent.at(n)) path.insert(path.begin(), n);
  return path;
}

// The nodes the page shows folded, in order.
std::vector<std::string> PathOnPage(const std::string& page) {
  static const std::regex kNode("<details class=\"node\" id=\"node-(\\d+)\"");
  std::vector<std::string> nodes;
  for (auto it = std::sregex_iterator(page.begin(), page.end(), kNode); it != std::sregex_iterator(); ++it)
    nodes.push_back((*it)[1].str());
  return nodes;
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
    // X1 = X2 + 1/2 has no integer point, and every X1 >= k leaves one more LP point: only the node limit
    // ends it, and it says no more than that none was found.
    {"node_limit",
     "int min: 1 0; 2 -2 = 1",
     kBb,
     MethodOutcome::kNodeLimit,
     "",
     {"РАСЧЁТ ПРЕРВАН т.к. превышено допустимое число узлов (100)", "целочисленное решение не найдено",
      "Узел 100 (из узла 99): X2 <= 24"},
     {"РАСЧЁТ ПРЕРВАН т.к. превышено допустимое число узлов (100)", "(предел — 100,",
      "<svg class=\"search-tree\""}},
};

class BranchAndBoundCase : public ::testing::TestWithParam<Case> {};

TEST_P(BranchAndBoundCase, OutcomeAnswerListingAndPage) {
  const Case& c = GetParam();
  const auto start = std::chrono::steady_clock::now();
  const SolvedRun run = Solve(ParseProblem(c.problem), c.method);
  // A search is bounded: the longest case, 100 nodes, takes a fraction of a second (some seconds in the
  // sanitizer build).
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
  EXPECT_EQ(run.outcome, c.outcome);
  for (const char* line : c.listing_lines) EXPECT_NE(run.listing.find(line), std::string::npos) << line;
  for (const char* part : c.page_parts) EXPECT_NE(run.page.find(part), std::string::npos) << part;
  EXPECT_EQ(RepeatedColumnName(run.listing), "");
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
  // The page shows the tables of the nodes on the path to the answer alone, one table each; every other
  // node is its row in the tree table.
  const std::vector<std::string> path = PathInListing(run.listing);
  EXPECT_EQ(PathOnPage(run.page), path);
  EXPECT_EQ(Count(run.page, "<section class=\"pass"),
            Count(MethodPart(run.listing), kTableHeader) + static_cast<int>(path.size()));
  // The practice mode ends where the search starts: its data holds no node's table after that one.
  EXPECT_EQ(Count(run.page, "\"ending\":\"stop\""), 1);
  EXPECT_NE(run.page.find("\"ending\":\"stop\"}]"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(EveryEnd, BranchAndBoundCase, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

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
  // The result is not all whole, and the listing does not say it is.
  EXPECT_EQ(run.answer.find("целочисленым"), std::string::npos);
}

// A search on large numbers that stops at the node limit (seed 501197 of the glpsol comparison): the nodes'
// exact tables would fill some 40 MB; the page shows each node by its row in the tree table and the tables
// of the path to the node solved last alone, within 5 MB.
TEST(BranchAndBoundPageTest, ALongSearchShowsThePathWithin5Mb) {
  const SolvedRun run = Solve(RandomProblem(501197, true, ProblemData::kLarge), kCuts);
  EXPECT_EQ(run.outcome, MethodOutcome::kNodeLimit);
  EXPECT_EQ(Count(run.page, "<tr id=\"tree-node-"), kNodeLimit);
  EXPECT_EQ(PathOnPage(run.page), PathInListing(run.listing));
  EXPECT_NE(run.page.find("<section class=\"search-path\">"), std::string::npos);
  EXPECT_LT(run.page.size(), std::size_t{5} << 20);
}

// Magnitudes from 1e-39 to 1e37 in one problem: the cutting rows' exact fractions fill the page's budget
// for the method's tables before the first node, and the tables from there on are shown by their headings,
// pivots, verdicts and cuts, while the page keeps its tree and stays within 5 MB (it took 27.6 MB when it
// showed them all, 16 MB with the tables left out past 16 MB).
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
                "-8.08473e-12 -2.15933e-31 <= -4.6700187227e-39"),
            kCuts);
  EXPECT_EQ(run.outcome, MethodOutcome::kNodeLimit);
  EXPECT_EQ(Count(run.page, "class=\"tables-summarised\""), 1);
  EXPECT_NE(run.page.find("Итог: Расчёт прерван"), std::string::npos);
  EXPECT_NE(run.page.find("<svg class=\"search-tree\""), std::string::npos);
  EXPECT_LT(run.page.size(), std::size_t{5} << 20);
  // Every table of the method has its heading, whole or brief, and every pivot is said.
  const std::string method = MethodPart(run.listing);
  const std::string before_path = run.page.substr(0, run.page.find("<section class=\"search-path\">"));
  EXPECT_EQ(Count(before_path, "<section class=\"pass") + Count(before_path, "<section class=\"brief-pass"),
            Count(method, kTableHeader));
  EXPECT_GT(Count(run.page, "<section class=\"brief-pass"), 0);
  EXPECT_EQ(Count(run.page, " pivot\"") + Count(run.page, "class=\"brief-pivot\""),
            Count(method, "Ключевая строка"));
  // The practice data ends with the last table shown.
  EXPECT_NE(run.page.find("\"ending\":\"stop\"}]"), std::string::npos);
}

}  // namespace
