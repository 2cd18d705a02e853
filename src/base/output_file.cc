#include "base/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "base/run_end.h"

namespace {

[[noreturn]] void Fail(int fd, std::string_view location) {
  const int error = errno;
  if (fd >= 0) ::close(fd);
  RaiseRuntimeError(error, location);
}

}  // namespace

void WriteWholeFile(const std::string& path, std::string_view bytes, std::string_view location) {
  // Opened without O_TRUNC, so that a file that is no regular file is refused before anything is changed.
  int fd;
  do {
    fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) Fail(fd, location);
  struct stat status {};
  if (::fstat(fd, &status) != 0) Fail(fd, location);
  if (!S_ISREG(status.st_mode)) {
    errno = EINVAL;
    Fail(fd, location);
  }
  // The new content is written over the old and the rest cut off after it: a file cut to length 0 first
  // would be flushed to the disk at its close (ext4 does so for a file rewritten that way), which costs a
  // short run more than its whole page.
  const std::size_t size = bytes.size();
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      if (written == 0) errno = EIO;
      Fail(fd, location);
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  if (static_cast<std::size_t>(status.st_size) > size && ::ftruncate(fd, static_cast<off_t>(size)) != 0) {
    Fail(fd, location);
  }
  if (::close(fd) != 0 && errno != EINTR) RaiseRuntimeError(errno, location);
}
