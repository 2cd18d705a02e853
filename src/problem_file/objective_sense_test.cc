#include "problem_file/objective_sense.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "problem_file/problem_reader.h"
#include "testing/report_dir.h"

namespace {

// The section taken from the bytes, its lines made comments, every other byte as it was.
TEST(ObjectiveSense, TheSectionIsTakenAndItsLinesBecomeComments) {
  const std::string rows = "ROWS\n N obj\n L c\n";
  struct Case {
    std::string mps;
    std::optional<bool> maximum;
    std::string left;  // what GLPK reads
  };
  const Case cases[] = {
      {"NAME t\nOBJSENSE\n    MAX\n" + rows, true, "NAME t\n*BJSENSE\n*   MAX\n" + rows},
      {"NAME t\nOBJSENSE\n\tMAXIMIZE\r\n" + rows, true, "NAME t\n*BJSENSE\n*MAXIMIZE\r\n" + rows},
      {"NAME t\nOBJSENSE MAX\n" + rows, true, "NAME t\n*BJSENSE MAX\n" + rows},
      {"NAME t\nOBJSENSE\n    MIN\n" + rows, false, "NAME t\n*BJSENSE\n*   MIN\n" + rows},
      {"NAME t\nOBJSENSE    MINIMIZE\n" + rows, false, "NAME t\n*BJSENSE    MINIMIZE\n" + rows},
      // No section, another word, the word missing, or a name that only begins so: left to GLPK.
      {"NAME t\n" + rows, std::nullopt, "NAME t\n" + rows},
      {"NAME t\nOBJSENSE\n    UP\n" + rows, std::nullopt, "NAME t\nOBJSENSE\n    UP\n" + rows},
      {"NAME t\nOBJSENSE\n" + rows, std::nullopt, "NAME t\nOBJSENSE\n" + rows},
      {"NAME t\nOBJSENSEMAX\n" + rows, std::nullopt, "NAME t\nOBJSENSEMAX\n" + rows},
      {"NAME t\n* OBJSENSE MAX\n" + rows, std::nullopt, "NAME t\n* OBJSENSE MAX\n" + rows},
  };
  for (const Case& c : cases) {
    std::string mps = c.mps;
    EXPECT_EQ(TakeObjectiveSense(mps), c.maximum) << c.mps;
    EXPECT_EQ(mps, c.left) << c.mps;
  }
}

// An MPS file with OBJSENSE MAX is read as the maximum it states, in both MPS forms; its rows' line
// numbers in a message stay the file's.
TEST(ObjectiveSense, AnMpsMaximumIsReadAsOne) {
  const ScopedReportDir dir;
  // Fixed MPS's fields in their columns (5-12, 15-22, 25-36, 40-47, 50-61), which free MPS reads too.
  const std::string body =
      "ROWS\n N  obj\n L  c\nCOLUMNS\n    x         obj       3              c         1\nRHS\n"
      "    RHS       c         4\nENDATA\n";
  for (const std::string& head : {std::string("NAME          t\nOBJSENSE\n    MAX\n"),
                                  std::string("NAME          t\nOBJSENSE MAX\n")}) {
    for (const ProblemFormat format :
         {ProblemFormat::kMps, ProblemFormat::kFreeMps, ProblemFormat::kFixedMps}) {
      std::ofstream("p.mps", std::ios::binary) << head + body;
      const TypedProblem p = ReadProblemFile({"p.mps", format, {}});
      EXPECT_TRUE(p.maximum) << head;
      EXPECT_EQ(p.objective[1], 3.0);
    }
  }
  std::ofstream("p.mps", std::ios::binary)
      << "NAME t\nOBJSENSE\n    MIN\nROWS\n N obj\n L c\nCOLUMNS\n x obj 1 d 1\nENDATA\n";
  try {
    ReadProblemFile({"p.mps", ProblemFormat::kFreeMps, {}});
    ADD_FAILURE() << "a column in a row that is not there was read";
  } catch (const ProblemFileError& error) {
    EXPECT_EQ(std::string(error.what()).rfind("p.mps:8: ", 0), 0u) << error.what();
  }
}

}  // namespace
