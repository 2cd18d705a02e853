#pragma once

#include <string>
#include <vector>

#include "command_line.h"

// The files one run of a call reads and writes, by the names the call gives them: a problem file's run,
// or the dialogue's (no problem, no data).
struct RunFiles {
  std::string problem;  // the problem file ("-": standard input), or "" for the dialogue
  ProblemFormat format = ProblemFormat::kLp;
  std::vector<std::string> data;  // a model's data files
  std::string report;
  std::string page;          // written beside the report, or removed there with --no-html
  std::string kept_problem;  // the problem solved beside the report; "" where the run does not write it
  std::string wlp;           // --wlp, or ""
  std::string solution;      // -w, or ""
};

// Every run of a call and its files, gathered before the first run reads or writes anything.
struct CallFiles {
  std::vector<RunFiles> runs;
  // What keeps the call from running, in one line naming both files and a way out, or "": a file that a
  // run writes is one that a run of the call reads, or one that another write of the call writes too (of
  // the same run or another). Files are compared as the system knows them where they exist (a link,
  // another path, a hard link, standard input's file), by their directory and name where not.
  std::string clash;
};

// The runs of `command` in order: each problem file's (its report beside it, or in -o's directory, with
// several), or the dialogue's. The one exception to "no file read is written": a run whose problem file is
// the problem solved beside its report (`simplex FileOut.lp`, `simplex -o v.lst v.lp`, standard input
// from FileOut.lp) reads it and does not write it.
CallFiles GatherCallFiles(const CommandLine& command);

// The missing directories of -o and -w made, after the call's files are checked and before its first
// run. What kept one from being made, in one line, or "".
std::string MakeMissingDirectories(const CommandLine& command);
