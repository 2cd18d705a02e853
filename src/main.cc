// The program `simplex`: one linear programming problem per run, typed in a dialogue on the terminal or
// read from a problem file, and solved into the report "FileOut.lst" of the current directory (or the
// file that -o names), with the problem solved beside it as "FileOut.lp" and the page "FileOut.html".
//
// The run ends here only: exit status 0 at every outcome of the method, the error number at a run-time
// error (with its line below the screen, or on standard error without a screen, and for a file error a
// second line naming the file), 255 at the interrupt key; the terminal is restored first. The options are
// taken before the terminal is touched: --help and --version print and exit 0, a wrong argument prints one
// line to standard error and exits 2, and so does a problem file that does not read or that the method
// does not take, before anything is solved or the report is touched.

#include <sys/stat.h>

#include <cstdio>
#include <functional>
#include <optional>
#include <string>

#include "base/report_file_name.h"
#include "base/run_directory.h"
#include "base/run_end.h"
#include "base/shown_text.h"
#include "command_line.h"
#include "console/console.h"
#include "console/terminal.h"
#include "model/problem_state.h"
#include "problem_file/problem_reader.h"
#include "program.h"
#include "report/report_file.h"

namespace {

using Run =
    std::function<void(Console& console, ProblemState& state, ReportWriter& report, PageReport* page)>;

// The page is written once, when the run has ended, whatever ended it: it then holds all the method
// reached. A failure to write it ends the run as a run-time error, unless the run had already ended by one.
std::optional<RunEnd> WritePage(PageReport& page, std::optional<RunEnd> ended) {
  if (ended) page.Stopped(*ended);
  try {
    page.Write();
  } catch (const RunEnd& failure) {
    if (!ended) ended = failure;
  }
  return ended;
}

// A run on the terminal, the dialogue's or a problem file's, with the report file that the options name
// and the page beside it.
int RunOnTerminal(const CommandLine& command, const Run& run) {
  // Every file of the run is opened in the directory the report's name leads to now.
  const RunDirectory directory(command.report_path);
  Terminal terminal;  // also the guard: its destructor restores the terminal
  Console console(terminal, command.quiet ? nullptr : &terminal);
  ProblemState state;
  ReportFile report(command.utf8_report ? ReportEncoding::kUtf8 : ReportEncoding::kCp866,
                    command.report_path);
  PageReport page(PageFileName(command.report_path));
  std::optional<RunEnd> ended;
  try {
    run(console, state, report, command.html_page ? &page : nullptr);
  } catch (const RunEnd& end) {
    ended = end;
  }
  ended = WritePage(page, ended);
  if (ended) {
    terminal.Restore();
    for (const std::string& line : {ended->ConsoleLine(), ended->FileLine()}) {
      if (!line.empty()) terminal.WriteErrorLine(line);
    }
    return ended->ExitStatus();
  }
  terminal.Restore();
  // The screen shows the answer; where there is no screen, standard output carries it as plain text, and
  // an answer that did not get there is a failure like a report that could not be written.
  if (!terminal.DrawsScreen() && !command.quiet) {
    if (const int error = terminal.Write(report.outcome().Utf8()); error != 0) {
      const RunEnd failed = RunEnd::FileError(error, "standard output", "standard output");
      for (const std::string& line : {failed.ConsoleLine(), failed.FileLine()}) terminal.WriteErrorLine(line);
      return failed.ExitStatus();
    }
  }
  return 0;
}

// Without a page of its own, the run removes the one an earlier run left beside the report.
std::string StalePage(const CommandLine& command) {
  return command.html_page ? std::string() : PageFileName(command.report_path);
}

int RunDialogue(const CommandLine& command) {
  return RunOnTerminal(command, [&](Console& console, ProblemState& state, ReportWriter& report,
                                    PageReport* page) {
    TypedProblem problem;
    RunProgram(console, problem, state, report,
               {command.report_path, command.problem_out_path, command.key_rule, StalePage(command)}, page);
  });
}

bool SameFile(const std::string& a, const std::string& b) {
  struct stat x, y;
  return ::stat(a.c_str(), &x) == 0 && ::stat(b.c_str(), &y) == 0 && x.st_dev == y.st_dev &&
         x.st_ino == y.st_ino;
}

// A file the run reads is never one it writes, whatever the names (a link, "./", a path through another
// directory): what is wrong, or "". The problem file kept beside the report is the one exception: when it
// is the problem file read, it is not written.
std::string ReadFileWritten(const CommandLine& command) {
  struct Written {
    std::string path;
    const char* what;
  };
  const Written written[] = {{command.report_path, "the report"},
                             {PageFileName(command.report_path), "the page"},
                             {command.problem_out_path, "the problem solved"}};
  struct Read {
    const std::string& path;
    const char* what;
  };
  for (const Read read :
       {Read{command.problem_path, "the problem file"}, Read{command.data_path, "the data file"}}) {
    if (read.path.empty()) continue;
    for (const Written& out : written) {
      if (&out == &written[2] && &read.path == &command.problem_path) continue;
      if (SameFile(read.path, out.path)) {
        return std::string(read.what) + " \"" + read.path + "\" is also where the run would write " +
               out.what + " (\"" + out.path +
               "\"): a file read is never written; give the report another name with -o";
      }
    }
  }
  return "";
}

void ShowModelOutput(const CommandLine& command, const std::string& output) {
  if (!command.quiet && !output.empty()) std::fputs(ShownText(output, true).c_str(), stderr);
}

int RunProblemFile(const CommandLine& command) {
  if (const std::string wrong = ReadFileWritten(command); !wrong.empty()) {
    std::fprintf(stderr, "simplex: %s\n", ShownText(wrong).c_str());
    return kUsageErrorStatus;
  }
  TypedProblem problem;
  std::string model_output;
  try {
    problem = ReadProblemFile({command.problem_path, command.format, command.data_path}, &model_output);
  } catch (const ProblemFileError& error) {
    ShowModelOutput(command, model_output);
    std::fprintf(stderr, "simplex: %s\n", ShownText(error.what()).c_str());
    return kUsageErrorStatus;
  }
  ShowModelOutput(command, model_output);
  // The problem file read is left as it is, comments and all, when it is the one beside the report.
  const RunSettings settings{
      command.report_path,
      SameFile(command.problem_path, command.problem_out_path) ? "" : command.problem_out_path,
      command.key_rule, StalePage(command)};
  return RunOnTerminal(command,
                       [&](Console& console, ProblemState& state, ReportWriter& report, PageReport* page) {
                         RunGivenProblem(console, problem, state, report, settings, page);
                       });
}

}  // namespace

int main(int argc, char** argv) {
  const CommandLine command = ParseCommandLine(argc, argv);
  switch (command.action) {
    case CommandLine::Action::kHelp:
      std::fputs(HelpText().c_str(), stdout);
      return 0;
    case CommandLine::Action::kVersion:
      std::fputs(kVersionText, stdout);
      return 0;
    case CommandLine::Action::kUsageError:
      std::fprintf(stderr, "simplex: %s (simplex --help lists the options)\n",
                   ShownText(command.wrong).c_str());
      return kUsageErrorStatus;
    case CommandLine::Action::kRun:
      break;
  }
  return command.problem_path.empty() ? RunDialogue(command) : RunProblemFile(command);
}
