#include "problem_file/problem_reader.h"

#include <fcntl.h>
#include <glpk.h>
#include <strings.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <deque>
#include <optional>
#include <sstream>
#include <string_view>
#include <vector>

#include "problem_file/confined_read.h"
#include "problem_file/decimal_text.h"

namespace {

// No problem of 9 rows and 9 variables comes near this size; a larger file (or what a gzip file unpacks
// to) is refused unread.
constexpr std::size_t kMaxFileBytes = 4 << 20;

std::string TooLarge(const std::string& path) {
  return path + ": larger than " + std::to_string(kMaxFileBytes >> 20) +
         " MiB, far more than a problem of 9 rows and 9 variables needs: not read";
}

// A file read whole into memory, once: a FIFO or a file changed meanwhile is never read twice. "-" is
// standard input.
std::string ReadWholeFile(const std::string& path) {
  const bool standard_input = path == "-";
  int fd = STDIN_FILENO;
  while (!standard_input && (fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC)) < 0 && errno == EINTR) {
  }
  if (fd < 0) throw ProblemFileError(path + ": " + std::strerror(errno));
  std::string bytes;
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0 || bytes.size() + static_cast<std::size_t>(std::max<ssize_t>(got, 0)) > kMaxFileBytes) {
      const int error = errno;
      if (!standard_input) ::close(fd);
      throw ProblemFileError(got < 0 ? path + ": " + std::strerror(error) : TooLarge(path));
    }
    if (got == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
  if (!standard_input) ::close(fd);
  return bytes;
}

// A file named *.gz is unpacked here, as GLPK would unpack it by its name, since GLPK reads the bytes under
// a name of their own.
std::string Unpacked(const std::string& path, std::string bytes) {
  if (path.size() < 3 || strcasecmp(path.c_str() + path.size() - 3, ".gz") != 0) return bytes;
  z_stream stream{};
  if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK) throw ProblemFileError(path + ": cannot be unpacked");
  std::string unpacked;
  char buffer[65536];
  stream.next_in = reinterpret_cast<Bytef*>(bytes.data());
  stream.avail_in = static_cast<uInt>(bytes.size());
  int status = Z_OK;
  while (status == Z_OK) {
    stream.next_out = reinterpret_cast<Bytef*>(buffer);
    stream.avail_out = sizeof buffer;
    status = inflate(&stream, Z_NO_FLUSH);
    unpacked.append(buffer, sizeof buffer - stream.avail_out);
    if (unpacked.size() > kMaxFileBytes) status = Z_MEM_ERROR;
  }
  inflateEnd(&stream);
  if (unpacked.size() > kMaxFileBytes) throw ProblemFileError(TooLarge(path));
  if (status != Z_STREAM_END) throw ProblemFileError(path + ": not a whole gzip file");
  return unpacked;
}

// A UTF-8 byte order mark at the start, which an editor may write, is not part of the problem.
std::string WithoutByteOrderMark(std::string text) {
  if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
  return text;
}

// A file's bytes in memory under a name that GLPK's readers open like any file (to read only, as the
// confined reader may), so that they read the bytes read once and not the file again.
class MemoryFile {
 public:
  MemoryFile(const std::string& path, std::string_view bytes) {
    fd_ = ::memfd_create("problem", MFD_CLOEXEC);
    if (fd_ < 0) throw ProblemFileError(path + ": " + std::strerror(errno));
    for (std::string_view rest = bytes; !rest.empty();) {
      const ssize_t written = ::write(fd_, rest.data(), rest.size());
      if (written < 0 && errno == EINTR) continue;
      if (written <= 0) throw ProblemFileError(path + ": " + std::strerror(errno));
      rest.remove_prefix(static_cast<std::size_t>(written));
    }
    name_ = "/proc/self/fd/" + std::to_string(fd_);
  }
  ~MemoryFile() { ::close(fd_); }
  MemoryFile(const MemoryFile&) = delete;
  MemoryFile& operator=(const MemoryFile&) = delete;

  const std::string& name() const { return name_; }

