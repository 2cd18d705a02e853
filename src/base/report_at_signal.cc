/*
 * Keeps one line of text and its destination in static storage, so that a signal handler can
 * append it to a file without allocating. RegisterReportAtSignal fills the buffers between
 * lowering and raising `registered`. WriteReportAtSignal reads them only while that flag is up,
 * and writes only into the file whose identity was registered.
 */
#include "base/report_at_signal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

#include "base/run_directory.h"

namespace {

// The registration, read by the signal handler: fixed capacities, so that no allocation is seen.
constexpr std::size_t kPathCapacity = 4096;
constexpr std::size_t kLineCapacity = 256;
char registered_path[kPathCapacity];
char registered_line[kLineCapacity];
char registered_line_end[4];
FileIdentity registered_identity;
std::atomic<bool> registered{false};

void WriteAll(int fd, const char* bytes) {
  std::size_t size = std::strlen(bytes);
  while (size > 0) {
    const ssize_t written = ::write(fd, bytes, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    bytes += written;
    size -= static_cast<std::size_t>(written);
  }
}

// Whether the file ends within a line: its last byte is no line end.
bool EndsWithinALine(int fd, off_t size) {
  char last = '\n';
  return size > 0 && ::pread(fd, &last, 1, size - 1) == 1 && last != '\n';
}

}  // namespace

void RegisterReportAtSignal(const std::string& path, FileIdentity identity, std::string_view line,
                            std::string_view line_end) {
  // Lowered before the buffers change, so that a signal halfway through the copies finds no
  // registration instead of a mixed one.
  registered.store(false);
  // Each limit leaves room for the terminating zero, so a line end has at most 3 bytes. Oversized
  // input leaves nothing registered.
  if (path.empty() || path.size() >= kPathCapacity || line.size() >= kLineCapacity ||
      line_end.size() >= sizeof registered_line_end) {
    return;
  }
  std::memcpy(registered_path, path.c_str(), path.size() + 1);
  std::memcpy(registered_line, line.data(), line.size());
  registered_line[line.size()] = '\0';
  std::memcpy(registered_line_end, line_end.data(), line_end.size());
  registered_line_end[line_end.size()] = '\0';
  registered_identity = identity;
  registered.store(true);
}

void WriteReportAtSignal() {
  if (!registered.load()) return;
  const int saved_errno = errno;
  // Without O_CREAT a removed report is not made anew, and O_NONBLOCK keeps a FIFO in its place
  // from holding up the handler.
  const int fd = OpenRunFile(registered_path, O_WRONLY | O_APPEND | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
  if (fd >= 0) {
    struct stat status {};
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) &&
        FileIdentity{status.st_dev, status.st_ino} == registered_identity) {
      if (EndsWithinALine(fd, status.st_size)) WriteAll(fd, registered_line_end);
      WriteAll(fd, registered_line);
    }
    ::close(fd);
  }
  errno = saved_errno;
}
