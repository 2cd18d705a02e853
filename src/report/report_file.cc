#include "report/report_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "base/cp866.h"
#include "base/run_end.h"

namespace {

constexpr std::string_view kLocation = "report file";

[[noreturn]] void RaiseFileError() {
  RaiseRuntimeError(errno, kLocation);
}

void CloseChecked(int fd) {
  if (::close(fd) != 0 && errno != EINTR) RaiseFileError();
}

void WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      if (written == 0) errno = EIO;
      const int error = errno;
      ::close(fd);
      errno = error;
      RaiseFileError();
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

}  // namespace

int ReportFile::OpenChecked(int flags) const {
  int fd;
  do {
    fd = ::open(path_.c_str(), flags | O_CLOEXEC, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) RaiseFileError();
  return fd;
}

void ReportFile::MakeEmpty() {
  CloseChecked(OpenChecked(O_WRONLY | O_CREAT | O_TRUNC));
}

void ReportFile::AppendItem(std::string_view bytes) {
  const int fd = OpenChecked(O_WRONLY | O_APPEND);
  WriteAll(fd, encoding_ == ReportEncoding::kUtf8 ? std::string_view(Cp866LinesToUtf8(bytes)) : bytes);
  CloseChecked(fd);
}
