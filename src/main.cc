// The program `simplex`: one linear programming problem per run, typed in a dialogue on the terminal or
// read from a problem file, and solved into the report "FileOut.lst" of the current directory (or the
// file that -o names), with the problem solved beside it as "FileOut.lp" and the page "FileOut.html".
//
// The run ends here only: exit status 0 at every outcome of the method, the error number at a run-time
// error (with its line below the screen, or on standard error without a screen, and for a file error a
// second line naming the file), 255 at the interrupt key; the terminal is restored first. The options are
// taken before the terminal is touched: --help and --version print and exit 0, a wrong argument prints one
// line to standard error and exits 2, and so do a call one of whose files another of its files would
// overwrite and a problem file that does not read or that the method does not take, before anything is
// solved or the report is touched.

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>

#include "base/interrupt.h"
#include "base/run_directory.h"
#include "base/run_end.h"
#include "base/shown_text.h"
#include "call_files.h"
#include "command_line.h"
#include "console/console.h"
#include "console/terminal.h"
#include "model/problem_state.h"
#include "page/class_documents.h"
#include "problem_file/lp_writer.h"
#include "problem_file/problem_reader.h"
#include "program.h"
#include "report/report_file.h"
#include "solution_file.h"
#include "variants/variant_set.h"

namespace {

// What a run gives back to the call: its exit status, its line in a call of several problem files, and
// the answer in the problem file's own variables, shown after the report's outcome.
struct FileRun {
  int status = 0;
  std::string summary;
  std::string answer;
};

using Run =
    std::function<FileRun(Console& console, ProblemState& state, ReportWriter& report, PageReport* page)>;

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

// A run on the terminal, the dialogue's or a problem file's, with the report file that `files` names and
// the page beside it; `quiet`: nothing on the terminal but errors.
FileRun RunOnTerminal(const CommandLine& command, const RunFiles& files, bool quiet, const Run& run) {
  // Every file of the run is opened in the directory the report's name leads to now.
  const RunDirectory directory(files.report);
  Terminal terminal;  // also the guard: its destructor restores the terminal
  Console console(terminal, quiet ? nullptr : &terminal);
  ProblemState state;
  ReportFile report(command.utf8_report ? ReportEncoding::kUtf8 : ReportEncoding::kCp866, files.report);
  PageReport page(files.page);
  FileRun ran;
  std::optional<RunEnd> ended;
  try {
    ran = run(console, state, report, command.html_page ? &page : nullptr);
  } catch (const RunEnd& end) {
    ended = end;
  }
  ended = WritePage(page, ended);
  terminal.Restore();
  if (ended) {
    for (const std::string& line : {ended->ConsoleLine(), ended->FileLine()}) {
      if (!line.empty()) terminal.WriteErrorLine(line);
    }
    ran.status = ended->ExitStatus();
    return ran;
  }
  if (quiet) return ran;
  // The screen shows the answer; where there is no screen, standard output carries it as plain text. What
  // follows the answer (a problem file's own variables) comes after either: below the screen once the
  // terminal is given back, so that no screen of the run changes. An answer that did not get there is a
  // failure like a report that could not be written.
  std::string text = terminal.DrawsScreen() ? std::string() : report.outcome().Utf8();
  text += ShownText(ran.answer, true);
  if (const int error = text.empty() ? 0 : terminal.Write(text); error != 0) {
    const RunEnd failed = RunEnd::FileError(error, "standard output", "standard output");
    for (const std::string& line : {failed.ConsoleLine(), failed.FileLine()}) terminal.WriteErrorLine(line);
    ran.status = failed.ExitStatus();
  }
  return ran;
}

// The settings of a run's method: the page beside the report gives way when the report is first written.
RunSettings SettingsOf(const CommandLine& command, const RunFiles& files) {
  return {files.report, files.kept_problem, command.key_rule, command.integer_method, kNodeLimit, files.page};
}

int RunDialogue(const CommandLine& command, const RunFiles& files) {
  return RunOnTerminal(command, files, command.quiet,
                       [&](Console& console, ProblemState& state, ReportWriter& report, PageReport* page) {
                         TypedProblem problem;
                         RunProgram(console, problem, state, report, SettingsOf(command, files), page);
                         return FileRun{};
                       })
      .status;
}

void ShowModelOutput(bool quiet, const std::string& output) {
  if (!quiet && !output.empty()) std::fputs(ShownText(output, true).c_str(), stderr);
}

// A run-time error outside a run on the terminal (the file of --wlp): its lines on standard error.
int EndedOutsideARun(const RunEnd& end) {
  for (const std::string& line : {end.ConsoleLine(), end.FileLine()}) {
    if (!line.empty()) std::fprintf(stderr, "%s\n", ShownText(line).c_str());
  }
  return end.ExitStatus();
}

// A run that ended without an outcome of the method, with its line for a call of several files.
FileRun EndedWithout(int status, const RunFiles& files, const std::string& what) {
  return {status, SummaryOf(files.problem, what, "-"), ""};
}

// One problem file's run: read and checked, written as read (--wlp), then, unless --check, solved into the
// report that `files` names, with the solution file beside it when asked.
FileRun RunProblemFile(const CommandLine& command, const RunFiles& files, bool quiet) {
  TypedProblem problem;
  std::string model_output;
  try {
    problem = ReadProblemFile(
        {files.problem, files.format, files.data, command.integer_method == IntegerMethod::kBranchAndBound},
        &model_output);
  } catch (const ProblemFileError& error) {
    ShowModelOutput(quiet, model_output);
    std::fprintf(stderr, "simplex: %s\n", ShownText(error.what()).c_str());
    return EndedWithout(kUsageErrorStatus, files, "refused");
  }
  ShowModelOutput(quiet, model_output);
  // A file read otherwise than its name says is named so, the outcome staying what it is.
  if (!problem.read_as.empty() && !quiet) {
    std::fprintf(stderr, "simplex: %s: read as %s\n", ShownText(files.problem).c_str(),
                 problem.read_as.c_str());
  }
  // So is a model's own data section that the data files given take the place of, in a call of several too.
  if (!problem.own_data_left_out.empty() && !command.quiet) {
    std::fprintf(stderr,
                 "simplex: %s: the model's own data section is left out: the data files given are read "
                 "in its place, as glpsol reads them\n",
                 ShownText(problem.own_data_left_out).c_str());
  }
  if (command.maximum) problem.maximum = *command.maximum;
  try {
    if (!files.wlp.empty()) WriteProblemFile(files.wlp, problem);
  } catch (const RunEnd& end) {
    return {EndedOutsideARun(end), "", ""};
  }
  if (command.check_only) return EndedWithout(0, files, "checked");
  return RunOnTerminal(command, files, quiet,
                       [&](Console& console, ProblemState& state, ReportWriter& report, PageReport* page) {
                         const MethodOutcome outcome = RunGivenProblem(console, problem, state, report,
                                                                       SettingsOf(command, files), page);
                         if (!files.solution.empty()) {
                           WriteSolutionFile(files.solution, files.problem, outcome, problem, state);
                         }
                         return FileRun{0, SummaryLine(files.problem, outcome, problem, state),
                                        FileAnswerText(outcome, problem, state)};
                       });
}

// All of `text` on standard output: 0, or the system's error number.
int WriteOut(std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = ::write(STDOUT_FILENO, text.data(), text.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return written < 0 ? errno : EIO;
    text.remove_prefix(static_cast<std::size_t>(written));
  }
  return 0;
}

// Several problem files: each its own run, its report beside it (or in -o's directory) and its solution
// file in -w's directory; nothing of a run on the terminal but errors, and then one line for each file.
// The exit status is the first run's that was not 0, or the interrupt key's; but when the lines could not
// all be written to standard output, the call ends, after its runs, as a run-time error at standard output,
// as one file's answer that does not get there does.
int RunProblemFiles(const CommandLine& command, const CallFiles& call) {
  int status = 0, output_error = 0;
  for (const RunFiles& files : call.runs) {
    FileRun run = RunProblemFile(command, files, true);
    if (status == 0) status = run.status;
    if (run.summary.empty()) {
      run.summary = SummaryOf(files.problem, "failed: status " + std::to_string(run.status), "-");
    }
    if (!command.quiet && output_error == 0) output_error = WriteOut(run.summary);
    // The interrupt key ends the call as it ends the run it came in: no later file is read or written.
    if (InterruptNoted()) return kInterruptExitStatus;
  }
  if (output_error == 0) return status;
  return EndedOutsideARun(RunEnd::FileError(output_error, "standard output", "standard output"));
}

// A standard descriptor that the caller left closed is held by /dev/null, opened so that using it fails as
// on a closed one (EBADF): no file of the run then takes its number and receives what goes to the stream.
void HoldClosedStandardDescriptors() {
  for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    if (::fcntl(fd, F_GETFD) >= 0 || errno != EBADF) continue;
    const int held = ::open("/dev/null", fd == STDIN_FILENO ? O_WRONLY : O_RDONLY);
    if (held >= 0 && held != fd) ::close(held);
  }
}

