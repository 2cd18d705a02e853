#include "base/output_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/run_end.h"
#include "testing/file_size_limit.h"

namespace {

namespace fs = std::filesystem;

// A fresh directory of its own for each test, removed after.
class OutputFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "simplex-output-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string Path(const char* name) const { return (dir_ / name).string(); }

  static void Put(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }
  static std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  fs::path dir_;
};

std::optional<RunEnd> EndOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const RunEnd& end) {
    return end;
  }
  return std::nullopt;
}

TEST_F(OutputFileTest, WritesTheWholeContentOfANewOrAnExistingFile) {
  const std::string path = Path("out.txt");
  WriteWholeFile(path, "first, longer content\n", "page");
  EXPECT_EQ(Bytes(path), "first, longer content\n");
  WriteWholeFile(path, "second\n", "page");
  EXPECT_EQ(Bytes(path), "second\n");
}

// What stands at the path, and what the refusal says; nothing it leads to is written or cut.
TEST_F(OutputFileTest, RefusesAnythingButARegularFileOfItsOwn) {
  const std::string victim = Path("victim.txt");
  struct Case {
    const char* what;
    std::function<void(const std::string& path)> plant;
    int error;
    const char* found;  // the reason given in place of the system's, or null for the system's
  } cases[] = {
      {"a link to another file", [&](const std::string& path) { fs::create_symlink(victim, path); }, ELOOP,
       "a symbolic link, not followed"},
      {"a link to nowhere", [&](const std::string& path) { fs::create_symlink(Path("created.txt"), path); },
       ELOOP, "a symbolic link, not followed"},
      {"a link to a device", [](const std::string& path) { fs::create_symlink("/dev/full", path); }, ELOOP,
       "a symbolic link, not followed"},
      {"a second name of another file", [&](const std::string& path) { fs::create_hard_link(victim, path); },
       EMLINK, "a file with another name too (a hard link), not written"},
      {"a FIFO without a reader", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); },
       EINVAL, "a FIFO, not a regular file"},
      {"a FIFO with a reader",
       [](const std::string& path) {
         ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
         ASSERT_GE(::open(path.c_str(), O_RDONLY | O_NONBLOCK), 0);  // closed with the test's process
       },
       EINVAL, "a FIFO, not a regular file"},
      {"a socket",
       [](const std::string& path) {
         const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
         sockaddr_un address{};
         address.sun_family = AF_UNIX;
         path.copy(address.sun_path, sizeof address.sun_path - 1);
         ASSERT_EQ(::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
       },
       EINVAL, "a socket, not a regular file"},
      {"a directory", [](const std::string& path) { fs::create_directory(path); }, EISDIR, nullptr},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Put(victim, "the victim's thesis\n");
    const std::string path = Path(("out" + std::to_string(n++)).c_str());
    c.plant(path);
    const std::optional<RunEnd> end = EndOf([&] { WriteWholeFile(path, "output\n", "page"); });
    ASSERT_TRUE(end);
    EXPECT_EQ(end->error_number(), c.error);
    EXPECT_EQ(end->ConsoleLine(), "Runtime error " + std::string(c.error < 10 ? "00" : "0") +
                                      std::to_string(c.error) + " at page.");
    EXPECT_EQ(end->FileLine(), "simplex: " + path + ": " + (c.found ? c.found : std::strerror(c.error)));
    EXPECT_EQ(Bytes(victim), "the victim's thesis\n");
    EXPECT_FALSE(fs::exists(Path("created.txt")));
  }
}

TEST_F(OutputFileTest, AFailureNamesTheFileWithTheSystemsReason) {
  const std::string path = Path("missing/out.txt");
  const std::optional<RunEnd> end = EndOf([&] { WriteWholeFile(path, "x", "page"); });
  ASSERT_TRUE(end);
  EXPECT_EQ(end->ExitStatus(), ENOENT);
  EXPECT_EQ(end->FileLine(), "simplex: " + path + ": No such file or directory");
}

// A write that goes only partly through (here the file size limit, as `ulimit -f` sets it) leaves the file
// as it was after the last complete write.
TEST_F(OutputFileTest, AWriteCutShortIsTakenBackWhole) {
  const std::string path = Path("out.txt");
  std::optional<RunEnd> end;
  {
    const ScopedFileSizeLimit limit(100);
    end = EndOf([&] {
      OutputFile file(path, OutputFile::Mode::kCreate, "page");
      file.Write(std::string(60, 'a'));
      file.Write(std::string(60, 'b'));  // 40 of them fit
    });
  }
  ASSERT_TRUE(end);
  EXPECT_EQ(end->error_number(), EFBIG);
  EXPECT_EQ(Bytes(path), std::string(60, 'a'));
}

// Pieces are written one after the other, an empty one adding nothing, and a write of pieces cut short
// inside one of them is taken back whole as well.
TEST_F(OutputFileTest, PiecesAreWrittenInOrderAndTakenBackWhole) {
  const std::string path = Path("pieces.txt");
  const std::string a(30, 'a'), b(50, 'b');
  const std::string_view pieces[] = {a, "", b, "c"};
  WriteWholeFile(path, pieces, "page");
  EXPECT_EQ(Bytes(path), a + b + "c");
  // More pieces than one system call is given at a time.
  std::vector<std::string> many;
  std::string joined;
  for (int k = 0; k < 40; ++k) joined += many.emplace_back(std::to_string(k) + ",");
  const std::vector<std::string_view> views(many.begin(), many.end());
  WriteWholeFile(path, views, "page");
  EXPECT_EQ(Bytes(path), joined);
  std::optional<RunEnd> end;
  {
    const ScopedFileSizeLimit limit(100);
    end = EndOf([&] {
      OutputFile file(path, OutputFile::Mode::kCreate, "page");
      file.Replace(pieces);
      file.Write(pieces);  // 19 bytes of `a` fit
    });
  }
  ASSERT_TRUE(end);
  EXPECT_EQ(end->error_number(), EFBIG);
  EXPECT_EQ(Bytes(path), a + b + "c");
}

}  // namespace