 private:
  int fd_ = -1;
  std::string name_;
};

// Every occurrence of `from` in `text` replaced by `to`.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
  if (from.empty()) return;
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

// The most of GLPK's console output kept; beyond it the oldest part gives way, so that the last lines
// (the message of an error) are kept.
constexpr std::size_t kMaxOutputBytes = 256 << 10;

std::string ReadingMessage(const ProblemSource& source, const std::string& output);
std::string ModelOutput(const ProblemSource& source, std::string_view generation, bool generated);

// GLPK for the time of one read of `files` (the names under which the bytes of `source`'s files are
// read): its console output caught instead of the terminal (in room taken beforehand, so that catching
// allocates nothing when memory runs out), told with the names of `source`; the problem object, the
// MathProg workspace, and GLPK's environment freed at the end. A fatal error of GLPK, which would abort
// the process, ends the reading child with GLPK's message instead.
class GlpkRead {
 public:
  GlpkRead(const ProblemSource& source, const ProblemSource& files) : source_(source), files_(files) {
    caught_.reserve(kMaxOutputBytes);
    glp_term_hook(Catch, this);
    glp_error_hook(Fatal, this);
    // GLPK's own bound stays below the child's, so that GLPK says it ran out of memory.
    glp_mem_limit(static_cast<int>((kReaderMemoryBytes >> 20) / 2));
    problem_ = glp_create_prob();
  }
  ~GlpkRead() {
    if (translator_ != nullptr) glp_mpl_free_wksp(translator_);
    glp_delete_prob(problem_);
    glp_term_hook(nullptr, nullptr);
    glp_error_hook(nullptr, nullptr);
    glp_free_env();
  }
  GlpkRead(const GlpkRead&) = delete;
  GlpkRead& operator=(const GlpkRead&) = delete;

  glp_prob* problem() { return problem_; }

  // Each reader returns 0 when the file was read. An .mps file that does not read as free MPS is read
  // again as fixed MPS, whose names may hold blanks and whose fields stand in fixed columns (GLPK's own
  // examples are written so); when neither reads, the free reader's message stands.
  bool Read() {
    switch (files_.format) {
      case ProblemFormat::kLp:
        return glp_read_lp(problem_, nullptr, files_.path.c_str()) == 0;
      case ProblemFormat::kFreeMps:
        return glp_read_mps(problem_, GLP_MPS_FILE, nullptr, files_.path.c_str()) == 0;
      case ProblemFormat::kFixedMps:
        return glp_read_mps(problem_, GLP_MPS_DECK, nullptr, files_.path.c_str()) == 0;
      case ProblemFormat::kMps:
        return ReadEitherMps();
      case ProblemFormat::kMathProg:
        return ReadMathProg();
    }
    return false;
  }

  // GLPK's output, with the names of the user's files.
  std::string Output() const { return Told(caught_); }
  // What a MathProg model printed itself while it was generated (display, printf), as glpsol shows it.
  std::string OwnOutput() const {
    if (generation_start_ == kNotGenerated) return "";
    const std::size_t start = generation_start_ > erased_ ? generation_start_ - erased_ : 0;
    const std::size_t end = generation_end_ == kNotGenerated ? std::string::npos
                            : generation_end_ > erased_      ? generation_end_ - erased_
                                                             : 0;
    return ModelOutput(
        source_, Told(caught_.substr(start, end == std::string::npos ? end : end - std::min(start, end))),
        generated_);
  }
  // "fixed MPS" when an .mps file was read so, otherwise "".
  const std::string& read_as() const { return read_as_; }
  const std::string& own_data_left_out() const { return own_data_left_out_; }

 private:
  static constexpr std::size_t kNotGenerated = static_cast<std::size_t>(-1);

  std::string Told(std::string text) const {
    ReplaceAll(text, files_.path, source_.path);
    for (std::size_t i = 0; i < files_.data_paths.size(); ++i) {
      ReplaceAll(text, files_.data_paths[i], source_.data_paths[i]);
    }
    return text;
  }