// A class's variants: each variant's file solved as `simplex -o DIR/variant-NN.lst DIR/variant-NN.lp`
// (with the set's --rule) solves it, and the page writes the set's pages beside theirs; a line on standard
// output tells where the set is and how to make it again, or on standard error why nothing was written.
int RunVariantSet(const CommandLine& command) {
  VariantSetEnd end;
  try {
    end = WriteVariantSet(*command.variants, WriteClassPages, [&](const std::string& path) {
      CommandLine one;
      one.problem_path = path;
      one.problem_paths = {path};
      one.report_path = BesideReport(path, ".lst");
      one.problem_out_path = BesideReport(one.report_path, ".lp");
      one.key_rule = command.key_rule;
      one.utf8_report = command.utf8_report;
      const CallFiles call = GatherCallFiles(one);
      if (!call.clash.empty()) {
        std::fprintf(stderr, "simplex: %s\n", ShownText(call.clash).c_str());
        return kUsageErrorStatus;
      }
      return RunProblemFile(one, call.runs.front(), true).status;
    });
  } catch (const RunEnd& failure) {
    return EndedOutsideARun(failure);
  }
  if (end.refused) {
    std::fprintf(stderr, "simplex: %s\n", ShownText(end.line).c_str());
    return kUsageErrorStatus;
  }
  if (end.status == 0 && !command.quiet) std::printf("%s\n", ShownText(end.line).c_str());
  return end.status;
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
  HoldClosedStandardDescriptors();
  if (command.variants) return RunVariantSet(command);
  // Every file of the call is known before the first is read or written, and checked against each other.
  const CallFiles call = GatherCallFiles(command);
  if (!call.clash.empty()) {
    std::fprintf(stderr, "simplex: %s\n", ShownText(call.clash).c_str());
    return kUsageErrorStatus;
  }
  if (call.runs.size() > 1) return RunProblemFiles(command, call);
  const RunFiles& only = call.runs.front();
  return only.problem.empty() ? RunDialogue(command, only)
                              : RunProblemFile(command, only, command.quiet).status;
}
