#include "report/report_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "base/run_end.h"
#include "report/memory_report.h"
#include "testing/report_dir.h"

namespace {

class ReportFileTest : public ::testing::Test {
 protected:
  void SetUp() override { report_.CreateReport(); }
  ScopedReportDir dir_;
  ReportFile report_;
};

TEST_F(ReportFileTest, ItemKinds) {
  struct Case {
    double value;
    const char* text;
    std::int16_t kind;
    std::string written;
  } cases[] = {
      {5, "ignored", 0, "\r\n"},
      {12, " ", 1, "12  "},
      {2.5, " ", 1, "3  "},
      {-3, "", 1, "   -3.0000  "},
      {-3, "  ", 1, "   -3.0000  "},  // only one space selects the whole-number format
      {-0.00001, "", 1, "   -0.0000  "},
      {123456.78901, "", 1, "123456.7890  "},
      {1, "Б x3", 2, "\x81 x3"},
      {1, "При этом:", 3, "\x8F\xE0\xA8 \xED\xE2\xAE\xAC:\r\n"},
      {1, "text", 7, ""},
      {1, "text", -1, ""},
  };
  for (const Case& c : cases) {
    report_.CreateReport();
    report_.WriteReport(c.value, c.text, c.kind);
    EXPECT_EQ(ReadReport(), c.written) << "kind " << c.kind << " text [" << c.text << "]";
  }
}

TEST_F(ReportFileTest, ItemsAppendToOneLine) {
  report_.WriteText("Fmin=");
  report_.WriteNumber(-9.0);
  report_.WriteLineEnd();
  report_.WriteText("В ");
  report_.WriteWholeNumber(2.0);
  EXPECT_EQ(ReadReport(), "Fmin=   -9.0000  \r\n\x82 2  ");
}

TEST_F(ReportFileTest, CreatingEmptiesAnEarlierReport) {
  report_.WriteTextLine("earlier run");
  report_.CreateReport();
  EXPECT_EQ(ReadReport(), "");
}

TEST_F(ReportFileTest, AMemoryReportKeepsTheItemsAndLeavesTheFileAlone) {
  report_.WriteTextLine("file");
  MemoryReport memory;
  memory.WriteText("Fmin=");
  memory.WriteNumber(-9.0);
  EXPECT_EQ(memory.bytes(), "Fmin=   -9.0000  ");
  memory.CreateReport();
  EXPECT_EQ(memory.bytes(), "");
  report_.WriteTextLine("again");
  EXPECT_EQ(ReadReport(), "file\r\nagain\r\n");
}

// A number has no range: one of 400 digits is one item, written whole, and the answer shown at the end
// keeps it, however long the outcome grows.
TEST(ReportWriter, ANumberOfAnyLengthIsOneWholeItem) {
  MemoryReport memory;
  const Real large(mpq_class(mpz_class("7" + std::string(399, '0'))));
  memory.BeginOutcome();
  std::string expected;
  for (int row = 0; row < 30; ++row) {
    memory.WriteText("Fmax=");
    memory.WriteNumber(large);
    memory.WriteLineEnd();
    expected += "Fmax=7" + std::string(399, '0') + ".0000  \r\n";
  }
  memory.WriteWholeNumber(-large);
  expected += "-7" + std::string(399, '0') + "  ";
  EXPECT_EQ(memory.bytes(), expected);
  EXPECT_GT(expected.size(), 4096u);
  std::string utf8 = expected;
  for (std::size_t at; (at = utf8.find("\r\n")) != std::string::npos;) utf8.erase(at, 1);
  EXPECT_EQ(memory.outcome().Utf8(), utf8);
}

int FileErrorOf(const auto& operation) {
  try {
    operation();
  } catch (const RunEnd& end) {
    EXPECT_EQ(end.location(), "report file");
    return end.error_number();
  }
  return 0;
}

TEST(ReportFileFailure, ReportThatCannotBeCreated) {
  ScopedReportDir dir;
  ReportFile report;
  std::filesystem::create_directory(kReportFileName);
  EXPECT_EQ(FileErrorOf([&] { report.CreateReport(); }), EISDIR);
}

TEST(ReportFileFailure, ReportRemovedBetweenTwoItemsKeepsWhatWasWritten) {
  ScopedReportDir dir;
  ReportFile report;
  report.CreateReport();
  report.WriteTextLine("first");
  std::filesystem::rename(kReportFileName, "kept.lst");
  EXPECT_EQ(FileErrorOf([&] { report.WriteText("second"); }), ENOENT);
  EXPECT_EQ(ReadFileBytes("kept.lst"), "first\r\n");
  EXPECT_FALSE(std::filesystem::exists(kReportFileName));  // never created again by a write
}

TEST(ReportFileFailure, FullDisk) {
  ScopedReportDir dir;
  ReportFile report;
  std::filesystem::create_symlink("/dev/full", kReportFileName);
  report.CreateReport();
  EXPECT_EQ(FileErrorOf([&] { report.WriteText("x"); }), ENOSPC);
}

}  // namespace