  static int Catch(void* read, const char* text) {
    GlpkRead& glpk = *static_cast<GlpkRead*>(read);
    std::string& caught = glpk.caught_;
    const std::size_t length = std::min(std::strlen(text), kMaxOutputBytes);
    if (caught.size() + length > kMaxOutputBytes) {
      const std::size_t gone = caught.size() + length - kMaxOutputBytes;
      caught.erase(0, gone);
      glpk.erased_ += gone;
    }
    caught.append(text, length);
    return 1;  // nothing more of it reaches the terminal
  }

  // GLPK's fatal message is its last line but one, before "Error detected in file ... at line ...".
  static void Fatal(void* read) {
    GlpkRead& glpk = *static_cast<GlpkRead*>(read);
    std::string& caught = glpk.caught_;
    std::string fatal;
    for (int lines = 0; lines < 2 && !caught.empty(); ++lines) {
      const std::size_t start = caught.find_last_of('\n', caught.size() - 2);
      const std::size_t from = start == std::string::npos ? 0 : start + 1;
      fatal = caught.substr(from);
      caught.erase(from);
    }
    while (!fatal.empty() && fatal.back() == '\n') fatal.pop_back();
    const std::string located = ReadingMessage(glpk.source_, glpk.Told(fatal));
    EndReaderWith(glpk.OwnOutput(), located);
  }

  // As glpsol does: the model (its own data section skipped when a data file is given), the data, the
  // generation of the model, then the problem built from it.
  bool ReadMathProg() {
    translator_ = glp_mpl_alloc_wksp();
    const std::size_t model_start = caught_.size();
    if (glp_mpl_read_model(translator_, files_.path.c_str(), files_.data_paths.empty() ? 0 : 1) != 0) {
      return false;
    }
    // GLPK's warning "FILE:LINE: warning: data section ignored" tells where the model's own data stood.
    constexpr std::string_view kLeftOut = ": warning: data section ignored\n";
    if (const std::size_t at = caught_.find(kLeftOut, model_start); at != std::string::npos) {
      const std::size_t line = caught_.rfind('\n', at);
      own_data_left_out_ = Told(caught_.substr(line == std::string::npos ? 0 : line + 1,
                                               at - (line == std::string::npos ? 0 : line + 1)));
    }
    for (const std::string& data : files_.data_paths) {
      if (glp_mpl_read_data(translator_, data.c_str()) != 0) return false;
    }
    generation_start_ = caught_.size() + erased_;
    if (glp_mpl_generate(translator_, nullptr) != 0) return false;
    generated_ = true;
    // What GLPK says while it builds the problem (a constant it leaves out) is its own, not the model's.
    generation_end_ = caught_.size() + erased_;
    glp_mpl_build_prob(translator_, problem_);
    return true;
  }

  bool ReadEitherMps() {
    if (glp_read_mps(problem_, GLP_MPS_FILE, nullptr, files_.path.c_str()) == 0) return true;
    const std::string free_output = caught_;
    const std::size_t free_erased = erased_;
    glp_erase_prob(problem_);
    if (glp_read_mps(problem_, GLP_MPS_DECK, nullptr, files_.path.c_str()) == 0) {
      read_as_ = "fixed MPS";
      return true;
    }
    caught_ = free_output;
    erased_ = free_erased;
    return false;
  }

  const ProblemSource& source_;
  const ProblemSource& files_;
  glp_prob* problem_ = nullptr;
  glp_tran* translator_ = nullptr;
  std::string caught_;
  std::size_t erased_ = 0;  // bytes of the output that gave way
  std::size_t generation_start_ = kNotGenerated;
  std::size_t generation_end_ = kNotGenerated;
  bool generated_ = false;
  std::string read_as_;
  std::string own_data_left_out_;
};

// The length of "FILE:LINE: " at the start of `line` for one of the source's files, or 0.
std::size_t LocationLength(const ProblemSource& source, std::string_view line) {
  std::vector<std::string> paths = source.data_paths;
  paths.push_back(source.path);
  for (const std::string& path : paths) {
    if (path.empty() || !line.starts_with(path + ":")) continue;
    const std::size_t digits = path.size() + 1;
    std::size_t end = digits;
    while (end < line.size() && std::isdigit(static_cast<unsigned char>(line[end]))) ++end;
    if (end > digits && line.substr(end, 2) == ": ") return end + 2;
  }
  return 0;
}

