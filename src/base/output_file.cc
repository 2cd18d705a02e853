#include "base/output_file.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>

#include "base/run_directory.h"
#include "base/run_end.h"

namespace {

// What stands at a path that is not a regular file, or empty.
std::string_view NotARegularFile(mode_t mode) {
  if (S_ISLNK(mode)) return "a symbolic link, not followed";
  if (S_ISFIFO(mode)) return "a FIFO, not a regular file";
  if (S_ISCHR(mode)) return "a character device, not a regular file";
  if (S_ISBLK(mode)) return "a block device, not a regular file";
  if (S_ISSOCK(mode)) return "a socket, not a regular file";
  return {};
}

}  // namespace

OutputFile::OutputFile(const std::string& path, Mode mode, std::string_view location)
    : path_(path), location_(location) {
  // O_NONBLOCK: a FIFO without a reader would hold the open for ever; it is refused below instead.
  const int flags =
      O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | (mode == Mode::kCreate ? O_CREAT : O_APPEND);
  do {
    fd_ = OpenRunFile(path_.c_str(), flags, 0666);
  } while (fd_ < 0 && errno == EINTR);
  if (fd_ < 0) RefuseWhatIsAtPath(errno);
  CheckOpened();
}

OutputFile::~OutputFile() {
  if (fd_ >= 0) ::close(fd_);
}

// An open that failed for what stands at the path says what that is.
void OutputFile::RefuseWhatIsAtPath(int error_number) {
  struct stat found;
  if (LstatRunFile(path_.c_str(), &found) == 0) {
    const std::string_view what = NotARegularFile(found.st_mode);
    if (S_ISLNK(found.st_mode)) Fail(ELOOP, what);
    if (!what.empty()) Fail(EINVAL, what);
  }
  Fail(error_number);
}

void OutputFile::CheckOpened() {
  struct stat opened;
  if (::fstat(fd_, &opened) != 0) Fail(errno);
  const std::string_view what = NotARegularFile(opened.st_mode);
  if (!what.empty()) Fail(EINVAL, what);
  if (opened.st_nlink > 1) Fail(EMLINK, "a file with another name too (a hard link), not written");
  identity_ = FileIdentity{opened.st_dev, opened.st_ino};
  length_ = opened.st_size;
}

void OutputFile::Empty() {
  if (::ftruncate(fd_, 0) != 0) Fail(errno);
  length_ = 0;
}

// Written over from the start and cut behind the new content: a file cut to length 0 and written again
// is flushed at its close by some file systems (ext4), which would cost every run a wait.
void OutputFile::Replace(std::span<const std::string_view> pieces) {
  const off_t old_length = length_;
  length_ = 0;  // a failed write leaves the file empty, never a part of either content
  Write(pieces);
  if (old_length > length_ && ::ftruncate(fd_, length_) != 0) Fail(errno);
}

// A write of `written` bytes taken: false when it is to be made again (interrupted, or the file system
// not ready); a failure cuts the file back to the last complete Write and is the run-time error exit.
bool OutputFile::Taken(ssize_t written) {
  if (written < 0 && errno == EINTR) return false;
  if (written < 0 && errno == EAGAIN) {
    // Opened without blocking; a regular file does not make a write wait, but a file system may.
    pollfd out{fd_, POLLOUT, 0};
    ::poll(&out, 1, -1);
    return false;
  }
  if (written <= 0) {
    const int error = written == 0 ? EIO : errno;
    // A full disk or the file size limit may have let a part through; the write's error is the one told,
    // whether or not the cut succeeds.
    [[maybe_unused]] const int cut = ::ftruncate(fd_, length_);
    Fail(error);
  }
  return true;
}

void OutputFile::Write(std::string_view bytes) {
  const off_t length = length_ + static_cast<off_t>(bytes.size());
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
    if (Taken(written)) bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  length_ = length;
}

void OutputFile::Write(std::span<const std::string_view> pieces) {
  if (pieces.size() == 1) return Write(pieces.front());
  off_t length = length_;
  for (const std::string_view piece : pieces) length += static_cast<off_t>(piece.size());
  // The pieces go in batches from the stack; `first` is the first piece not yet written whole and `done`
  // its bytes written.
  constexpr int kBatch = 16;
  std::size_t first = 0, done = 0;
  for (;;) {
    iovec batch[kBatch];
    int count = 0;
    for (std::size_t k = first; k < pieces.size() && count < kBatch; ++k) {
      const std::size_t skip = k == first ? done : 0;
      if (pieces[k].size() == skip) continue;
      batch[count++] = {const_cast<char*>(pieces[k].data() + skip), pieces[k].size() - skip};
    }
    if (count == 0) break;
    const ssize_t written = ::writev(fd_, batch, count);
    if (!Taken(written)) continue;
    // A short write goes on inside the piece it stopped in.
    for (auto rest = static_cast<std::size_t>(written); rest > 0;) {
      const std::size_t left = pieces[first].size() - done;
      if (rest < left) {
        done += rest;
        break;
      }
      rest -= left;
      ++first;
      done = 0;
    }
  }
  length_ = length;
}

void OutputFile::Close() {
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0 && errno != EINTR) Fail(errno);
}

void OutputFile::Fail(int error_number, std::string_view found) {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
  RaiseFileError(error_number, location_, path_, found);
}

void WriteWholeFile(const std::string& path, std::string_view bytes, std::string_view location) {
  WriteWholeFile(path, std::span<const std::string_view>(&bytes, 1), location);
}

void WriteWholeFile(const std::string& path, std::span<const std::string_view> pieces,
                    std::string_view location) {
  OutputFile file(path, OutputFile::Mode::kCreate, location);
  file.Replace(pieces);
  file.Close();
}

void RemoveWholeFile(const std::string& path, std::string_view location) {
  int fd;
  do {
    fd = OpenRunFile(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return;  // nothing there, or nothing the run would have written (a link)
  struct stat opened, at_path;
  const bool ours = ::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && opened.st_nlink == 1 &&
                    LstatRunFile(path.c_str(), &at_path) == 0 && at_path.st_dev == opened.st_dev &&
                    at_path.st_ino == opened.st_ino;
  ::close(fd);
  if (ours && UnlinkRunFile(path.c_str()) != 0 && errno != ENOENT) RaiseFileError(errno, location, path);
}
