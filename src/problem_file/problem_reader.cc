#include "problem_file/problem_reader.h"

#include <glpk.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <deque>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string_view>
#include <vector>

#include "problem_file/decimal_text.h"

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// A file as GLPK is to read it. Standard input ("-") and a file that starts with a UTF-8 byte order mark
// are copied, the mark left out, into an anonymous file in memory, which GLPK reads by its /proc name; any
// other file is read where it is. Lines keep their numbers, so messages and locations hold for the file.
class Input {
 public:
  explicit Input(const std::string& path) : shown_(path), path_(path) {
    if (path.empty()) return;
    std::string text;
    if (path == "-") {
      text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    } else {
      std::ifstream in(path, std::ios::binary);
      char start[kByteOrderMark.size()] = {};
      in.read(start, sizeof start);
      if (std::string_view(start, static_cast<std::size_t>(in.gcount())) != kByteOrderMark) return;
      text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    if (text.starts_with(kByteOrderMark)) text.erase(0, kByteOrderMark.size());
    Copy(text);
  }
  ~Input() {
    if (copy_ >= 0) ::close(copy_);
  }
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

  // The name GLPK opens, and the file's own name for the messages.
  const std::string& path() const { return path_; }
  const std::string& shown() const { return shown_; }

  // GLPK's messages with the copy's name given back as the file's.
  std::string Named(std::string text) const {
    if (copy_ < 0) return text;
    for (std::size_t at = text.find(path_); at != std::string::npos; at = text.find(path_, at)) {
      text.replace(at, path_.size(), shown_);
      at += shown_.size();
    }
    return text;
  }

 private:
  void Copy(const std::string& text) {
    copy_ = ::memfd_create("simplex-problem", MFD_CLOEXEC);
    if (copy_ < 0) throw ProblemFileError(shown_ + ": " + std::strerror(errno));
    for (std::size_t done = 0; done < text.size();) {
      const ssize_t written = ::write(copy_, text.data() + done, text.size() - done);
      if (written < 0 && errno == EINTR) continue;
      if (written <= 0) throw ProblemFileError(shown_ + ": " + std::strerror(errno));
      done += static_cast<std::size_t>(written);
    }
    path_ = "/proc/self/fd/" + std::to_string(copy_);
  }

  std::string shown_;
  std::string path_;
  int copy_ = -1;
};

// GLPK for the time of one read: its console output caught into `output` instead of the terminal, the
// problem object, the MathProg workspace, and GLPK's environment freed at the end.
class GlpkRead {
 public:
  GlpkRead() : problem_(glp_create_prob()) { glp_term_hook(Catch, &output_); }
  ~GlpkRead() {
    if (translator_ != nullptr) glp_mpl_free_wksp(translator_);
    glp_delete_prob(problem_);
    glp_term_hook(nullptr, nullptr);
    glp_free_env();
  }
  GlpkRead(const GlpkRead&) = delete;
  GlpkRead& operator=(const GlpkRead&) = delete;

  glp_prob* problem() { return problem_; }
  const std::string& output() const { return output_; }

  // Each reader returns 0 when the file was read. An .mps file that does not read as free MPS is read
  // again as fixed MPS, whose names may hold blanks and whose fields stand in fixed columns (GLPK's own
  // examples are written so); when neither reads, the free reader's message stands.
  bool Read(const Input& input, const std::deque<Input>& data, ProblemFormat format) {
    switch (format) {
      case ProblemFormat::kLp:
        return glp_read_lp(problem_, nullptr, input.path().c_str()) == 0;
      case ProblemFormat::kFreeMps:
        return glp_read_mps(problem_, GLP_MPS_FILE, nullptr, input.path().c_str()) == 0;
      case ProblemFormat::kFixedMps:
        return glp_read_mps(problem_, GLP_MPS_DECK, nullptr, input.path().c_str()) == 0;
      case ProblemFormat::kMps:
        return ReadEitherMps(input);
      case ProblemFormat::kMathProg:
        return ReadMathProg(input, data);
    }
    return false;
  }

  // "fixed MPS" when an .mps file was read so, otherwise "".
  const std::string& read_as() const { return read_as_; }

 private:
  static int Catch(void* output, const char* text) {
    *static_cast<std::string*>(output) += text;
    return 1;  // nothing more of it reaches the terminal
  }

  // As glpsol does: the model (its own data section skipped when a data file is given), the data, the
  // generation of the model, then the problem built from it.
  bool ReadMathProg(const Input& input, const std::deque<Input>& data) {
    translator_ = glp_mpl_alloc_wksp();
    if (glp_mpl_read_model(translator_, input.path().c_str(), data.empty() ? 0 : 1) != 0) return false;
    for (const Input& section : data) {
      if (glp_mpl_read_data(translator_, section.path().c_str()) != 0) return false;
    }
    if (glp_mpl_generate(translator_, nullptr) != 0) return false;
    glp_mpl_build_prob(translator_, problem_);
    return true;
  }

  bool ReadEitherMps(const Input& input) {
    if (glp_read_mps(problem_, GLP_MPS_FILE, nullptr, input.path().c_str()) == 0) return true;
    const std::string free_output = output_;
    glp_erase_prob(problem_);
    if (glp_read_mps(problem_, GLP_MPS_DECK, nullptr, input.path().c_str()) == 0) {
      read_as_ = "fixed MPS";
      return true;
    }
    output_ = free_output;
    return false;
  }

