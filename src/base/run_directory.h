#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <string>

// The directory of the run's files (the report and the files beside it), opened once when the run starts:
// every file there is then opened relative to that descriptor by the last part of its name, so that a
// directory renamed and replaced (by another, or by a symbolic link to one) while the run goes on
// redirects nothing; the run keeps writing into the directory it started in. A path elsewhere is opened
// by its name. One run directory at a time; while none is open, every path is opened by its name.
class RunDirectory {
 public:
  // The directory that holds `report_path`: its part before the last "/", or the current directory. When
  // it cannot be opened, files are opened by their names, and fail there as they would.
  explicit RunDirectory(const std::string& report_path);
  ~RunDirectory();
  RunDirectory(const RunDirectory&) = delete;
  RunDirectory& operator=(const RunDirectory&) = delete;
};

// open(2), lstat(2) and unlink(2) of `path`, relative to the run's directory when the path lies in it.
// Async-signal-safe: the page written at an ending signal opens its file so too.
int OpenRunFile(const char* path, int flags, mode_t mode = 0);
int LstatRunFile(const char* path, struct stat* status);
int UnlinkRunFile(const char* path);
