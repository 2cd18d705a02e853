#include "base/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "base/run_end.h"

namespace {

// Closes the file on every way out; a failure raises the run-time error with the first error seen.
class OutputFile {
 public:
  OutputFile(const std::string& path, std::string_view location) : location_(location) {
    do {
      fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0666);
    } while (fd_ < 0 && errno == EINTR);
    if (fd_ < 0) RaiseRuntimeError(errno, location_);
  }
  ~OutputFile() {
    if (fd_ >= 0) ::close(fd_);
  }
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  void CheckRegular() {
    struct stat status;
    if (::fstat(fd_, &status) != 0) Fail();
    if (!S_ISREG(status.st_mode)) Fail(EINVAL);
  }

  // Written over the old content from the start, then cut to the new length: a file that keeps its length,
  // as a problem solved again does, costs no truncation.
  void Replace(std::string_view bytes) {
    const off_t length = static_cast<off_t>(bytes.size());
    while (!bytes.empty()) {
      const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
      if (written < 0 && errno == EINTR) continue;
      if (written <= 0) Fail(written == 0 ? EIO : errno);
      bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    if (::ftruncate(fd_, length) != 0) Fail();
  }

  void Close() {
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0 && errno != EINTR) RaiseRuntimeError(errno, location_);
  }

 private:
  [[noreturn]] void Fail(int error = errno) { RaiseRuntimeError(error, location_); }

  int fd_;
  std::string_view location_;
};

}  // namespace

void WriteWholeFile(const std::string& path, std::string_view bytes, std::string_view location) {
  OutputFile file(path, location);
  file.CheckRegular();
  file.Replace(bytes);
  file.Close();
}