// GLPK's message of a file that does not read: its last line "FILE:LINE: message" about one of the files
// (the error that stopped it; warnings come before), otherwise its last line. A file that the model
// tried to open to write was refused by the confinement (EROFS): the message says so at the statement's
// line.
std::string ReadingMessage(const ProblemSource& source, const std::string& output) {
  std::istringstream lines(output);
  std::string line, last, located;
  while (std::getline(lines, line)) {
    if (line.empty()) continue;
    last = line;
    if (LocationLength(source, line) != 0) located = line;
  }
  if (!located.empty()) {
    // The table drivers say why a table could not be opened on a line of their own, before the error.
    if (source.format == ProblemFormat::kMathProg && output.find(std::strerror(EROFS)) != std::string::npos) {
      return located.substr(0, LocationLength(source, located)) + "a model may not write files";
    }
    return located;
  }
  return source.path + ": " + (last.empty() ? "cannot be read" : last);
}

// The lines a model printed while it was generated, without GLPK's own lines of progress and, when the
// generation failed, without its message of the error and what follows.
std::string ModelOutput(const ProblemSource& source, std::string_view generation, bool generated) {
  std::vector<std::string_view> lines;
  while (!generation.empty()) {
    const std::size_t end = std::min(generation.find('\n'), generation.size() - 1);
    lines.push_back(generation.substr(0, end + 1));
    generation.remove_prefix(end + 1);
  }
  if (!generated) {
    std::size_t error = lines.size();
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (LocationLength(source, lines[i]) != 0) error = i;
    }
    lines.resize(error);
  }
  std::string own;
  for (const std::string_view line : lines) {
    const bool progress = (line.starts_with("Generating ") || line.starts_with("Writing ")) &&
                          line.ends_with("...\n") && line.find(' ', line.find(' ') + 1) == std::string::npos;
    // A table driver's own line about a file it could not open to write goes with the refusal.
    const bool refused_write = line.find(std::strerror(EROFS)) != std::string_view::npos;
    if (!progress && !refused_write && line != "Model has been successfully generated\n") own += line;
  }
  return own;
}

// The lines of a file's text with its comments blanked out: an LP file's "\" to the line's end, an MPS
// file's lines that start with "*", a MathProg file's "#" to the line's end and "/* ... */", also over
// several lines.
std::vector<std::string> CodeLines(std::string_view text, ProblemFormat format) {
  std::vector<std::string> lines(1);
  bool in_block = false, in_line_comment = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    std::string& line = lines.back();
    if (c == '\n') {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.emplace_back();
      in_line_comment = false;
      continue;
    }
    if (in_line_comment) continue;
    if (in_block) {
      if (c == '*' && i + 1 < text.size() && text[i + 1] == '/') {
        in_block = false;
        ++i;
      }
      line += ' ';
      continue;
    }
    switch (format) {
      case ProblemFormat::kLp:
        in_line_comment = c == '\\';
        break;
      case ProblemFormat::kMps:
      case ProblemFormat::kFreeMps:
      case ProblemFormat::kFixedMps:
        in_line_comment = c == '*' && line.empty();
        break;
      case ProblemFormat::kMathProg:
        in_line_comment = c == '#';
        if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
          in_block = true;
          ++i;
          line += "  ";
          continue;
        }
        break;
    }
    if (!in_line_comment) line += c;
  }
  return lines;
}

// Where a variable or row first stands in the file: "FILE:LINE: " at the first line that holds its name
// (a MathProg name without its subscript) outside a comment, or "FILE: " when none does. The file's text
// is the one read once, in memory.
class Locator {
 public:
  Locator(const ProblemSource& source, std::string_view text)
      : source_(source), lines_(CodeLines(text, source.format)) {}

