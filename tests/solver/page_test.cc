// The page of whole runs, beside the listing: the listing stays what it is without the page, the page
// shows every table the listing shows, the answer's check holds, and a run that stops or a signal still
// leaves a complete page.

#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "base/cp866.h"
#include "base/page_at_signal.h"
#include "base/run_end.h"
#include "page/page_report.h"
#include "page_run.h"
#include "random_problems.h"
#include "report/listing_report.h"
#include "report/memory_report.h"
#include "report/report_pair.h"
#include "simplex/simplex_loop.h"
#include "testing/report_dir.h"

namespace {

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
  for (const char* part : {"<td>x&lt;1&gt;</td><td>1 + X1</td>", "<td>y</td><td>X2 − X3</td>",
                           "<td>z</td><td>2</td>", "<td>c&amp;1</td><td>R1</td>"}) {
    EXPECT_NE(run.page.find(part, names), std::string::npos) << part;
  }
  const std::string sentences = Text(run.page.substr(names));
  for (const char* part : {"x&lt;1&gt; ≥ 1", "y = X2 − X3", "z = 2 подставлено", "F файла = 7 + F таблиц"})
    EXPECT_NE(sentences.find(part), std::string::npos) << part;
  const std::size_t answer = run.page.find("<section class=\"file-answer\">");
  ASSERT_NE(answer, std::string::npos);
  EXPECT_NE(Text(run.page.substr(answer)).find("Fmin = 4"), std::string::npos);
  // The headline and the answer give the file's objective first, the tables' labelled as theirs.
  EXPECT_NE(Text(run.page).find("Оптимум найден: Fmin = 4 (в таблицах Fmin = −3)"), std::string::npos);
  EXPECT_LT(answer, run.page.find("<section class=\"answer\""));
  EXPECT_NE(run.page.find("<section class=\"answer\" id=\"answer\"><h2>Ответ в таблицах</h2>"),
            std::string::npos);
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
  int solved = 0, searched = 0;
  for (bool integer : {false, true}) {
    for (const TypedProblem& problem : RandomProblems(integer ? 90000 : 91000, 400, integer)) {
      const PageRun run = RunWithPage(problem);
      // Branch and bound shows its nodes by their rows in the tree table, and the tables of those on the
      // path to its answer alone.
      EXPECT_LT(run.page.size(), 5u << 20) << ProblemText(problem);
      if (run.page.find("<section class=\"search\">") != std::string::npos) {
        EXPECT_LE(Count(run.page, "<section class=\"pass"), ListingTables(run.listing));
        ++searched;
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
  EXPECT_GT(searched, 0);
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
  // Branch and bound: node 1 is the method's own run; each node on the path to the answer follows with its
  // table, numbered on from the method's.
  const std::vector<std::string> nodes =
      stages(RunWithPage(
                 ParseProblem("int max: 3 9 2 3 7 5 7 5 5; 3 0 2 5 4 2 3 3 0 <= 39; 6 2 5 1 3 5 3 1 0 <= 28; "
                              "1 3 0 6 0 3 4 2 3 <= 39; 1 1 0 0 4 1 5 6 3 <= 17; 4 4 2 5 4 1 1 2 2 <= 20; "
                              "4 1 0 0 3 3 6 6 6 <= 40; 1 2 1 6 0 3 2 0 4 <= 35; 3 0 5 4 5 6 1 5 6 <= 22; "
                              "4 3 4 6 1 6 3 1 4 <= 21"),
                 "FileOut.html", -1, IntegerSearch{IntegerMethod::kBranchAndBound})
                 .page);
  ASSERT_GE(nodes.size(), 3u);
  EXPECT_TRUE(nodes.front().starts_with("Симплекс-метод: Таблица 1, Таблица 2,")) << nodes.front();
  EXPECT_EQ(nodes.back(), "Ответ");
  static const std::regex kNode("Узел (\\d+): Таблица (\\d+)");
  int last_node = 1, last_table = Count(nodes.front(), "Таблица");
  for (std::size_t k = 1; k + 1 < nodes.size(); ++k) {
    std::smatch node;
    ASSERT_TRUE(std::regex_match(nodes[k], node, kNode)) << nodes[k];
    EXPECT_GT(std::stoi(node[1]), last_node);
    EXPECT_EQ(std::stoi(node[2]), last_table + 1);
    last_node = std::stoi(node[1]);
    last_table = std::stoi(node[2]);
  }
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
