/*
 * Gives a test its own current directory, then reads back and compares the files written there.
 * The current directory belongs to the whole process, so ReadReport's relative name resolves in
 * the newest ScopedReportDir, and nested ones must end in reverse order.
 */
#include "testing/report_dir.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

#include "base/cp866.h"
#include "base/report_file_name.h"

ScopedReportDir::ScopedReportDir() : previous_(std::filesystem::current_path()) {
  std::string pattern = (std::filesystem::temp_directory_path() / "simplex-test-XXXXXX").string();
  // mkdtemp fills in the X's in place, so the path is known only after it.
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
  std::filesystem::current_path(path_);
}

ScopedReportDir::~ScopedReportDir() {
  std::error_code ignored;
  std::filesystem::current_path(previous_, ignored);
  // A test may have taken away the owner's rights, which removing the contents needs.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ignored);
  std::filesystem::remove_all(path_, ignored);
}

std::string ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string ReadReport() {
  return ReadFileBytes(kReportFileName);
}

namespace {

std::string LineAt(const std::string& text, std::size_t start) {
  const std::size_t end = text.find('\n', start);
  return Cp866ToUtf8(text.substr(start, end == std::string::npos ? std::string::npos : end - start + 1));
}

}  // namespace

std::string FirstDifference(const std::string& expected, const std::string& actual) {
  if (expected == actual) return "";
  std::size_t at = 0;
  int line = 1;
  std::size_t line_start = 0;
  while (at < expected.size() && at < actual.size() && expected[at] == actual[at]) {
    if (expected[at] == '\n') {
      ++line;
      line_start = at + 1;
    }
    ++at;
  }
  std::ostringstream out;
  out << "first difference in line " << line << " (byte " << at << ")\n  expected: ["
      << LineAt(expected, line_start) << "]\n  actual:   [" << LineAt(actual, line_start) << "]";
  return out.str();
}
