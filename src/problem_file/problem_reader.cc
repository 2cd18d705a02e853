#include "problem_file/problem_reader.h"

#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "problem_file/acceptance.h"
#include "problem_file/confined_read.h"
#include "problem_file/file_bytes.h"
#include "problem_file/glpk_reading.h"
#include "problem_file/objective_sense.h"
#include "problem_file/source_locator.h"

namespace {

// Each file can be read, and the data files are not too many for a model.
void CheckSource(const ProblemSource& source) {
  CheckReadable(source.path);
  if (source.data_paths.size() > kMaxDataFiles) {
    throw ProblemFileError(source.path + ": " + std::to_string(source.data_paths.size()) +
                           " data files, and a model reads at most " + std::to_string(kMaxDataFiles));
  }
  for (const std::string& path : source.data_paths) CheckReadable(path);
}

// The bytes of the problem file and then of each data file, as they were read. The program reads them
// itself, before the reader's time starts: what a user types to standard input, or a FIFO's writer, may
// take its time, and the reader has no terminal.
std::vector<std::string> ReadFiles(const ProblemSource& source) {
  std::vector<std::string> bytes{ReadWholeFile(source.path)};
  for (const std::string& path : source.data_paths) bytes.push_back(ReadWholeFile(path));
  return bytes;
}

}  // namespace

// The files' bytes made ready and put in files in memory, the process confined (in the child), then GLPK
// reads them.
TypedProblem ReadInMemory(const ProblemSource& source, std::vector<std::string>& bytes, std::string& output,
                          bool confined) {
  std::string text = PreparedBytes(source.path, std::move(bytes[0]));
  const std::optional<bool> maximum =
      source.format == ProblemFormat::kLp || source.format == ProblemFormat::kMathProg
          ? std::nullopt
          : TakeObjectiveSense(text);
  const MemoryFile text_file(source.path, text);
  ProblemSource files{text_file.name(), source.format, {}};
  std::deque<MemoryFile> data_files;
  std::size_t held = text.size();
  for (std::size_t i = 0; i < source.data_paths.size(); ++i) {
    const std::string& path = source.data_paths[i];
    const std::string data = PreparedBytes(path, std::move(bytes[i + 1]));
    held += data.size();
    if (held - text.size() > kMaxDataBytes) {
      throw ProblemFileError(
          path + ": the data files come to more than " + std::to_string(kMaxDataBytes >> 20) +
          " MiB in all, far more than a problem of 9 rows and 9 variables needs: not read");
    }
    data_files.emplace_back(path, data);
    files.data_paths.push_back(data_files.back().name());
  }
  if (confined) {
    CountAgainstReaderMemory(held);
    ConfineReader(source.path, source.format == ProblemFormat::kMathProg);
  }
  GlpkRead glpk(source, files);
  const bool read = glpk.Read();
  output = glpk.OwnOutput();
  if (!read) throw ProblemFileError(ReadingMessage(source, glpk.Output()));
  if (maximum) glp_set_obj_dir(glpk.problem(), *maximum ? GLP_MAX : GLP_MIN);
  const Locator locator(source, text);
  TypedProblem problem = AcceptedProblem(glpk.problem(), locator, source.mixed_integer);
  problem.read_as = glpk.read_as();
  problem.own_data_left_out = glpk.own_data_left_out();
  return problem;
}

TypedProblem ReadProblemFile(const ProblemSource& source, std::string* model_output) {
  CheckSource(source);
  std::vector<std::string> read = ReadFiles(source);
  std::string output;
  try {
    TypedProblem problem = ReadInChild(
        source.path, [&](std::string& own) { return ReadInMemory(source, read, own, true); }, output);
    if (model_output != nullptr) *model_output = std::move(output);
    return problem;
  } catch (const ProblemFileError&) {
    if (model_output != nullptr) *model_output = std::move(output);
    throw;
  }
}

TypedProblem ReadProblemFileInProcess(const ProblemSource& source) {
  CheckSource(source);
  std::vector<std::string> read = ReadFiles(source);
  std::string output;
  return ReadInMemory(source, read, output, false);
}