  std::string At(std::string_view name) const {
    if (source_.format == ProblemFormat::kMathProg) name = name.substr(0, name.find('['));
    for (std::size_t i = 0; i < lines_.size() && !name.empty(); ++i) {
      if (HoldsName(lines_[i], name)) return LineAt(i);
    }
    return source_.path + ": ";
  }

  // Where a variable's bound is stated: its line in the bounds section of an LP or MPS file, otherwise
  // where it first stands (a MathProg variable's bounds stand in its declaration).
  std::string AtBound(std::string_view name) const {
    bool in_bounds = false;
    for (std::size_t i = 0; source_.format != ProblemFormat::kMathProg && i < lines_.size(); ++i) {
      if (const std::optional<bool> bounds = StartsBounds(lines_[i])) {
        in_bounds = *bounds;
      } else if (in_bounds && HoldsName(lines_[i], name)) {
        return LineAt(i);
      }
    }
    return At(name);
  }

 private:
  std::string LineAt(std::size_t index) const {
    return source_.path + ":" + std::to_string(index + 1) + ": ";
  }

  // For a line that starts a section: whether it is the bounds section.
  std::optional<bool> StartsBounds(const std::string& text) const {
    if (IsMps()) {
      if (text.empty() || std::isspace(static_cast<unsigned char>(text[0]))) return std::nullopt;
      return text.starts_with("BOUNDS");
    }
    std::string word;
    for (const char c : text) {
      if (!std::isspace(static_cast<unsigned char>(c))) word += static_cast<char>(std::tolower(c));
    }
    if (word == "bounds" || word == "bound") return true;
    for (const char* section :
         {"general", "generals", "gen", "integer", "integers", "binary", "binaries", "bin", "end"}) {
      if (word == section) return false;
    }
    return std::nullopt;
  }

  // A MathProg name is letters, digits and underscores; an LP or MPS name may hold more.
  bool InName(char c) const {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' ||
           (source_.format != ProblemFormat::kMathProg &&
            std::string_view(".!\"#$%&?@`'{}|~").find(c) != std::string_view::npos);
  }

  bool HoldsName(std::string_view line, std::string_view name) const {
    for (std::size_t at = line.find(name); at != std::string_view::npos; at = line.find(name, at + 1)) {
      const std::size_t end = at + name.size();
      if ((at == 0 || !InName(line[at - 1])) && (end == line.size() || !InName(line[end]))) return true;
    }
    return false;
  }

  bool IsMps() const {
    return source_.format == ProblemFormat::kMps || source_.format == ProblemFormat::kFreeMps ||
           source_.format == ProblemFormat::kFixedMps;
  }

  const ProblemSource& source_;
  std::vector<std::string> lines_;
};

constexpr int kLimit = kMaxTypedCount;

// The rules of the method applied to GLPK's problem, which becomes the typed problem.
class Acceptance {
 public:
  Acceptance(glp_prob* problem, const Locator& locator, bool mixed_integer)
      : lp_(problem), locator_(locator), mixed_integer_(mixed_integer) {}

  TypedProblem Typed() {
    typed_.maximum = glp_get_obj_dir(lp_) == GLP_MAX;
    TakeIntegrality();
    TakeColumns();
    TakeObjective();
    for (int i = 1; i <= glp_get_num_rows(lp_); ++i) TakeRow(i);
    for (int j = 1; j <= glp_get_num_cols(lp_); ++j) TakeUpperBound(j);
    if (!rewritten_) typed_.file_variables.clear();
    return typed_;
  }

 private:
  [[noreturn]] void Refuse(const std::string& name, const std::string& message) const {
    throw ProblemFileError(locator_.At(name) + message);
  }
  [[noreturn]] void RefuseBound(const std::string& name, const std::string& message) const {
    throw ProblemFileError(locator_.AtBound(name) + message);
  }

  std::string ColumnName(int j) const {
    const char* name = glp_get_col_name(lp_, j);
    return name != nullptr ? name : "column " + std::to_string(j);
  }
  std::string RowName(int i) const {
    const char* name = glp_get_row_name(lp_, i);
    return name != nullptr ? name : "row " + std::to_string(i);
  }