  glp_prob* problem_;
  glp_tran* translator_ = nullptr;
  std::string output_;
  std::string read_as_;
};

// GLPK's message of a file that does not read: its last line "FILE:LINE: message" about one of the files
// (the error that stopped it; warnings come before), otherwise its last line.
std::string ReadingMessage(const ProblemSource& source, const std::string& output) {
  std::istringstream lines(output);
  std::string line, last, located;
  while (std::getline(lines, line)) {
    if (line.empty()) continue;
    last = line;
    std::vector<std::string> paths = source.data_paths;
    paths.push_back(source.path);
    for (const std::string& path : paths) {
      if (path.empty() || !line.starts_with(path + ":")) continue;
      const std::size_t digits = path.size() + 1;
      std::size_t end = digits;
      while (end < line.size() && std::isdigit(static_cast<unsigned char>(line[end]))) ++end;
      if (end > digits && line.compare(end, 2, ": ") == 0) located = line;
    }
  }
  if (!located.empty()) return located;
  return source.path + ": " + (last.empty() ? "cannot be read" : last);
}

// Where a variable or row first stands in the file: "FILE:LINE: " at the first line that holds its name
// (a MathProg name without its subscript) outside a comment, or "FILE: " when none does.
class Locator {
 public:
  Locator(const ProblemSource& source, const Input& input) : source_(source), input_(input) {}

  // The file is read again here only, when a rule has failed.
  std::string At(std::string_view name) const {
    if (source_.format == ProblemFormat::kMathProg) name = name.substr(0, name.find('['));
    std::ifstream in(input_.path(), std::ios::binary);
    std::string line;
    for (int number = 1; std::getline(in, line) && !name.empty(); ++number) {
      if (HoldsName(WithoutComment(line), name)) return source_.path + ":" + std::to_string(number) + ": ";
    }
    return source_.path + ": ";
  }

  // Where a variable's bound is stated: its line in the bounds section of an LP or MPS file, otherwise
  // where it first stands (a MathProg variable's bounds stand in its declaration).
  std::string AtBound(std::string_view name) const {
    std::ifstream in(input_.path(), std::ios::binary);
    std::string line;
    bool in_bounds = false;
    for (int number = 1; source_.format != ProblemFormat::kMathProg && std::getline(in, line); ++number) {
      const std::string text = WithoutComment(line);
      if (const std::optional<bool> bounds = StartsBounds(text)) {
        in_bounds = *bounds;
      } else if (in_bounds && HoldsName(text, name)) {
        return source_.path + ":" + std::to_string(number) + ": ";
      }
    }
    return At(name);
  }

 private:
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

  std::string WithoutComment(const std::string& line) const {
    switch (source_.format) {
      case ProblemFormat::kLp:
        return line.substr(0, line.find('\\'));
      case ProblemFormat::kMps:
      case ProblemFormat::kFreeMps:
      case ProblemFormat::kFixedMps:
        return line.starts_with('*') ? std::string() : line;
      case ProblemFormat::kMathProg:
        return line.substr(0, line.find('#'));
    }
    return line;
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
  const Input& input_;
};

constexpr int kLimit = kMaxTypedCount;

// The rules of the method applied to GLPK's problem, which becomes the typed problem.
class Acceptance {
 public:
  Acceptance(glp_prob* problem, const Locator& locator) : lp_(problem), locator_(locator) {}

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
          Substitute(j, Number(glp_get_obj_coef(lp_, j), objective), typed_.objective);
    }
  }

  // The cutting method makes every variable whole: a problem with some variables integer and some not is
  // refused with both lists.
  void TakeIntegrality() {
    std::string integers, continuous;
    int first_continuous = 0;
    for (int j = 1; j <= glp_get_num_cols(lp_); ++j) {
      const bool integer = glp_get_col_kind(lp_, j) != GLP_CV;
      std::string& list = integer ? integers : continuous;
      list += (list.empty() ? "" : ", ") + ColumnName(j);
      if (!integer && first_continuous == 0) first_continuous = j;
    }
    if (!integers.empty() && !continuous.empty()) {
      Refuse(ColumnName(first_continuous),
             "a mixed-integer problem: " + integers +
                 (integers.find(',') == std::string::npos ? " is" : " are") + " integer, " + continuous +
                 (continuous.find(',') == std::string::npos ? " is" : " are") +
                 " not; the cutting method needs every variable integer, or none");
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
      if (typed_.integer && variable.shift.exact().get_den() != 1) {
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
    return typed_.variables;
  }

  // The terms a * x of the file's variable j on the columns: `coefficients` gets them, and the constant
  // a * shift is given back.
  Real Substitute(int j, const Real& a, std::array<Real, kMaxTypedCount + 1>& coefficients) const {
    const FileVariable& variable = typed_.file_variables[static_cast<std::size_t>(j - 1)];
    if (variable.column != 0) coefficients[variable.column] = coefficients[variable.column] + a;
    if (variable.negative != 0) coefficients[variable.negative] = coefficients[variable.negative] - a;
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
        constant = constant + Substitute(index[k], Number(value[k], name), row.coefficients);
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

TypedProblem ReadProblemFile(const ProblemSource& source) {
  CheckReadable(source.path);
  for (const std::string& path : source.data_paths) CheckReadable(path);
  const Input input(source.path);
  std::deque<Input> data;
  for (const std::string& path : source.data_paths) data.emplace_back(path);
  GlpkRead glpk;
  if (!glpk.Read(input, data, source.format)) {
    std::string output = input.Named(glpk.output());
    for (const Input& section : data) output = section.Named(output);
    throw ProblemFileError(ReadingMessage(source, output));
  }
  const Locator locator(source, input);
  TypedProblem problem = Acceptance(glpk.problem(), locator).Typed();
  problem.read_as = glpk.read_as();
  return problem;
}
