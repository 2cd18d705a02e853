#pragma once

#include <string>

#include "report/report_writer.h"

// The report kept in memory, for runs of many problems (tests, the fuzzer, the benchmark): the bytes are
// those the file would hold, and no file is touched.
class MemoryReport final : public ReportWriter {
 public:
  MemoryReport() { bytes_.reserve(1 << 16); }

  const std::string& bytes() const { return bytes_; }

 protected:
  void MakeEmpty() override { bytes_.clear(); }
  void AppendItem(std::string_view bytes) override { bytes_.append(bytes); }

 private:
  std::string bytes_;
};
