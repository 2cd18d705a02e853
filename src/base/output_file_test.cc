#include "base/output_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>

#include "base/run_end.h"
#include "testing/report_dir.h"

namespace {

// The error number of the write, or nothing when it succeeded.
std::optional<int> WriteError(const std::string& path, std::string_view bytes) {
  try {
    WriteWholeFile(path, bytes, "problem file");
  } catch (const RunEnd& end) {
    EXPECT_EQ(end.location(), "problem file");
    return end.error_number();
  }
  return std::nullopt;
}

TEST(OutputFile, CreatesAndReplacesTheWholeContent) {
  ScopedReportDir dir;
  EXPECT_EQ(WriteError("p.lp", "a longer first content\n"), std::nullopt);
  EXPECT_EQ(ReadFileBytes("p.lp"), "a longer first content\n");
  EXPECT_EQ(WriteError("p.lp", "short\n"), std::nullopt);
  EXPECT_EQ(ReadFileBytes("p.lp"), "short\n");
}

TEST(OutputFile, NeitherFollowsALinkNorWritesWhatIsNoRegularFile) {
  ScopedReportDir dir;
  WriteWholeFile("target", "kept\n", "problem file");
  ASSERT_EQ(::symlink("target", "link"), 0);
  ASSERT_EQ(::mkfifo("fifo", 0600), 0);
  ASSERT_EQ(::mkdir("folder", 0700), 0);
  EXPECT_EQ(WriteError("link", "new\n"), ELOOP);
  EXPECT_EQ(ReadFileBytes("target"), "kept\n");
  // A pipe without reader is refused at once instead of blocking; a device is no regular file.
  EXPECT_EQ(WriteError("fifo", "new\n"), ENXIO);
  EXPECT_EQ(WriteError("/dev/null", "new\n"), EINVAL);
  EXPECT_EQ(WriteError("folder", "new\n"), EISDIR);
  EXPECT_EQ(WriteError("missing/p.lp", "new\n"), ENOENT);
}

}  // namespace
