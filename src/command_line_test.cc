#include "command_line.h"

#include <gtest/gtest.h>

#include <string>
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
    KeyRule key_rule = KeyRule::kUsual;
  };
  const KeyRule dantzig = KeyRule::kDantzig;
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
      // The rule of the key column: a name after --rule, the last one given counts.
      {{"--rule", "dantzig"}, Action::kRun, false, "", dantzig},
      {{"--rule", "usual"}, Action::kRun, false, ""},
      {{"--rule", "dantzig", "--utf8"}, Action::kRun, true, "", dantzig},
      {{"--rule", "dantzig", "--rule", "usual"}, Action::kRun, false, ""},
      {{"--help", "--rule", "dantzig"}, Action::kHelp, false, "", dantzig},
      {{"--rule"}, Action::kUsageError, false, "--rule"},
      {{"--utf8", "--rule"}, Action::kUsageError, true, "--rule"},
      {{"--rule", "Dantzig"}, Action::kUsageError, false, "--rule Dantzig"},
      {{"--rule", "bland"}, Action::kUsageError, false, "--rule bland"},
      {{"--rule", "--utf8"}, Action::kUsageError, false, "--rule --utf8"},
      {{"--rule=dantzig"}, Action::kUsageError, false, "--rule=dantzig"},
      {{"dantzig"}, Action::kUsageError, false, "dantzig"},
  };
  for (const Case& c : cases) {
    const CommandLine command = Parse(c.arguments);
    std::string what = c.arguments.empty() ? "no arguments" : "";
    for (const char* argument : c.arguments) what += std::string(" ") + argument;
    EXPECT_EQ(command.action, c.action) << what;
    EXPECT_EQ(command.utf8_report, c.utf8_report) << what;
    EXPECT_EQ(command.wrong, c.wrong) << what;
    EXPECT_EQ(command.key_rule, c.key_rule) << what;
  }
}

}  // namespace
