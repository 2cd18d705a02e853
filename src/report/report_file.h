#pragma once

#include <string>
#include <vector>

#include "base/output_file.h"
#include "base/report_file_name.h"
#include "report/report_writer.h"

// How the report file's bytes are written: code page 866 with CR LF, or converted to UTF-8 with LF.
enum class ReportEncoding { kCp866, kUtf8 };

// The report file at `path` (kReportFileName, "FileOut.lst" in the current directory, unless named).
// Every item is appended by opening the file, one write and closing it, so the file on disk is complete
// whenever the run ends; an item that cannot be written whole is cut off again. Every opening is the safe
// one of OutputFile, and an item goes only into the very file the run created, not into one put at its
// path since. Any failure is the run-time error exit with the system's error number, naming the file.
class ReportFile final : public ReportWriter {
 public:
  explicit ReportFile(ReportEncoding encoding = ReportEncoding::kCp866, std::string path = kReportFileName);
  ~ReportFile() override;
  ReportFile(const ReportFile&) = delete;
  ReportFile& operator=(const ReportFile&) = delete;

  // Also takes the lock of the report and of the files named after it that exist (the problem file and
  // the page beside it) for the whole run, so that a second run on the same files ends at once
  // (EWOULDBLOCK) instead of writing into them; runs on other names share a directory freely. Where no
  // lock can be had, the run goes on.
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
};
