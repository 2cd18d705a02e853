#include "problem_file/problem_reader.h"

#include <glpk.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>
#include <string_view>
#include <vector>

namespace {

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

  // Each reader returns 0 when the file was read.
  bool Read(const ProblemSource& source) {
    switch (source.format) {
      case ProblemFormat::kLp:
        return glp_read_lp(problem_, nullptr, source.path.c_str()) == 0;
      case ProblemFormat::kMps:
        return glp_read_mps(problem_, GLP_MPS_FILE, nullptr, source.path.c_str()) == 0;
      case ProblemFormat::kMathProg:
        return ReadMathProg(source);
    }
    return false;
  }

 private:
  static int Catch(void* output, const char* text) {
    *static_cast<std::string*>(output) += text;
    return 1;  // nothing more of it reaches the terminal
  }

  // As glpsol does: the model (its own data section skipped when a data file is given), the data, the
  // generation of the model, then the problem built from it.
  bool ReadMathProg(const ProblemSource& source) {
    translator_ = glp_mpl_alloc_wksp();
    const bool data_file = !source.data_path.empty();
    if (glp_mpl_read_model(translator_, source.path.c_str(), data_file ? 1 : 0) != 0) return false;
    if (data_file && glp_mpl_read_data(translator_, source.data_path.c_str()) != 0) return false;
    if (glp_mpl_generate(translator_, nullptr) != 0) return false;
    glp_mpl_build_prob(translator_, problem_);
    return true;
  }

  glp_prob* problem_;
  glp_tran* translator_ = nullptr;
  std::string output_;
};

