/*
 * Takes a problem file from its path to bytes that a library can open by name. ReadWholeFile loads
 * the raw bytes, PreparedBytes unpacks them and strips the mark, and a MemoryFile puts them under
 * a name of their own; CheckReadable only asks whether a path could be read. Failures are thrown
 * as ProblemFileError starting with the path, and the same size bound holds before and after
 * unpacking.
 */
#include "problem_file/file_bytes.h"

#include <fcntl.h>
#include <strings.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "problem_file/problem_reader.h"

namespace {

// No problem of 9 rows and 9 variables comes near this size; a larger file (or what a gzip file unpacks
// to) is refused unread.
constexpr std::size_t kMaxFileBytes = 4 << 20;

std::string TooLarge(const std::string& path) {
  return path + ": larger than " + std::to_string(kMaxFileBytes >> 20) +
         " MiB, far more than a problem of 9 rows and 9 variables needs: not read";
}

std::string Unpacked(const std::string& path, std::string bytes) {
  // The ending is compared without regard to case; the length check keeps the pointer inside the
  // name.
  if (path.size() < 3 || strcasecmp(path.c_str() + path.size() - 3, ".gz") != 0) return bytes;
  z_stream stream{};
  // Adding 16 makes zlib expect a gzip header and trailer.
  if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK) throw ProblemFileError(path + ": cannot be unpacked");
  std::string unpacked;
  char buffer[65536];
  stream.next_in = reinterpret_cast<Bytef*>(bytes.data());
  // The whole input is given at once: if it ends early, inflate can make no progress, returns an
  // error and so ends the loop.
  stream.avail_in = static_cast<uInt>(bytes.size());
  int status = Z_OK;
  while (status == Z_OK) {
    stream.next_out = reinterpret_cast<Bytef*>(buffer);
    stream.avail_out = sizeof buffer;
    status = inflate(&stream, Z_NO_FLUSH);
    unpacked.append(buffer, sizeof buffer - stream.avail_out);
    // Checked after each piece, so a small file that unpacks hugely costs at most one buffer
    // beyond the bound. The status only stops the loop; the size decides the message.
    if (unpacked.size() > kMaxFileBytes) status = Z_MEM_ERROR;
  }
  inflateEnd(&stream);
  if (unpacked.size() > kMaxFileBytes) throw ProblemFileError(TooLarge(path));
  if (status != Z_STREAM_END) throw ProblemFileError(path + ": not a whole gzip file");
  return unpacked;
}

std::string WithoutByteOrderMark(std::string text) {
  if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
  return text;
}

}  // namespace

std::string ReadWholeFile(const std::string& path) {
  const bool standard_input = IsStandardInput(path);
  int fd = STDIN_FILENO;
  // Standard input is already open; an open interrupted by a signal is tried again.
  while (!standard_input && (fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC)) < 0 && errno == EINTR) {
  }
  if (fd < 0) throw ProblemFileError(path + ": " + std::strerror(errno));
  std::string bytes;
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    // A failed read gives -1, which is raised to 0 before the cast, as it would otherwise become a
    // huge size.
    if (got < 0 || bytes.size() + static_cast<std::size_t>(std::max<ssize_t>(got, 0)) > kMaxFileBytes) {
      // Kept because close may change errno.
      const int error = errno;
      if (!standard_input) ::close(fd);
      throw ProblemFileError(got < 0 ? path + ": " + std::strerror(error) : TooLarge(path));
    }
    if (got == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
  if (!standard_input) ::close(fd);
  return bytes;
}

bool IsStandardInput(const std::string& path) {
  return path == "-" || path == "/dev/stdin" || path == "/dev/fd/0";
}

void CheckReadable(const std::string& path) {
  if (IsStandardInput(path)) return;
  struct stat status;
  if (::stat(path.c_str(), &status) != 0 || ::access(path.c_str(), R_OK) != 0) {
    throw ProblemFileError(path + ": " + std::strerror(errno));
  }
  // A directory passes both checks above, yet cannot be read as a file.
  if (S_ISDIR(status.st_mode)) throw ProblemFileError(path + ": " + std::strerror(EISDIR));
}

std::string PreparedBytes(const std::string& path, std::string bytes) {
  // Unpacking comes first, since the mark stands in the unpacked text.
  return WithoutByteOrderMark(Unpacked(path, std::move(bytes)));
}

MemoryFile::MemoryFile(const std::string& path, std::string_view bytes) {
  fd_ = ::memfd_create("problem", MFD_CLOEXEC);
  if (fd_ < 0) throw ProblemFileError(path + ": " + std::strerror(errno));
  // A write may take only part of the bytes; the rest goes in the next round.
  for (std::string_view rest = bytes; !rest.empty();) {
    const ssize_t written = ::write(fd_, rest.data(), rest.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) throw ProblemFileError(path + ": " + std::strerror(errno));
    rest.remove_prefix(static_cast<std::size_t>(written));
  }
  // Opening this name starts at the first byte, although fd_ stands at the end after writing. It
  // holds only while fd_ is open.
  name_ = "/proc/self/fd/" + std::to_string(fd_);
}

MemoryFile::~MemoryFile() {
  ::close(fd_);
}
