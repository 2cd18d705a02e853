#include "command_line.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

CommandLine Parse(std::vector<const char*> arguments) {
  arguments.insert(arguments.begin(), "simplex");
  return ParseCommandLine(static_cast<int>(arguments.size()), arguments.data());
}

TEST(CommandLine, OptionsAndWrongArguments) {
  using Action = CommandLine::Action;
  struct Case {
    std::vector<const char*> arguments;
    Action action;
    bool utf8_report;
    const char* wrong;
  };
  const Case cases[] = {
      {{}, Action::kRun, false, ""},
      {{"--utf8"}, Action::kRun, true, ""},
      {{"--help"}, Action::kHelp, false, ""},
      {{"--version"}, Action::kVersion, false, ""},
      {{"--version", "--help"}, Action::kHelp, false, ""},
      {{"--utf8", "--version"}, Action::kVersion, true, ""},
      {{"-h"}, Action::kUsageError, false, "-h"},
      {{"--UTF8"}, Action::kUsageError, false, "--UTF8"},
      {{"--utf8", "problem.keys"}, Action::kUsageError, true, "problem.keys"},
      {{"--help", "--bogus"}, Action::kUsageError, false, "--bogus"},
      {{""}, Action::kUsageError, false, ""},
  };
  for (const Case& c : cases) {
    const CommandLine command = Parse(c.arguments);
    const std::string what = c.arguments.empty() ? "no arguments" : c.arguments[0];
    EXPECT_EQ(command.action, c.action) << what;
    EXPECT_EQ(command.utf8_report, c.utf8_report) << what;
    EXPECT_EQ(command.wrong, c.wrong) << what;
  }
}

TEST(CommandLine, NoHtmlTurnsThePageOff) {
  EXPECT_TRUE(Parse({}).html_page);
  EXPECT_TRUE(Parse({"--utf8"}).html_page);
  EXPECT_FALSE(Parse({"--no-html"}).html_page);
  EXPECT_FALSE(Parse({"--utf8", "--no-html"}).html_page);
  EXPECT_EQ(Parse({"--no-html"}).action, CommandLine::Action::kRun);
  EXPECT_EQ(Parse({"--no-htm"}).action, CommandLine::Action::kUsageError);
}

}  // namespace
