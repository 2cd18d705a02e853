#include "base/run_directory.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cstring>

namespace {

// The registration, read also by a signal handler: a prefix of fixed capacity, so that no allocation is
// seen.
constexpr std::size_t kPrefixCapacity = 4096;
char directory_prefix[kPrefixCapacity];  // the report's path up to its last "/", or ""
std::atomic<int> directory_fd{-1};

// Where `path` is opened: the run's directory and the name in it, or the current directory and the path.
struct Where {
  int directory;
  const char* name;
};

Where Locate(const char* path) {
  const int fd = directory_fd.load();
  if (fd < 0) return {AT_FDCWD, path};
  const std::size_t length = std::strlen(directory_prefix);
  if (std::strncmp(path, directory_prefix, length) != 0) return {AT_FDCWD, path};
  const char* name = path + length;
  if (*name == '\0' || std::strchr(name, '/') != nullptr) return {AT_FDCWD, path};
  return {fd, name};
}

}  // namespace

RunDirectory::RunDirectory(const std::string& report_path) {
  const std::size_t slash = report_path.rfind('/');
  const std::string prefix = slash == std::string::npos ? "" : report_path.substr(0, slash + 1);
  if (prefix.size() >= kPrefixCapacity) return;
  // O_PATH: the directory needs no read permission to have its files opened; it is resolved here once.
  const int fd = ::open(prefix.empty() ? "." : prefix.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  std::memcpy(directory_prefix, prefix.c_str(), prefix.size() + 1);
  directory_fd.store(fd);
}

RunDirectory::~RunDirectory() {
  const int fd = directory_fd.exchange(-1);
  if (fd >= 0) ::close(fd);
}

int OpenRunFile(const char* path, int flags, mode_t mode) {
  const Where where = Locate(path);
  return ::openat(where.directory, where.name, flags, mode);
}

int LstatRunFile(const char* path, struct stat* status) {
  const Where where = Locate(path);
  return ::fstatat(where.directory, where.name, status, AT_SYMLINK_NOFOLLOW);
}

int UnlinkRunFile(const char* path) {
  const Where where = Locate(path);
  return ::unlinkat(where.directory, where.name, 0);
}