  // GLPK's double as the decimal it was written as; a magnitude beyond the method's range is refused.
  Real Number(double value, const std::string& name) const {
    if (!(std::fabs(value) <= Real::kLargest)) {
      char text[32];
      std::snprintf(text, sizeof text, "%g", value);
      Refuse(name, std::string("the number ") + text + " of " + name +
                       " is beyond the range of the method (magnitudes up to 1.7E38)");
    }
    return FileNumber(value);
  }

  // The objective on the columns; its constant, and what the rewrites give it, is carried beside F.
  void TakeObjective() {
    const char* name = glp_get_obj_name(lp_);
    const std::string objective = name != nullptr ? name : "the objective";
    typed_.objective_constant = Number(glp_get_obj_coef(lp_, 0), objective);
    rewritten_ = rewritten_ || typed_.objective_constant != 0;
    for (int j = 1; j <= glp_get_num_cols(lp_); ++j) {
      typed_.objective_constant =
          typed_.objective_constant +
          Substitute(j, Number(glp_get_obj_coef(lp_, j), objective), 0, typed_.objective);
    }
  }

  // The cutting method makes every variable whole: a problem with some variables integer and some not is
  // refused with both lists, unless branch and bound is to solve it (then its continuous columns are
  // marked as they are taken).
  void TakeIntegrality() {
    std::string integers, continuous;
    int first_continuous = 0;
    for (int j = 1; j <= glp_get_num_cols(lp_); ++j) {
      const bool integer = glp_get_col_kind(lp_, j) != GLP_CV;
      std::string& list = integer ? integers : continuous;
      list += (list.empty() ? "" : ", ") + ColumnName(j);
      if (!integer && first_continuous == 0) first_continuous = j;
    }
    if (!integers.empty() && !continuous.empty() && !mixed_integer_) {
      Refuse(ColumnName(first_continuous),
             "a mixed-integer problem: " + integers +
                 (integers.find(',') == std::string::npos ? " is" : " are") + " integer, " + continuous +
                 (continuous.find(',') == std::string::npos ? " is" : " are") +
                 " not; the cutting method needs every variable integer, or none (--method bb takes it)");
    }
    typed_.integer = !integers.empty();
  }

  // Each of the file's variables as columns of the method: x >= 0 as it stands; a lower bound l, x = l +
  // x'; an upper bound alone, x = u - x'; a free variable, x = x' - x''; a fixed one, its value. The column
  // that would be the 10th is refused with what took it.
  void TakeColumns() {
    const int columns = glp_get_num_cols(lp_);
    for (int j = 1; j <= columns; ++j) {
      const std::string name = ColumnName(j);
      const int type = glp_get_col_type(lp_, j);
      FileVariable variable{name, Real(), 0, 0};
      if (type == GLP_LO || type == GLP_DB) variable.shift = Number(glp_get_col_lb(lp_, j), name);
      if (type == GLP_UP || type == GLP_FX) variable.shift = Number(glp_get_col_ub(lp_, j), name);
      if (type == GLP_FR) {
        variable.column =
            AddColumn(j, name + "'",
                      "the free variable " + name + " takes two columns, " + name + "' and " + name + "''");
        variable.negative =
            AddColumn(j, name + "''",
                      "the free variable " + name + " takes two columns, " + name + "' and " + name + "''");
      } else if (type == GLP_UP) {
        variable.negative = AddColumn(j, name + "'",
                                      "the variable " + name + " without a lower bound is " +
                                          DecimalOf(glp_get_col_ub(lp_, j)) + " - " + name + "'");
      } else if (type != GLP_FX) {
        // A shifted column is x' = x - l, not the file's x.
        variable.column = AddColumn(j, variable.shift != 0 ? name + "'" : name, "");
      }
      rewritten_ = rewritten_ || type == GLP_FR || type == GLP_UP || type == GLP_FX || variable.shift != 0;
      if (glp_get_col_kind(lp_, j) != GLP_CV && variable.shift.exact().get_den() != 1) {
        RefuseBound(name, "the integer variable " + name + " has the bound " +
                              DecimalOf(glp_get_col_lb(lp_, j)) +
                              ", which is not whole: its rewrite would not be integer");
      }
      typed_.file_variables.push_back(variable);
    }
  }

