#pragma once

#include <string>

#include "base/report_file_name.h"
#include "report/report_writer.h"

// How the report file's bytes are written: code page 866 with CR LF, or converted to UTF-8 with LF.
enum class ReportEncoding { kCp866, kUtf8 };

// The report file, kReportFileName ("FileOut.lst") in the current directory unless named. Every item is
// appended by opening the file, one write and closing it, so the file on disk is complete whenever the run
// ends; any failure is the run-time error exit with the system's error number.
class ReportFile final : public ReportWriter {
 public:
  explicit ReportFile(ReportEncoding encoding = ReportEncoding::kCp866, std::string path = kReportFileName)
      : path_(std::move(path)), encoding_(encoding) {}

 protected:
  void MakeEmpty() override;
  void AppendItem(std::string_view bytes) override;

 private:
  int OpenChecked(int flags) const;

  std::string path_;
  ReportEncoding encoding_;
};
