#include "report/report_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "base/run_end.h"
#include "report/memory_report.h"
#include "testing/file_size_limit.h"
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

// An item beyond the file size limit (as `ulimit -f` sets it) goes partly through; it is cut off again,
// and the report keeps the items before it whole.
TEST(ReportFileFailure, AnItemThatDoesNotFitIsCutOff) {
  ScopedReportDir dir;
  ReportFile report;
  report.CreateReport();
  report.WriteTextLine("first item");
  int error;
  {
    const ScopedFileSizeLimit limit(20);
    error = FileErrorOf([&] { report.WriteTextLine("second item, too long to fit"); });
  }
  EXPECT_EQ(error, EFBIG);
  EXPECT_EQ(ReadReport(), "first item\r\n");
}

TEST(ReportFileCheck, LeavesAnEarlierReportAndCreatesAMissingOneEmpty) {
  ScopedReportDir dir;
  ReportFile report;
  report.CheckReport();
  EXPECT_TRUE(std::filesystem::exists(kReportFileName));
  EXPECT_EQ(ReadReport(), "");
  std::ofstream(kReportFileName, std::ios::binary) << "the last run's report\r\n";
  report.CheckReport();
  EXPECT_EQ(ReadReport(), "the last run's report\r\n");
}

// What the check finds at the path ends the run before the dialogue, and leaves what it leads to alone.
TEST(ReportFileCheck, RefusesWhatIsNotAReportOfItsOwn) {
  const struct {
    const char* what;
    void (*plant)();
    int error;
  } cases[] = {
      {"a directory", [] { std::filesystem::create_directory(kReportFileName); }, EISDIR},
      {"a link", [] { std::filesystem::create_symlink("thesis.txt", kReportFileName); }, ELOOP},
      {"a second name", [] { std::filesystem::create_hard_link("thesis.txt", kReportFileName); }, EMLINK},
      {"a FIFO", [] { ASSERT_EQ(::mkfifo(kReportFileName, 0600), 0); }, EINVAL},
  };
  for (const auto& c : cases) {
    ScopedReportDir dir;
    std::ofstream("thesis.txt") << "thesis";
    c.plant();
    ReportFile report;
    EXPECT_EQ(FileErrorOf([&] { report.CheckReport(); }), c.error) << c.what;
    EXPECT_EQ(FileErrorOf([&] { report.CreateReport(); }), c.error) << c.what;
    EXPECT_EQ(ReadFileBytes("thesis.txt"), "thesis") << c.what;
  }
}

// Something put at the report's path during the run (`ln -s thesis.txt tmp && mv -T tmp FileOut.lst`)
// receives nothing: the next item ends the run.
TEST(ReportFileFailure, AnItemGoesOnlyIntoTheFileTheRunCreated) {
  const struct {
    const char* what;
    void (*put)();
    int error;
  } cases[] = {
      {"a link", [] { std::filesystem::create_symlink("thesis.txt", "tmp"); }, ELOOP},
      {"another file", [] { std::ofstream("tmp") << "another"; }, ESTALE},
      {"a FIFO", [] { ASSERT_EQ(::mkfifo("tmp", 0600), 0); }, EINVAL},
  };
  for (const auto& c : cases) {
    ScopedReportDir dir;
    std::ofstream("thesis.txt") << "thesis";
    ReportFile report;
    report.CreateReport();
    report.WriteTextLine("first");
    c.put();
    std::filesystem::rename("tmp", kReportFileName);
    EXPECT_EQ(FileErrorOf([&] { report.WriteTextLine("second"); }), c.error) << c.what;
    EXPECT_EQ(ReadFileBytes("thesis.txt"), "thesis") << c.what;
  }
  ScopedReportDir dir;
  ReportFile report;
  report.CreateReport();
  std::ofstream("tmp") << "another";
  std::filesystem::rename("tmp", kReportFileName);
  try {
    report.WriteText("x");
    FAIL() << "written into another file";
  } catch (const RunEnd& end) {
    EXPECT_EQ(end.FileLine(), "simplex: FileOut.lst: not the file this run created: it was replaced");
  }
  EXPECT_EQ(ReadReport(), "another");
}

// The lock is the report's and its neighbours' (the problem file and the page named after it), not the
// directory's: a second run on the same files ends at once, a run on other names in the same directory goes
// on.
TEST(ReportFileLock, ASecondRunOnTheSameFilesEndsAtOnce) {
  ScopedReportDir dir;
  std::optional<ReportFile> first(std::in_place);
  first->CheckReport();
  const auto refused = [](ReportFile& second) {
    try {
      second.CheckReport();
      return std::string("locked twice");
    } catch (const RunEnd& end) {
      EXPECT_EQ(end.ConsoleLine(), "Runtime error 011 at report file.");
      EXPECT_EQ(end.ExitStatus(), EWOULDBLOCK);
      return end.FileLine();
    }
  };
  ReportFile same;
  EXPECT_EQ(refused(same), "simplex: FileOut.lst: in use by another run of simplex");
  // Another report of the same name's problem file (FileOut.lp) that the first run has already written.
  std::ofstream("FileOut.lp") << "\\ kept";
  first.reset();
  first.emplace();
  first->CheckReport();
  ReportFile beside(ReportEncoding::kCp866, "FileOut.txt");
  EXPECT_EQ(refused(beside), "simplex: FileOut.lp: in use by another run of simplex");
  // Other names in the same directory share no file.
  ReportFile other(ReportEncoding::kCp866, "report2.lst");
  other.CheckReport();
  other.CreateReport();
  other.WriteTextLine("other");
  EXPECT_EQ(ReadFileBytes("report2.lst"), "other\r\n");
  first.reset();  // the first run ends
  ReportFile third;
  third.CheckReport();
}

}  // namespace