  // The columns that the file's variables take: two for a free one, none for a fixed one.
  int ColumnsNeeded() const {
    int needed = 0;
    for (int j = 1; j <= glp_get_num_cols(lp_); ++j) {
      const int type = glp_get_col_type(lp_, j);
      needed += type == GLP_FR ? 2 : type == GLP_FX ? 0 : 1;
    }
    return needed;
  }

  // One more column of the method, for the file's variable j.
  int AddColumn(int j, const std::string& name, const std::string& rewrite) {
    if (typed_.variables == kLimit) {
      const int columns = glp_get_num_cols(lp_);
      if (!rewritten_ && rewrite.empty() && glp_get_col_type(lp_, j) == GLP_LO &&
          glp_get_col_lb(lp_, j) == 0) {
        Refuse(ColumnName(j), "more than " + std::to_string(kLimit) + " variables (" +
                                  std::to_string(columns) + "): the method takes at most " +
                                  std::to_string(kLimit));
      }
      const std::string what =
          rewrite.empty() ? "the variable " + ColumnName(j) + " takes column " + std::to_string(kLimit + 1)
                          : rewrite;
      RefuseBound(ColumnName(j), what + ": " + std::to_string(ColumnsNeeded()) +
                                     " variables in all, and the method takes at most " +
                                     std::to_string(kLimit));
    }
    typed_.variable_name[++typed_.variables] = name;
    typed_.continuous[typed_.variables] = typed_.integer && glp_get_col_kind(lp_, j) == GLP_CV;
    return typed_.variables;
  }

  // The terms a * x of the file's variable j on the columns of typed row `row` (0: the objective):
  // `coefficients` gets them, a fixed variable keeps a row's a for the check in the file's variables, and
  // the constant a * shift is given back.
  Real Substitute(int j, const Real& a, int row, std::array<Real, kMaxTypedCount + 1>& coefficients) {
    FileVariable& variable = typed_.file_variables[static_cast<std::size_t>(j - 1)];
    if (variable.column != 0) coefficients[variable.column] = coefficients[variable.column] + a;
    if (variable.negative != 0) coefficients[variable.negative] = coefficients[variable.negative] - a;
    if (row != 0 && variable.column == 0 && variable.negative == 0) {
      variable.fixed_coefficients.resize(static_cast<std::size_t>(row) + 1);
      variable.fixed_coefficients[static_cast<std::size_t>(row)] = a;
    }
    return a * variable.shift;
  }

  static std::string DecimalOf(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.15g", value);
    return text;
  }

  // One more row of the typed problem, of a row or of a variable's upper bound; the item that would be
  // row 10 is refused.
  TypedRow& AddRow(const std::string& name, const std::string& what, bool bound) {
    if (typed_.rows == kLimit) {
      const std::string message = "more than " + std::to_string(kLimit) + " rows: " + what +
                                  " would be row " + std::to_string(kLimit + 1) +
                                  ", and the method takes at most " + std::to_string(kLimit) +
                                  " (an upper bound of a variable is a row of its own, a ranged row two)";
      if (bound) RefuseBound(name, message);
      Refuse(name, message);
    }
    TypedRow& row = typed_.row[++typed_.rows];
    row = TypedRow();
    typed_.row_name[typed_.rows] = bound ? "upper bound of " + name : name;
    return row;
  }

