#include "page/practice_data.h"

#include <gtest/gtest.h>

namespace {

PageReport::Pass OnePass(int number) {
  PageReport::Pass pass;
  pass.number = number;
  pass.columns = {"X1", "x2"};
  pass.artificial_column = {false, false};
  pass.cost = {mpq_class(3), mpq_class(0)};
  pass.basis = {"x2"};
  pass.basic_cost = {mpq_class(0)};
  pass.artificial_basic = {false};
  pass.free_term = {mpq_class(7, 2)};
  pass.entry = {{mpq_class(-1, 3), mpq_class(1)}};
  return pass;
}

TypedProblem Problem() {
  TypedProblem problem;
  problem.variables = 1;
  problem.integer = true;
  return problem;
}

TEST(PracticeData, NoTableNoBlock) {
  EXPECT_EQ(PracticeData().Block(Problem(), nullptr, "practice-data"), "");
}

// A table's ending and cut belong to that table alone; a table without an ending led on by a pivot.
TEST(PracticeData, EachTableItsOwnEnding) {
  PracticeData data;
  data.Ending("cut");
  data.Cut(1, mpq_class(1, 2), {mpq_class(2, 3), mpq_class(0)});
  data.Finish(OnePass(1));
  data.Finish(OnePass(2));
  const std::string block = data.Block(Problem(), nullptr, "practice-data");
  const std::size_t second = block.find("{\"number\":2");
  ASSERT_NE(second, std::string::npos);
  EXPECT_NE(block.find("\"cut\":{\"row\":1,\"h\":\"1/2\",\"parts\":[\"2/3\",\"0\"]},\"ending\":\"cut\""),
            std::string::npos);
  EXPECT_EQ(block.find("\"cut\"", second), std::string::npos);
  EXPECT_NE(block.find("\"ending\":\"pivot\"", second), std::string::npos);
  EXPECT_NE(block.find("\"h\":[\"7/2\"],\"entry\":[[\"-1/3\",\"1\"]]"), std::string::npos);
}

// A run stopped inside a table: that table is the last one, and the practice ends there.
TEST(PracticeData, StoppedTableEndsThePractice) {
  PracticeData data;
  data.Rule(KeyRule::kDantzig);
  PageReport::Pass pending = OnePass(1);
  pending.key_column = 1;
  pending.ratio = {std::nullopt};
  const std::string block = data.Block(Problem(), &pending, "practice-data");
  EXPECT_NE(block.find("\"rule\":\"dantzig\",\"ratio\":[null],\"ending\":\"stop\"}]}"), std::string::npos);
  EXPECT_EQ(block.rfind("<script type=\"application/json\" id=\"practice-data\">", 0), 0u);
}

// Nothing in the data can close its script element early.
TEST(PracticeData, NoClosingTagInTheBlock) {
  PracticeData data;
  PageReport::Pass pass = OnePass(1);
  pass.basis = {"</script><b>"};
  data.Finish(pass);
  const std::string block = data.Block(Problem(), nullptr, "practice-data");
  EXPECT_EQ(block.find("</script>"), block.size() - std::string("</script>\n").size());
}

}  // namespace
