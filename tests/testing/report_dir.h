#pragma once

#include <string>

// A fresh temporary directory made the current one for a test, so that the report "FileOut.lst" of the
// code under test lands there; the previous directory is restored and the temporary one removed after.
class ScopedReportDir {
 public:
  ScopedReportDir();
  ~ScopedReportDir();
  ScopedReportDir(const ScopedReportDir&) = delete;
  ScopedReportDir& operator=(const ScopedReportDir&) = delete;

  const std::string& path() const { return path_; }

 private:
  std::string previous_;
  std::string path_;
};

// The whole report file of the current directory, as bytes.
std::string ReadReport();

// A file's bytes (empty when it cannot be read).
std::string ReadFileBytes(const std::string& path);

// Describes where two reports first differ (line number and both lines, shown in UTF-8), or "" if equal.
std::string FirstDifference(const std::string& expected, const std::string& actual);
