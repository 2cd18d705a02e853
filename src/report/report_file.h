#pragma once

#include <string>
#include <vector>

#include "base/name_lock.h"
#include "base/output_file.h"
#include "base/report_file_name.h"
#include "report/report_writer.h"

// How the report file's bytes are written: code page 866 with CR LF, or converted to UTF-8 with LF.
enum class ReportEncoding { kCp866, kUtf8 };

// The report file at `path` (kReportFileName, "FileOut.lst" in the current directory, unless named).
// Every item is appended by opening the file, one write and closing it, so the file on disk is complete
// whenever the run ends; an item that cannot be written whole is cut off again. Every opening is the safe
// one of OutputFile, and an item goes only into the very file the run created, not into one put at its
// path since. Any failure is the run-time error exit with the system's error number, naming the file. A
// handled ending signal (SIGTERM, SIGHUP, ...) ends the report with the line "Программа завершена
// сигналом." as far as the system still takes a write.
class ReportFile final : public ReportWriter {
 public:
  explicit ReportFile(ReportEncoding encoding = ReportEncoding::kCp866, std::string path = kReportFileName);
  ~ReportFile() override;
  ReportFile(const ReportFile&) = delete;
  ReportFile& operator=(const ReportFile&) = delete;

  // Also takes the lock of the report and of the files named after it (the problem file and the page
  // beside it), of their names whether or not they exist yet and of those that exist as files, for the
  // whole run, so that a second run on one of these files ends at once (EWOULDBLOCK) instead of writing
  // into it; runs on other names share a directory freely. Where no lock can be had, the run goes on.
  void CheckReport() override;

 protected:
  void MakeEmpty() override;
  void AppendItem(std::string_view bytes) override;

 private:
  void Lock(int fd, const std::string& path);

  ReportEncoding encoding_;
  std::string path_;
  FileIdentity created_;    // the file MakeEmpty made the report
  std::vector<int> locks_;  // the descriptors that hold the locks
  NameLocks names_;
  std::string at_signal_;  // the line that a handled ending signal appends, in the report's bytes
};
