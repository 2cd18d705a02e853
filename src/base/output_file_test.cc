#include "base/output_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "base/page_at_signal.h"
#include "base/report_file_name.h"
#include "base/run_end.h"

namespace {

class OutputFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char path[] = "/tmp/simplex-output-XXXXXX";
    dir_ = mkdtemp(path);
  }
  void TearDown() override { std::system(("rm -rf '" + dir_ + "'").c_str()); }
  std::string Path(const char* name) const { return dir_ + "/" + name; }
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }
  // The error number of the run-time error that writing raises, or 0.
  static int ErrorOfWriting(const std::string& path, std::string_view bytes) {
    try {
      WriteWholeFile(path, bytes, "page file");
    } catch (const RunEnd& end) {
      EXPECT_EQ(end.location(), "page file");
      return end.error_number();
    }
    return 0;
  }
  std::string dir_;
};

TEST_F(OutputFileTest, WritesTheWholeContentAndCutsALongerFile) {
  const std::string path = Path("page.html");
  EXPECT_EQ(ErrorOfWriting(path, "a longer first content"), 0);
  EXPECT_EQ(Read(path), "a longer first content");
  EXPECT_EQ(ErrorOfWriting(path, "short"), 0);
  EXPECT_EQ(Read(path), "short");
}

TEST_F(OutputFileTest, NeitherFollowsALinkNorWritesAnythingButARegularFile) {
  const std::string target = Path("foreign");
  std::ofstream(target) << "foreign content";
  ASSERT_EQ(symlink(target.c_str(), Path("link.html").c_str()), 0);
  EXPECT_EQ(ErrorOfWriting(Path("link.html"), "page"), ELOOP);
  EXPECT_EQ(Read(target), "foreign content");
  ASSERT_EQ(mkdir(Path("dir.html").c_str(), 0755), 0);
  EXPECT_EQ(ErrorOfWriting(Path("dir.html"), "page"), EISDIR);
  // A named pipe without a reader would block an ordinary open.
  ASSERT_EQ(mkfifo(Path("fifo.html").c_str(), 0644), 0);
  EXPECT_NE(ErrorOfWriting(Path("fifo.html"), "page"), 0);
  EXPECT_EQ(ErrorOfWriting(Path("missing/page.html"), "page"), ENOENT);
}

TEST(PageFileName, FollowsTheReportsPath) {
  const struct {
    const char* report;
    const char* page;
  } cases[] = {
      {"FileOut.lst", "FileOut.html"},   {"out/report.lst", "out/report.html"}, {"report", "report.html"},
      {"report.txt", "report.txt.html"}, {"a.lst/b", "a.lst/b.html"},           {".lst", ".lst.html"},
  };
  for (const auto& c : cases) EXPECT_EQ(PageFileName(c.report), c.page) << c.report;
}

TEST(PublishedText, KeepsEveryAppendAcrossItsGrowth) {
  PublishedText text;
  EXPECT_EQ(text.view(), "");
  std::string expected;
  for (int n = 0; n < 3000; ++n) {
    const std::string piece = std::to_string(n) + ",";
    text.Append(piece);
    expected += piece;
    ASSERT_EQ(text.view(), expected);
  }
}

TEST_F(OutputFileTest, ThePageAtASignalIsThePublishedTextWithItsClosing) {
  PublishedText text;
  text.Append("<html><body>first part");
  const std::string path = Path("FileOut.html");
  WritePageAtSignal();  // nothing registered: nothing written
  EXPECT_EQ(access(path.c_str(), F_OK), -1);
  RegisterPageAtSignal(path, &text, "</body></html>");
  text.Append(", second part");
  WritePageAtSignal();
  EXPECT_EQ(Read(path), "<html><body>first part, second part</body></html>");
  // A link put in the page's place is not followed.
  const std::string target = Path("foreign");
  std::ofstream(target) << "foreign";
  ASSERT_EQ(unlink(path.c_str()), 0);
  ASSERT_EQ(symlink(target.c_str(), path.c_str()), 0);
  WritePageAtSignal();
  EXPECT_EQ(Read(target), "foreign");
  RegisterPageAtSignal("", nullptr, "");
  ASSERT_EQ(unlink(path.c_str()), 0);
  WritePageAtSignal();
  EXPECT_EQ(access(path.c_str(), F_OK), -1);
}

}  // namespace
