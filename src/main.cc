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
#include "dialogue/wait_screen.h"
#include "file_answer.h"
#include "model/problem_state.h"
#include "problem_file/lp_writer.h"
#include "problem_file/problem_reader.h"
#include "program.h"
#include "report/report_file.h"
#include "solution_file.h"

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
// and the page beside it; `answer`, when given, is the answer as the run shows it (a problem file's, in
// its own terms), otherwise the report's.
int RunOnTerminal(const CommandLine& command, const Run& run, const std::string* answer = nullptr) {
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
  if (command.quiet) return 0;
  // The screen shows the answer; where there is no screen, standard output carries it as plain text. Below
  // the screen, once the terminal is given back, one line says where the solution is. An answer that did
  // not get there is a failure like a report that could not be written.
  std::string text;
  if (!terminal.DrawsScreen()) text = answer != nullptr ? ShownText(*answer, true) : report.outcome().Utf8();
  if (terminal.DrawsScreen()) {
    text += WhereTheSolutionIs(command.html_page ? PageFileName(command.report_path) : "",
                               command.report_path, command.problem_out_path);
  }
  if (const int error = text.empty() ? 0 : terminal.Write(text); error != 0) {
    const RunEnd failed = RunEnd::FileError(error, "standard output", "standard output");
    for (const std::string& line : {failed.ConsoleLine(), failed.FileLine()}) terminal.WriteErrorLine(line);
    return failed.ExitStatus();
  }
  return 0;
}

// Without a page of its own, the run removes the one an earlier run left beside the report.
std::string StalePage(const CommandLine& command) {
  return command.html_page ? std::string() : PageFileName(command.report_path);
}

int RunDialogue(const CommandLine& command) {
  return RunOnTerminal(command,
                       [&](Console& console, ProblemState& state, ReportWriter& report, PageReport* page) {
                         TypedProblem problem;
                         RunProgram(console, problem, state, report,
                                    {command.report_path, command.problem_out_path, command.key_rule,
                                     command.integer_method, kNodeLimit, StalePage(command)},
                                    page);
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
  struct Named {
    std::string path;
    std::string what;
  };
  const std::vector<Named> written = {{command.report_path, "the report"},
                                      {PageFileName(command.report_path), "the page"},
                                      {command.problem_out_path, "the problem solved"},
                                      {command.wlp_path, "the problem as read (--wlp)"},
                                      {command.solution_path, "the solution file"}};
  std::vector<Named> read = {{command.problem_path, "the problem file"}};
  for (const std::string& path : command.data_paths) read.push_back({path, "the data file"});
  for (const Named& in : read) {
    if (in.path.empty()) continue;
    for (const Named& out : written) {
      if (out.path.empty() || (&out == &written[2] && &in == &read[0])) continue;
      if (SameFile(in.path, out.path)) {
        return in.what + " \"" + in.path + "\" is also where the run would write " + out.what + " (\"" +
               out.path + "\"): a file read is never written; give the output another name";
      }
    }
  }
  return "";
}

void ShowModelOutput(const CommandLine& command, const std::string& output) {
  if (!command.quiet && !output.empty()) std::fputs(ShownText(output, true).c_str(), stderr);
}

// A run-time error outside a run on the terminal (the file of --wlp): its lines on standard error.
int EndedOutsideARun(const RunEnd& end) {
  for (const std::string& line : {end.ConsoleLine(), end.FileLine()}) {
    if (!line.empty()) std::fprintf(stderr, "%s\n", ShownText(line).c_str());
  }
  return end.ExitStatus();
}

// One problem file's run: read and checked, written as read (--wlp), then, unless --check, solved into the
// report that `command` names, with the solution file beside it when asked; `summary`, when given, gets
// the line of this file for a run of several.
int RunProblemFile(const CommandLine& command, std::string* summary = nullptr) {
  if (const std::string wrong = ReadFileWritten(command); !wrong.empty()) {
    std::fprintf(stderr, "simplex: %s\n", ShownText(wrong).c_str());
    if (summary != nullptr) *summary = command.problem_path + "\trefused\t-\n";
    return kUsageErrorStatus;
  }
  TypedProblem problem;
  std::string model_output;
  try {
    problem = ReadProblemFile({command.problem_path, command.format, command.data_paths,
                               command.integer_method == IntegerMethod::kBranchAndBound},
                              &model_output);
  } catch (const ProblemFileError& error) {
    ShowModelOutput(command, model_output);
    std::fprintf(stderr, "simplex: %s\n", ShownText(error.what()).c_str());
    if (summary != nullptr) *summary = command.problem_path + "\trefused\t-\n";
    return kUsageErrorStatus;
  }
  ShowModelOutput(command, model_output);
  // A file read otherwise than its name says is named so, the outcome staying what it is.
  if (!problem.read_as.empty() && !command.quiet) {
    std::fprintf(stderr, "simplex: %s: read as %s\n", ShownText(command.problem_path).c_str(),
                 problem.read_as.c_str());
  }
  if (command.maximum) problem.maximum = *command.maximum;
  try {
    if (!command.wlp_path.empty()) WriteProblemFile(command.wlp_path, problem);
  } catch (const RunEnd& end) {
    return EndedOutsideARun(end);
  }
  if (command.check_only) {
    if (summary != nullptr) *summary = command.problem_path + "\tchecked\t-\n";
    return 0;
  }
  // The problem file read is left as it is, comments and all, when it is the one beside the report.
  const RunSettings settings{
      command.report_path,
      SameFile(command.problem_path, command.problem_out_path) ? "" : command.problem_out_path,
      command.key_rule,
      command.integer_method,
      kNodeLimit,
      StalePage(command)};
  std::string file_answer;
  return RunOnTerminal(
      command,
      [&](Console& console, ProblemState& state, ReportWriter& report, PageReport* page) {
        const MethodOutcome outcome = RunGivenProblem(console, problem, state, report, settings, page);
        if (!command.solution_path.empty()) {
          WriteSolutionFile(command.solution_path, command.problem_path, outcome, problem, state);
        }
        if (summary != nullptr) *summary = SummaryLine(command.problem_path, outcome, problem, state);
        file_answer = AnswerShown(report.outcome().Utf8(), outcome, problem, state);
      },
      &file_answer);
}

// Several problem files: each its own run, its report beside it (or in -o's directory) and its solution
// file in -w's directory; nothing of a run on the terminal but errors, and then one line for each file.
// The exit status is the first run's that was not 0.
int RunProblemFiles(const CommandLine& command) {
  int status = 0;
  for (const std::string& path : command.problem_paths) {
    CommandLine one = command;
    one.problem_path = path;
    if (!command.format_given) one.format = *FormatOfFileName(path);
    one.report_path = ReportBesideProblem(path, command.report_dir);
    one.problem_out_path = BesideReport(one.report_path, ".lp");
    if (!command.solution_path.empty()) {
      one.solution_path = BesideReport(ReportBesideProblem(path, command.solution_path), ".json");
    }
    one.quiet = true;
    std::string summary;
    const int run_status = RunProblemFile(one, &summary);
    if (status == 0) status = run_status;
    if (summary.empty()) summary = path + "\tfailed: status " + std::to_string(run_status) + "\t-\n";
    if (!command.quiet) std::fputs(ShownText(summary, true).c_str(), stdout);
    std::fflush(stdout);
  }
  return status;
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
  if (command.problem_paths.size() > 1) return RunProblemFiles(command);
  return command.problem_path.empty() ? RunDialogue(command) : RunProblemFile(command);
}
