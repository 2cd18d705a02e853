#pragma once

#include "base/report_file_name.h"
#include "report/report_writer.h"

// The report kReportFileName ("FileOut.lst") in the current directory. Every item is appended by opening
// the file, one write and closing it, so the file on disk is complete whenever the run ends; any failure is
// the run-time error exit with the system's error number.
class ReportFile final : public ReportWriter {
 public:
  void CreateReport() override;

 protected:
  void AppendItem(std::string_view bytes) override;
};