// GLPK's message of a file that does not read: its last line "FILE:LINE: message" about one of the files
// (the error that stopped it; warnings come before), otherwise its last line.
std::string ReadingMessage(const ProblemSource& source, const std::string& output) {
  std::istringstream lines(output);
  std::string line, last, located;
  while (std::getline(lines, line)) {
    if (line.empty()) continue;
    last = line;
    for (const std::string& path : {source.path, source.data_path}) {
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
  explicit Locator(const ProblemSource& source) : source_(source) {}

  // The file is read again here only, when a rule has failed.
  std::string At(std::string_view name) const {
    if (source_.format == ProblemFormat::kMathProg) name = name.substr(0, name.find('['));
    std::ifstream in(source_.path, std::ios::binary);
    std::string line;
    for (int number = 1; std::getline(in, line) && !name.empty(); ++number) {
      if (HoldsName(WithoutComment(line), name)) return source_.path + ":" + std::to_string(number) + ": ";
    }
    return source_.path + ": ";
  }

  // Where a variable's bound is stated: its line in the bounds section of an LP or MPS file, otherwise
  // where it first stands (a MathProg variable's bounds stand in its declaration).
  std::string AtBound(std::string_view name) const {
    std::ifstream in(source_.path, std::ios::binary);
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
    if (source_.format == ProblemFormat::kMps) {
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
        return line.starts_with('*') ? std::string() : line;
      case ProblemFormat::kMathProg:
        return line.substr(0, line.find('#'));
    }
    return line;
  }

  static bool InName(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) ||
           std::string_view("_.!\"#$%&?@`'{}|~").find(c) != std::string_view::npos;
  }

  static bool HoldsName(std::string_view line, std::string_view name) {
    for (std::size_t at = line.find(name); at != std::string_view::npos; at = line.find(name, at + 1)) {
      const std::size_t end = at + name.size();
      if ((at == 0 || !InName(line[at - 1])) && (end == line.size() || !InName(line[end]))) return true;
    }
    return false;
  }

  const ProblemSource& source_;
};

constexpr int kLimit = kMaxTypedCount;

// The rules of the method applied to GLPK's problem, which becomes the typed problem.
class Acceptance {
 public:
  Acceptance(glp_prob* problem, const Locator& locator, bool mixed_integer)
      : lp_(problem), locator_(locator), mixed_integer_(mixed_integer) {}

  TypedProblem Typed() {
    const int columns = glp_get_num_cols(lp_);
    if (columns > kLimit) {
      Refuse(ColumnName(kLimit + 1), "more than " + std::to_string(kLimit) + " variables (" +
                                         std::to_string(columns) + "): the method takes at most " +
                                         std::to_string(kLimit));
    }
    typed_.variables = columns;
    typed_.maximum = glp_get_obj_dir(lp_) == GLP_MAX;
    TakeObjective();
    TakeIntegrality();
    for (int j = 1; j <= columns; ++j) CheckLowerBound(j);
    for (int i = 1; i <= glp_get_num_rows(lp_); ++i) TakeRow(i);
    for (int j = 1; j <= columns; ++j) TakeUpperBound(j);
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
    return Real(value);
  }

  void TakeObjective() {
    const char* name = glp_get_obj_name(lp_);
    const std::string objective = name != nullptr ? name : "the objective";
    if (glp_get_obj_coef(lp_, 0) != 0) {
      Refuse(objective, "the objective " + objective +
                            " has a constant term, which the method does not take: leave it out");
    }
    for (int j = 1; j <= typed_.variables; ++j) {
      typed_.objective[j] = Number(glp_get_obj_coef(lp_, j), objective);
    }
  }

  void TakeIntegrality() {
    int first_integer = 0, first_continuous = 0;
    for (int j = 1; j <= typed_.variables; ++j) {
      int& first = glp_get_col_kind(lp_, j) == GLP_CV ? first_continuous : first_integer;
      if (first == 0) first = j;
    }
    if (first_integer != 0 && first_continuous != 0 && !mixed_integer_) {
      Refuse(ColumnName(first_continuous), "variable " + ColumnName(first_continuous) +
                                               " is continuous and " + ColumnName(first_integer) +
                                               " integer: either every variable is integer or none");
    }
    typed_.integer = first_integer != 0;
    if (!typed_.integer) return;
    for (int j = 1; j <= typed_.variables; ++j) typed_.continuous[j] = glp_get_col_kind(lp_, j) == GLP_CV;
  }

  void CheckLowerBound(int j) const {
    const std::string name = ColumnName(j);
    const int type = glp_get_col_type(lp_, j);
    const std::string rule = ": every variable needs the lower bound 0";
    if (type == GLP_FR) RefuseBound(name, "variable " + name + " is free" + rule);
    if (type == GLP_UP) RefuseBound(name, "variable " + name + " has no lower bound" + rule);
    const double lower = glp_get_col_lb(lp_, j);
    if (lower != 0) {
      RefuseBound(name, "variable " + name + " has the lower bound " + DecimalOf(lower) + rule);
    }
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
    return row;
  }

  void TakeRow(int i) {
    const std::string name = RowName(i);
    const int type = glp_get_row_type(lp_, i);
    // A free row bounds nothing: MathProg's objectives and an MPS file's other N rows.
    if (type == GLP_FR) return;
    std::vector<int> index(static_cast<std::size_t>(typed_.variables) + 1);
    std::vector<double> value(index.size());
    const int entries = glp_get_mat_row(lp_, i, index.data(), value.data());
    const auto add = [&](RelationSign sign, double free_term) {
      TypedRow& row = AddRow(name, "row " + name, false);
      for (int k = 1; k <= entries; ++k) row.coefficients[index[k]] = Number(value[k], name);
      row.sign = sign;
      row.free_term = Number(free_term, name);
    };
    if (type == GLP_LO || type == GLP_DB) add(RelationSign::kGreaterEqual, glp_get_row_lb(lp_, i));
    if (type == GLP_UP || type == GLP_DB) add(RelationSign::kLessEqual, glp_get_row_ub(lp_, i));
    if (type == GLP_FX) add(RelationSign::kEqual, glp_get_row_lb(lp_, i));
  }

  void TakeUpperBound(int j) {
    const int type = glp_get_col_type(lp_, j);
    if (type != GLP_DB && type != GLP_FX) return;
    const std::string name = ColumnName(j);
    const double upper = glp_get_col_ub(lp_, j);
    TypedRow& row = AddRow(name, "the upper bound " + name + " <= " + DecimalOf(upper), true);
    row.coefficients[j] = 1;
    row.sign = RelationSign::kLessEqual;
    row.free_term = Number(upper, name);
  }

  glp_prob* lp_;
  const Locator& locator_;
  bool mixed_integer_;
  TypedProblem typed_;
};

}  // namespace

// A file that GLPK could not open is refused with the system's reason, in the form of the other messages.
void CheckReadable(const std::string& path) {
  struct stat status;
  if (::stat(path.c_str(), &status) != 0 || ::access(path.c_str(), R_OK) != 0) {
    throw ProblemFileError(path + ": " + std::strerror(errno));
  }
  if (S_ISDIR(status.st_mode)) throw ProblemFileError(path + ": " + std::strerror(EISDIR));
}

TypedProblem ReadProblemFile(const ProblemSource& source) {
  CheckReadable(source.path);
  if (!source.data_path.empty()) CheckReadable(source.data_path);
  GlpkRead glpk;
  if (!glpk.Read(source)) throw ProblemFileError(ReadingMessage(source, glpk.output()));
  const Locator locator(source);
  return Acceptance(glpk.problem(), locator, source.mixed_integer).Typed();
}
