#include "problem_file/glpk_reading.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

#include "problem_file/confined_read.h"
#include "problem_file/source_locator.h"

namespace {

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

// `text` appended to `kept`, which holds kMaxOutputBytes at most: the oldest part gives way. Gives back
// the number of bytes that gave way.
std::size_t KeepLast(std::string& kept, std::string_view text) {
  text = text.substr(text.size() - std::min(text.size(), kMaxOutputBytes));
  const std::size_t total = kept.size() + text.size();
  const std::size_t gone = total > kMaxOutputBytes ? total - kMaxOutputBytes : 0;
  kept.erase(0, gone);
  kept.append(text);
  return gone;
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
  bool library_reason = false;
  for (const std::string_view line : lines) {
    const bool progress = (line.starts_with("Generating ") || line.starts_with("Writing ")) &&
                          line.ends_with("...\n") && line.find(' ', line.find(' ') + 1) == std::string::npos;
    // A table driver's own lines about a file it could not open to write, or a library it could not load
    // (and the loader's reason after it), go with the refusal.
    const bool refused_write = line.find(std::strerror(EROFS)) != std::string_view::npos;
    const bool refused_library = line.starts_with(kLibraryNotLoaded) || std::exchange(library_reason, false);
    library_reason = line.starts_with(kLibraryNotLoaded);
    if (!progress && !refused_write && !refused_library &&
        line != "Model has been successfully generated\n") {
      own += line;
    }
  }
  return own;
}

}  // namespace

GlpkRead::GlpkRead(const ProblemSource& source, const ProblemSource& files) : source_(source), files_(files) {
  caught_.reserve(kMaxOutputBytes);
  glp_term_hook(Catch, this);
  glp_error_hook(Fatal, this);
  caught_stream_ = ::fopencookie(this, "w", cookie_io_functions_t{nullptr, Written, nullptr, nullptr});
  if (caught_stream_ != nullptr) {
    std::setvbuf(caught_stream_, nullptr, _IONBF, 0);
    own_stdout_ = std::exchange(stdout, caught_stream_);
    own_stderr_ = std::exchange(stderr, caught_stream_);
  }
  // GLPK's own bound stays below the child's, so that GLPK says it ran out of memory.
  glp_mem_limit(static_cast<int>((kReaderMemoryBytes >> 20) / 2));
  problem_ = glp_create_prob();
}

GlpkRead::~GlpkRead() {
  if (translator_ != nullptr) glp_mpl_free_wksp(translator_);
  glp_delete_prob(problem_);
  glp_term_hook(nullptr, nullptr);
  glp_error_hook(nullptr, nullptr);
  glp_free_env();
  if (caught_stream_ != nullptr) {
    stdout = own_stdout_;
    stderr = own_stderr_;
    std::fclose(caught_stream_);
  }
}

bool GlpkRead::Read() {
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

std::string GlpkRead::OwnOutput() const {
  if (generation_start_ == kNotGenerated) return "";
  const std::size_t start = generation_start_ > erased_ ? generation_start_ - erased_ : 0;
  const std::size_t end = generation_end_ == kNotGenerated ? std::string::npos
                          : generation_end_ > erased_      ? generation_end_ - erased_
                                                           : 0;
  return ModelOutput(source_,
                     Told(caught_.substr(start, end == std::string::npos ? end : end - std::min(start, end))),
                     generated_) +
         Told(written_);
}

std::string GlpkRead::Told(std::string text) const {
  ReplaceAll(text, files_.path, source_.path);
  for (std::size_t i = 0; i < files_.data_paths.size(); ++i) {
    ReplaceAll(text, files_.data_paths[i], source_.data_paths[i]);
  }
  return text;
}

int GlpkRead::Catch(void* read, const char* text) {
  GlpkRead& glpk = *static_cast<GlpkRead*>(read);
  glpk.erased_ += KeepLast(glpk.caught_, text);
  return 1;  // nothing more of it reaches the terminal
}

ssize_t GlpkRead::Written(void* read, const char* bytes, std::size_t size) {
  KeepLast(static_cast<GlpkRead*>(read)->written_, std::string_view(bytes, size));
  return static_cast<ssize_t>(size);
}

// GLPK's fatal message is its last line but one, before "Error detected in file ... at line ...".
void GlpkRead::Fatal(void* read) {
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
  // GLPK's own bound of memory stands for the reader's.
  const std::string located = fatal.find("memory allocation limit exceeded") != std::string::npos
                                  ? OutOfReaderMemory(glpk.source_.path)
                                  : ReadingMessage(glpk.source_, glpk.Told(fatal));
  EndReaderWith(glpk.OwnOutput(), located);
}

bool GlpkRead::ReadMathProg() {
  const bool read = TranslateModel();
  // Freed, the workspace writes out what the model printed to the file it named last (/dev/stdout).
  glp_mpl_free_wksp(std::exchange(translator_, nullptr));
  return read;
}

// As glpsol does: the model (its own data section skipped when a data file is given), the data, the
// generation of the model, then the problem built from it.
bool GlpkRead::TranslateModel() {
  translator_ = glp_mpl_alloc_wksp();
  const std::size_t model_start = caught_.size();
  if (glp_mpl_read_model(translator_, files_.path.c_str(), files_.data_paths.empty() ? 0 : 1) != 0) {
    return false;
  }
  // GLPK's warning "FILE:LINE: warning: data section ignored" tells where the model's own data stood.
  constexpr std::string_view kLeftOut = ": warning: data section ignored\n";
  if (const std::size_t at = caught_.find(kLeftOut, model_start); at != std::string::npos) {
    const std::size_t line = caught_.rfind('\n', at);
    const std::size_t start = line == std::string::npos ? 0 : line + 1;
    own_data_left_out_ = Told(caught_.substr(start, at - start));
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

bool GlpkRead::ReadEitherMps() {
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