  void TakeRow(int i) {
    const std::string name = RowName(i);
    const int type = glp_get_row_type(lp_, i);
    // A free row bounds nothing: MathProg's objectives and an MPS file's other N rows.
    if (type == GLP_FR) return;
    std::vector<int> index(static_cast<std::size_t>(glp_get_num_cols(lp_)) + 1);
    std::vector<double> value(index.size());
    const int entries = glp_get_mat_row(lp_, i, index.data(), value.data());
    const auto add = [&](RelationSign sign, double free_term) {
      TypedRow& row = AddRow(name, "row " + name, false);
      Real constant;
      for (int k = 1; k <= entries; ++k) {
        constant = constant + Substitute(index[k], Number(value[k], name), typed_.rows, row.coefficients);
      }
      row.sign = sign;
      row.free_term = Number(free_term, name) - constant;
    };
    if (type == GLP_LO || type == GLP_DB) add(RelationSign::kGreaterEqual, glp_get_row_lb(lp_, i));
    if (type == GLP_UP || type == GLP_DB) add(RelationSign::kLessEqual, glp_get_row_ub(lp_, i));
    if (type == GLP_FX) add(RelationSign::kEqual, glp_get_row_lb(lp_, i));
  }

  // The upper bound u of a variable with a lower bound l: the row x' <= u - l of its column.
  void TakeUpperBound(int j) {
    if (glp_get_col_type(lp_, j) != GLP_DB) return;
    const std::string name = ColumnName(j);
    const double upper = glp_get_col_ub(lp_, j);
    TypedRow& row = AddRow(name, "the upper bound " + name + " <= " + DecimalOf(upper), true);
    const FileVariable& variable = typed_.file_variables[static_cast<std::size_t>(j - 1)];
    row.coefficients[variable.column] = 1;
    row.sign = RelationSign::kLessEqual;
    row.free_term = Number(upper, name) - variable.shift;
  }

  glp_prob* lp_;
  const Locator& locator_;
  bool mixed_integer_;
  TypedProblem typed_;
  bool rewritten_ = false;  // a variable or the objective needed a rewrite
};

}  // namespace

// A file that GLPK could not open is refused with the system's reason, in the form of the other messages.
void CheckReadable(const std::string& path) {
  if (path == "-") return;
  struct stat status;
  if (::stat(path.c_str(), &status) != 0 || ::access(path.c_str(), R_OK) != 0) {
    throw ProblemFileError(path + ": " + std::strerror(errno));
  }
  if (S_ISDIR(status.st_mode)) throw ProblemFileError(path + ": " + std::strerror(EISDIR));
}

// The files read once into memory, the process confined (in the child), then GLPK reads the bytes.
TypedProblem ReadInMemory(const ProblemSource& source, std::string& output, bool confined) {
  const std::string text = WithoutByteOrderMark(Unpacked(source.path, ReadWholeFile(source.path)));
  const MemoryFile text_file(source.path, text);
  ProblemSource files{text_file.name(), source.format, {}};
  std::deque<MemoryFile> data_files;
  for (const std::string& path : source.data_paths) {
    data_files.emplace_back(path, WithoutByteOrderMark(Unpacked(path, ReadWholeFile(path))));
    files.data_paths.push_back(data_files.back().name());
  }
  if (confined) ConfineReader(source.path);
  GlpkRead glpk(source, files);
  const bool read = glpk.Read();
  output = glpk.OwnOutput();
  if (!read) throw ProblemFileError(ReadingMessage(source, glpk.Output()));
  const Locator locator(source, text);
  TypedProblem problem = Acceptance(glpk.problem(), locator, source.mixed_integer).Typed();
  problem.read_as = glpk.read_as();
  problem.own_data_left_out = glpk.own_data_left_out();
  return problem;
}

TypedProblem ReadProblemFile(const ProblemSource& source, std::string* model_output) {
  CheckReadable(source.path);
  for (const std::string& path : source.data_paths) CheckReadable(path);
  std::string output;
  try {
    TypedProblem problem = ReadInChild(
        source.path, [&](std::string& own) { return ReadInMemory(source, own, true); }, output);
    if (model_output != nullptr) *model_output = std::move(output);
    return problem;
  } catch (const ProblemFileError&) {
    if (model_output != nullptr) *model_output = std::move(output);
    throw;
  }
}

TypedProblem ReadProblemFileInProcess(const ProblemSource& source) {
  CheckReadable(source.path);
  for (const std::string& path : source.data_paths) CheckReadable(path);
  std::string output;
  return ReadInMemory(source, output, false);
}
