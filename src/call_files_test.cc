#include "call_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "testing/report_dir.h"

namespace {

CallFiles Gather(std::vector<const char*> arguments) {
  arguments.insert(arguments.begin(), "simplex");
  const CommandLine command = ParseCommandLine(static_cast<int>(arguments.size()), arguments.data());
  EXPECT_EQ(command.action, CommandLine::Action::kRun) << command.wrong;
  return GatherCallFiles(command);
}

void Write(const std::string& path) {
  std::ofstream(path) << "Maximize\n obj: x\nSubject To\n c: x <= 1\nEnd\n";
}

// A run whose kept problem is its own problem file reads it and does not write it; any other run writes it.
TEST(CallFiles, ARunKeepsItsProblemInItsOwnInputWithoutWritingIt) {
  const ScopedReportDir directory;
  for (const char* name : {"FileOut.lp", "v.lp", "p.lp"}) Write(name);
  const struct {
    std::vector<const char*> arguments;
    const char* kept;
  } cases[] = {
      {{"FileOut.lp"}, ""},
      {{"./FileOut.lp"}, ""},
      {{"-o", "v.lst", "v.lp"}, ""},
      {{"p.lp"}, "FileOut.lp"},
      {{"-o", "v.lst", "p.lp"}, "v.lp"},
  };
  for (const auto& c : cases) {
    const CallFiles call = Gather(c.arguments);
    ASSERT_EQ(call.runs.size(), 1u);
    EXPECT_EQ(call.runs.front().kept_problem, c.kept) << c.arguments.back();
    EXPECT_EQ(call.clash, "") << c.arguments.back();
  }
}

// Where a file exists it is compared as the system knows it (a hard link is the file), where not by its
// directory and name (sub/../s.json is s.json); distinct names clash with nothing.
TEST(CallFiles, FilesAreOneByIdentityOrByDirectoryAndName) {
  const ScopedReportDir directory;
  Write("p.lp");
  Write("q.lp");
  ASSERT_EQ(::link("p.lp", "hard.json"), 0);
  ASSERT_EQ(::mkdir("sub", 0755), 0);
  const struct {
    std::vector<const char*> arguments;
    const char* clash;
  } cases[] = {
      {{"p.lp", "-w", "hard.json"},
       "the problem file \"p.lp\" is also where the run would write the solution file (\"hard.json\"): a "
       "file "
       "read is never written; give the output another name"},
      {{"p.lp", "-w", "sub/../s.json", "--wlp", "s.json"},
       "the problem as read (--wlp) \"s.json\" is also where the run would write the solution file "
       "(\"sub/../s.json\"): each file a run writes needs a name of its own"},
      {{"p.lp", "q.lp", "-o", "sub"}, ""},
      {{"p.lp", "-w", "s.json", "--wlp", "t.lp"}, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Gather(c.arguments).clash, c.clash) << c.arguments.back();
}

}  // namespace
