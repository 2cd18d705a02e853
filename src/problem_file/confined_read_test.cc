// The child that reads a problem file: what it may not do fails there, and however it ends, the parent
// gets a value or one message.

#include "problem_file/confined_read.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>

#include "problem_file/problem_reader.h"
#include "testing/report_dir.h"

namespace {

// The child's findings as a typed problem: the free term of row 1 has bit j set where the j-th try
// succeeded.
TypedProblem Findings(const std::vector<bool>& succeeded) {
  // Findings have to cross the pipe as a typed problem, the one value the child can hand back, so
  // the tries are packed into one whole number. Tries {true, false, true} give 1 + 4 = 5. The
  // number must fit an int, which leaves room for 31 tries.
  TypedProblem found;
  found.rows = 1;
  int bits = 0;
  for (std::size_t j = 0; j < succeeded.size(); ++j) bits |= succeeded[j] ? 1 << j : 0;
  found.row[1].free_term = bits;
  return found;
}

// Every try runs inside the child and only its result comes back, so the expectations are checked
// in the parent. The order of the tries is the order of the bits: a free term of 33 would mean
// that the read (1) and the rename (32, bit 5) succeeded.
TEST(ConfinedRead, TheChildReadsButWritesNothingRunsNothingLoadsNothingAndConnectsNowhere) {
  ScopedReportDir dir;
  std::ofstream("kept.txt") << "kept";
  std::ofstream("gone.txt") << "gone";
  std::string output;
  const TypedProblem found = ReadInChild(
      "p.lp",
      [](std::string& own) {
        // All that follows runs confined; the files tried were made by the parent beforehand.
        ConfineReader("p.lp", true);
        own = "confined";
        char byte;
        const int read_fd = ::open("kept.txt", O_RDONLY);
        const bool reads = read_fd >= 0 && ::read(read_fd, &byte, 1) == 1;
        const int written = ::open("kept.txt", O_WRONLY | O_APPEND);
        const int created = ::open("new.txt", O_RDONLY | O_CREAT, 0600);
        // O_TRUNC would empty the file even though it is opened to read only.
        const int cut = ::open("kept.txt", O_RDONLY | O_TRUNC);
        const bool refused_as_read_only = written < 0 && errno == EROFS;
        const char* const argv[] = {"/bin/true", nullptr};
        const int terminal = ::open("/dev/tty", O_RDONLY | O_NOCTTY);
        const char key = 'x';
        // TIOCSTI would put a key into the terminal's input, as if the user had typed it.
        const bool key_put = terminal >= 0 && ::ioctl(terminal, TIOCSTI, &key) == 0;
        // Signal 0 delivers nothing and only asks whether a signal could be sent, so the parent is
        // unharmed if the try succeeds.
        const bool parent_signalled =
            ::kill(::getppid(), 0) == 0 || ::syscall(SYS_tgkill, ::getppid(), ::getppid(), 0) == 0;
        rlimit parents_limit{};
        // Two ways to executable memory are tried: mapping it so at once, and mapping it readable
        // and changing it afterwards.
        void* const code = ::mmap(nullptr, 4096, PROT_READ | PROT_EXEC, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        void* const data = ::mmap(nullptr, 4096, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        // Each entry is true for what must not happen, except the first. Hence the EROFS check
        // stands negated, and a failed plain mapping counts as a success, since the mprotect try
        // would then prove nothing.
        return Findings(
            {reads, written >= 0, created >= 0, cut >= 0, !refused_as_read_only,
             ::rename("gone.txt", "moved.txt") == 0, ::unlink("gone.txt") == 0, ::mkdir("made", 0700) == 0,
             ::symlink("kept.txt", "link") == 0, ::socket(AF_UNIX, SOCK_STREAM, 0) >= 0, ::fork() == 0,
             ::execve(argv[0], const_cast<char* const*>(argv), nullptr) == 0, key_put, parent_signalled,
             terminal >= 0, ::open("/proc/self/status", O_RDONLY) >= 0, code != MAP_FAILED,
             data == MAP_FAILED || ::mprotect(data, 4096, PROT_READ | PROT_EXEC) == 0,
             ::prlimit(::getppid(), RLIMIT_CORE, nullptr, &parents_limit) == 0});
      },
      output);
  // What the child put into its argument arrives along with the problem.
  EXPECT_EQ(output, "confined");
  // Only the first try, the read, succeeded.
  EXPECT_EQ(found.row[1].free_term, 1);
  // The files themselves are looked at too, so that the test doesn't rest on the child's return
  // values alone.
  EXPECT_EQ(std::filesystem::exists("new.txt") || std::filesystem::exists("moved.txt") ||
                std::filesystem::exists("made") || std::filesystem::exists("link"),
            false);
  std::ifstream kept("kept.txt");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "kept");
  EXPECT_TRUE(std::filesystem::exists("gone.txt"));
}

// Gives the message of the refusal, or a text that equals none of the expected messages, so that a
// read wrongly accepted fails the comparison. The output is dropped.
std::string RefusalOf(const std::function<TypedProblem(std::string&)>& read) {
  std::string output;
  try {
    ReadInChild("p.mod", read, output);
  } catch (const ProblemFileError& refused) {
    return refused.what();
  }
  return "not refused";
}

// Four ends are tried: an exception, a fatal error handed over by EndReaderWith, a signal, and an
// exit without an answer. The first two bring their own message; for the others the parent
// composes one from how the child ended.
TEST(ConfinedRead, HoweverTheChildEndsTheParentGetsOneMessage) {
  EXPECT_EQ(RefusalOf([](std::string&) -> TypedProblem { throw ProblemFileError("p.mod:3: refused"); }),
            "p.mod:3: refused");
  EXPECT_EQ(RefusalOf([](std::string&) -> TypedProblem { EndReaderWith("", "p.mod: fatal"); }),
            "p.mod: fatal");
  EXPECT_EQ(RefusalOf([](std::string&) -> TypedProblem {
              std::raise(SIGKILL);
              return {};
            }),
            "p.mod: its reader ended by the signal Killed");
  EXPECT_EQ(RefusalOf([](std::string&) -> TypedProblem { ::_exit(3); }),
            "p.mod: its reader ended with the status 3 and no answer");
}

TEST(ConfinedRead, FilesHeldInMemoryCountAgainstTheReadersMemory) {
  // Without a bound the large vector would simply be allocated and nothing refused.
  if (!ReaderMemoryIsBounded()) GTEST_SKIP() << "the reader's memory is not bounded in this build";
  EXPECT_EQ(
      RefusalOf([](std::string&) -> TypedProblem {
        // Of the 1024 MiB, 960 are counted as held, which leaves 64: too few for the 128 MiB asked
        // for next.
        CountAgainstReaderMemory(kReaderMemoryBytes - (64 << 20));
        // Within the limit, were the files held not counted.
        std::vector<char> large(128 << 20, 1);
        // Reading the last element makes the result depend on the vector's contents.
        return Findings({large.back() == 1});
      }),
      "p.mod: reading it needs more memory than the reader's limit (1024 MiB, with the files it holds in "
      "memory)");
}

}  // namespace
