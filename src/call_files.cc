/*
 * Works out which files each run of a command would read and write, and looks for reasons to
 * refuse the call before a run starts. GatherCallFiles builds one RunFiles per run, drops a kept
 * problem that is the run's own input, then has Clash compare the keys made by FileKey: files read
 * against files written, then the written ones among themselves. The summary's path is examined
 * only when no clash was found. These checks just look at the file system; MakeMissingDirectories
 * is the step that changes it.
 */
#include "call_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <utility>

#include "base/report_file_name.h"

namespace {

// The colon keeps the two numbers apart: device 5 with inode 12 gives "5:12", device 51 with inode
// 2 gives "51:2".
std::string IdentityKey(const struct stat& status) {
  return std::to_string(status.st_dev) + ":" + std::to_string(status.st_ino);
}

// A file as the check compares it: its device and inode where it exists (standard input's file for "-"),
// else the nearest folder on its path that exists and the names under it. The folders missing there are
// made by the call as real ones, so that ".." among them takes back the name before it.
std::string FileKey(const std::string& path) {
  struct stat status;
  // A standard input that cannot be examined gets the empty key, which Clash leaves out of its
  // comparison.
  if (path == "-") return ::fstat(STDIN_FILENO, &status) == 0 ? IdentityKey(status) : "";
  if (::stat(path.c_str(), &status) == 0) return IdentityKey(status);
  // With sub present and s.json absent, sub/../s.json is walked as ./sub, then ./sub/.., and ends
  // as the current folder's key plus "/s.json", the same key as plain s.json.
  const std::filesystem::path whole(path);
  std::filesystem::path existing = whole.is_absolute() ? "/" : ".";
  struct stat found;
  if (::stat(existing.c_str(), &found) != 0) return whole.lexically_normal().string();
  std::vector<std::string> missing;
  for (const std::filesystem::path& part : whole.relative_path()) {
    if (part.empty() || part == ".") continue;
    // While a name is missing, those after it are collected without a lookup; lookups resume once
    // ".." has taken back the last missing one.
    if (missing.empty() && ::stat((existing / part).c_str(), &status) == 0) {
      existing /= part;
      // The next lookup reuses `status`, so the last folder found is kept apart for the key.
      found = status;
    } else if (part == ".." && !missing.empty()) {
      missing.pop_back();
    } else {
      missing.push_back(part.string());
    }
  }
  std::string key = IdentityKey(found);
  for (const std::string& name : missing) key += "/" + name;
  return key;
}

// A file of the call with what it is to the run, for the message.
struct CallFile {
  std::string path;
  std::string what;
  // An index into the runs; their count, one past the last, marks the summary.
  std::size_t run;
  std::string key;
};

std::vector<CallFile> ReadFiles(const std::vector<RunFiles>& runs) {
  std::vector<CallFile> read;
  for (std::size_t run = 0; run < runs.size(); ++run) {
    if (!runs[run].problem.empty()) {
      const char* what = runs[run].problem == "-" ? "the problem file on standard input" : "the problem file";
      read.push_back({runs[run].problem, what, run, FileKey(runs[run].problem)});
    }
    for (const std::string& data : runs[run].data)
      read.push_back({data, "the data file", run, FileKey(data)});
  }
  return read;
}

// The order matters to the messages: the summary comes first, then the files run by run, so in a
// clashing pair the summary can only be the `first` that WrittenTwice tests for.
std::vector<CallFile> WrittenFiles(const std::vector<RunFiles>& runs, const std::string& summary) {
  std::vector<CallFile> written;
  // The summary is the call's own, of no run.
  if (!summary.empty())
    written.push_back({summary, "the summary (--summary)", runs.size(), FileKey(summary)});
  for (std::size_t run = 0; run < runs.size(); ++run) {
    const RunFiles& files = runs[run];
    for (const auto& [path, what] : {std::pair{files.report, "the report"}, std::pair{files.page, "the page"},
                                     std::pair{files.kept_problem, "the problem solved"},
                                     std::pair{files.wlp, "the problem as read (--wlp)"},
                                     std::pair{files.solution, "the solution file"}}) {
      if (!path.empty()) written.push_back({path, what, run, FileKey(path)});
    }
  }
  return written;
}

// The exception: a run that would keep its problem in the very file it reads leaves that file as it is.
bool KeepsItsProblemInItsInput(const RunFiles& run) {
  // Compared by key and not by spelling, so that ./FileOut.lp matches FileOut.lp.
  return !run.problem.empty() && FileKey(run.problem) == FileKey(run.kept_problem);
}

std::string Quoted(const std::string& path) {
  return "\"" + path + "\"";
}

std::string OfRun(const std::vector<RunFiles>& runs, std::size_t run) {
  // Has to come before `runs` is indexed, as the summary's number lies past its end.
  if (run == runs.size()) return "the call";
  return runs.size() == 1 ? "the run" : "the run of " + Quoted(runs[run].problem);
}

std::string ReadIsWritten(const std::vector<RunFiles>& runs, const CallFile& in, const CallFile& out) {
  // A separate call is suggested only when there are several runs, and not for the summary, which
  // would be written by whichever call names it.
  const std::string way_out = runs.size() == 1 || out.run == runs.size()
                                  ? "give the output another name"
                                  : "give one of the files another name, or its run a call of its "
                                    "own with -o DIR";
  return in.what + " " + Quoted(in.path) + " is also where " + OfRun(runs, out.run) + " would write " +
         out.what + " (" + Quoted(out.path) + "): a file read is never written; " + way_out;
}

std::string WrittenTwice(const std::vector<RunFiles>& runs, const CallFile& first, const CallFile& second) {
  // Two files of one run, or the summary and a run's file, need only another name. The message
  // further down is for two different runs, such as a/p.lp and b/p.lp with their reports sent to
  // one -o directory.
  if (first.run == second.run || first.run == runs.size()) {
    return first.what + " " + Quoted(first.path) + " is also where " + OfRun(runs, second.run) +
           " would write " + second.what + " (" + Quoted(second.path) +
           "): each file a run writes needs a name of its own";
  }
  return OfRun(runs, second.run) + " would write " + second.what + " " + Quoted(second.path) + " where " +
         OfRun(runs, first.run) + " writes " + first.what + " (" + Quoted(first.path) +
         "): no two runs of a call write one file; give the problem files names of their own, or run each "
         "folder in a call of its own";
}

std::string Clash(const std::vector<RunFiles>& runs, const std::string& summary) {
  const std::vector<CallFile> read = ReadFiles(runs), written = WrittenFiles(runs, summary);
  // Each output is held against the inputs of all runs, not just its own, since an earlier run
  // could overwrite what a later one is still to read.
  for (const CallFile& out : written) {
    for (const CallFile& in : read) {
      if (!in.key.empty() && in.key == out.key) return ReadIsWritten(runs, in, out);
    }
  }
  // Pairs each output with those listed before it. A report named page.html is caught here,
  // because PageFileName gives its page the same name.
  for (std::size_t second = 0; second < written.size(); ++second) {
    for (std::size_t first = 0; first < second; ++first) {
      if (written[first].key == written[second].key)
        return WrittenTwice(runs, written[first], written[second]);
    }
  }
  return "";
}

// A summary that its opening would refuse (a folder, a link, a file with another name) or whose folder is
// missing would be refused only once every run had ended.
std::string SummaryCannotBeWritten(const CommandLine& command) {
  const std::string& summary = command.summary_path;
  if (summary.empty()) return "";
  const std::string named = "the summary (--summary) " + Quoted(summary);
  struct stat status;
  // stat follows links, so a link to a folder counts as a folder here; the lstat further down sees
  // the link itself, even one that leads nowhere.
  bool folder = ::stat(summary.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
  // A folder still to be made is unknown to stat, but would stand in the summary's way by the time
  // the runs have ended.
  for (const auto& made : command.directories_to_make)
    folder = folder || FileKey(made.second) == FileKey(summary);
  if (folder) return named + " is a folder: give it a file's name, e.g. " + Quoted(summary + "/key.csv");
  if (::lstat(summary.c_str(), &status) == 0) {
    if (S_ISLNK(status.st_mode))
      return named + " is a symbolic link, which is not followed: give it another name";
    if (!S_ISREG(status.st_mode)) return named + " is no regular file: give it another name";
    if (status.st_nlink > 1) return named + " has another name too (a hard link): give it a name of its own";
    return "";
  }
  const std::string parent = std::filesystem::path(summary).parent_path().string();
  // An empty parent means the current folder. One that is still to be made counts as present, as
  // it is made before the first run.
  bool there = parent.empty() || (::stat(parent.c_str(), &status) == 0 && S_ISDIR(status.st_mode));
  for (const auto& made : command.directories_to_make)
    there = there || FileKey(made.second) == FileKey(parent);
  return there ? "" : named + " is in a folder that does not exist: make " + Quoted(parent) + " first";
}

// Serves a call with at most one problem file, the dialogue included. The data files come from the
// first entry of `data_of` if there is one, else from `data_paths`.
RunFiles OnlyRun(const CommandLine& command) {
  return {command.problem_path,
          command.format,
          command.data_of.empty() ? command.data_paths : command.data_of.front(),
          command.report_path,
          PageFileName(command.report_path),
          command.problem_out_path,
          command.wlp_path,
          command.solution_path};
}

// One of several problem files: its report beside it or in -o's directory, its solution file in -w's.
RunFiles OneOfSeveral(const CommandLine& command, std::size_t i) {
  const std::string& path = command.problem_paths[i];
  const std::string report = ReportBesideProblem(path, command.report_dir);
  // `data_of` must have an entry for every problem file, and without a given format each file name
  // must yield one, as the result is dereferenced.
  return {path,
          command.format_given ? command.format : *FormatOfFileName(path),
          command.data_of[i],
          report,
          PageFileName(report),
          BesideReport(report, ".lp"),
          "",
          command.solution_path.empty()
              ? ""
              : BesideReport(ReportBesideProblem(path, command.solution_path), ".json")};
}

}  // namespace

CallFiles GatherCallFiles(const CommandLine& command) {
  CallFiles call;
  if (command.problem_paths.size() <= 1) {
    call.runs.push_back(OnlyRun(command));
  } else {
    for (std::size_t i = 0; i < command.problem_paths.size(); ++i)
      call.runs.push_back(OneOfSeveral(command, i));
  }
  // Has to precede Clash, or `simplex FileOut.lp` would be refused for writing the file it reads.
  // Only the run's own input is excused; a kept problem that another run reads remains a clash.
  for (RunFiles& run : call.runs) {
    if (KeepsItsProblemInItsInput(run)) run.kept_problem.clear();
  }
  call.clash = Clash(call.runs, command.summary_path);
  if (call.clash.empty()) call.clash = SummaryCannotBeWritten(command);
  return call;
}

std::string MakeMissingDirectories(const CommandLine& command) {
  for (const auto& [option, path] : command.directories_to_make) {
    struct stat status;
    // mkdir also fails when the directory exists by now, for instance because both options name
    // the same one, and that counts as made. Only the last level is created, so the parent must
    // exist.
    if (::mkdir(path.c_str(), 0777) == 0 || (::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode)))
      continue;
    // The first failure ends the loop; directories made before it stay.
    return option + " " + path + ": the directory cannot be made: " + std::strerror(errno);
  }
  return "";
}
