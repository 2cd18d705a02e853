#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "model/real.h"

// The report "FileOut.lst" in the current directory. Every item is appended by opening the file, one
// write and closing it, so the file on disk is complete whenever the run ends; any failure is the
// run-time error exit with the system's error number. Texts are given as UTF-8 and written in code page
// 866; lines end with CR LF.

inline constexpr const char* kReportFileName = "FileOut.lst";

enum ItemKind : std::int16_t {
  kLineEnd = 0,   // CR LF
  kNumber = 1,    // the value, then two spaces; text " " selects the whole-number format
  kText = 2,      // the text
  kTextLine = 3,  // the text, then CR LF
};

// Creates the report empty, or cuts an existing one to length 0.
void CreateReport();

// Appends one item. A kind outside 0..3 writes nothing but still opens and closes the file.
void WriteReport(const Real& value, std::string_view text, std::int16_t kind);

// Runs of many problems (random-problem runs, benchmarks) can keep the items in memory instead: while a
// capture exists, CreateReport empties it and WriteReport appends to it, and the file is not touched.
class ReportCapture {
 public:
  ReportCapture();
  ~ReportCapture();
  ReportCapture(const ReportCapture&) = delete;
  ReportCapture& operator=(const ReportCapture&) = delete;

  const std::string& bytes() const { return bytes_; }

 private:
  friend void CreateReport();
  friend void WriteReport(const Real& value, std::string_view text, std::int16_t kind);
  std::string bytes_;
  ReportCapture* previous_;
};

// The Value of an item that writes no number.
inline const Real& NoValue() {
  static const Real zero;
  return zero;
}

// The item calls the table and sentence writers are made of.
inline void WriteNumber(const Real& value) {
  WriteReport(value, "", kNumber);
}
inline void WriteWholeNumber(const Real& value) {
  WriteReport(value, " ", kNumber);
}
inline void WriteText(std::string_view text) {
  WriteReport(NoValue(), text, kText);
}
inline void WriteTextLine(std::string_view text) {
  WriteReport(NoValue(), text, kTextLine);
}
inline void WriteLineEnd() {
  WriteReport(NoValue(), "", kLineEnd);
}
