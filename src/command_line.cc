#include "command_line.h"

#include <string_view>

const char* const kUsageText =
    "Usage: simplex [--utf8] [--no-html] [--help] [--version]\n"
    "\n"
    "Solves one linear programming problem of at most 9 constraints and 9 variables by the simplex\n"
    "method with artificial variables (the M method), and on request goes on to an integer solution\n"
    "by fractional cutting rows. The dialogue and the report are in Russian.\n"
    "\n"
    "After the title screen (any key) it asks, each answer followed by Enter:\n"
    "  the number of constraint rows (0 to 9), the number of variables (0 to 9),\n"
    "  1 to maximise or 2 to minimise; then one key: Y for an integer solution, any other for none.\n"
    "A form then takes each row's coefficients, its sign (<=, >= or =) and its free term, and the\n"
    "coefficients of the objective function, each followed by Enter. The keys may come from a pipe.\n"
    "\n"
    "Every simplex table, the key column and row of each step, the verdicts and the result go to the\n"
    "report FileOut.lst in the current directory (code page 866 with CR LF line ends); the outcome is\n"
    "also shown at the end, and written to standard output when that is not a terminal. The same\n"
    "solution, readable in a browser (exact fractions, the reasons of each choice, a check of the\n"
    "answer), goes to the page FileOut.html beside the report.\n"
    "\n"
    "Options:\n"
    "  --utf8     write the report in UTF-8 with LF line ends instead\n"
    "  --no-html  write no page FileOut.html\n"
    "  --help     print this text and exit\n"
    "  --version  print the name and version and exit\n"
    "\n"
    "Exit status: 0 at every outcome of the method, solved or not; 2 for a wrong argument; 255 for\n"
    "Ctrl-C; a run-time error ends the run with its number and the line \"Runtime error NNN at ...\":\n"
    "106 a field given no number through a pipe, 100 the input ended before the dialogue was done,\n"
    "200 and 205 arithmetic beyond the number range, any other the system's error on the report.\n";

CommandLine ParseCommandLine(int argc, const char* const* argv) {
  CommandLine command;
  bool help = false;
  bool version = false;
  for (int n = 1; n < argc; ++n) {
    const std::string_view argument = argv[n];
    if (argument == "--help") {
      help = true;
    } else if (argument == "--version") {
      version = true;
    } else if (argument == "--utf8") {
      command.utf8_report = true;
    } else if (argument == "--no-html") {
      command.html_page = false;
    } else {
      command.action = CommandLine::Action::kUsageError;
      command.wrong = argument;
      return command;
    }
  }
  if (help) {
    command.action = CommandLine::Action::kHelp;
  } else if (version) {
    command.action = CommandLine::Action::kVersion;
  }
  return command;
}
