#pragma once

#include <glpk.h>

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

#include "problem_file/problem_reader.h"

// GLPK for the time of one read of `files` (the names under which the bytes of `source`'s files are
// read): its console output caught instead of the terminal (in room taken beforehand, so that catching
// allocates nothing when memory runs out), told with the names of `source`; the problem object, the
// MathProg workspace, and GLPK's environment freed at the end. A fatal error of GLPK, which would abort
// the process, ends the reading child with GLPK's message instead. What a model writes to /dev/stdout or
// /dev/stderr, which GLPK writes to the process's own streams, is caught too, and follows what it printed.
class GlpkRead {
 public:
  GlpkRead(const ProblemSource& source, const ProblemSource& files);
  ~GlpkRead();
  GlpkRead(const GlpkRead&) = delete;
  GlpkRead& operator=(const GlpkRead&) = delete;

  glp_prob* problem() { return problem_; }

  // Each reader returns 0 when the file was read. An .mps file that does not read as free MPS is read
  // again as fixed MPS, whose names may hold blanks and whose fields stand in fixed columns (GLPK's own
  // examples are written so); when neither reads, the free reader's message stands.
  bool Read();

  // GLPK's output, with the names of the user's files.
  std::string Output() const { return Told(caught_); }
  // What a MathProg model printed itself while it was generated (display, printf), as glpsol shows it.
  std::string OwnOutput() const;
  // "fixed MPS" when an .mps file was read so, otherwise "".
  const std::string& read_as() const { return read_as_; }
  // Where the model's own data section stands ("m.mod:5") when the data files given took its place.
  const std::string& own_data_left_out() const { return own_data_left_out_; }

 private:
  static constexpr std::size_t kNotGenerated = static_cast<std::size_t>(-1);

  std::string Told(std::string text) const;
  static int Catch(void* read, const char* text);
  static ssize_t Written(void* read, const char* bytes, std::size_t size);
  static void Fatal(void* read);
  bool ReadMathProg();
  bool TranslateModel();
  bool ReadEitherMps();

  const ProblemSource& source_;
  const ProblemSource& files_;
  glp_prob* problem_ = nullptr;
  glp_tran* translator_ = nullptr;
  std::FILE* own_stdout_ = nullptr;
  std::FILE* own_stderr_ = nullptr;
  std::FILE* caught_stream_ = nullptr;
  std::string caught_;
  std::size_t erased_ = 0;  // bytes of the output that gave way
  std::string written_;     // to the standard streams
  std::size_t generation_start_ = kNotGenerated;
  std::size_t generation_end_ = kNotGenerated;
  bool generated_ = false;
  std::string read_as_;
  std::string own_data_left_out_;
};
