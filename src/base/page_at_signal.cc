/*
 * Lets a signal handler write out a text that ordinary code is still building, followed by a
 * closing part, to a path registered beforehand. Both sides share atomics instead of a lock, so
 * the order of stores matters: content is put in place before the size or pointer that exposes it.
 */
#include "base/page_at_signal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "base/run_directory.h"

// A signal handler may read only atomics that need no lock.
static_assert(std::atomic<const char*>::is_always_lock_free && std::atomic<std::size_t>::is_always_lock_free);

namespace {

// The registration, read by the signal handler: a path of fixed capacity, so that no allocation is seen.
constexpr std::size_t kPathCapacity = 4096;
char registered_path[kPathCapacity];
std::atomic<const PublishedText*> registered_text{nullptr};
std::atomic<const char*> registered_closing{nullptr};
std::atomic<std::size_t> registered_closing_size{0};

void WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

}  // namespace

void PublishedText::Append(std::string_view bytes) {
  const std::size_t size = size_.load();
  if (size + bytes.size() > capacity_) {
    // Growth at least doubles, so copying stays rare: a full 4096 bytes plus 10 more gives 12288.
    const std::size_t capacity = std::max(size + bytes.size(), 2 * capacity_ + 4096);
    std::unique_ptr<char[]> grown(new char[capacity]);
    std::memcpy(grown.get(), data_.load(), size);
    data_.store(grown.get());
    buffer_.swap(grown);  // the old buffer goes only once the new one is published
    capacity_ = capacity;
  }
  std::memcpy(buffer_.get() + size, bytes.data(), bytes.size());
  // Stored last, so a signal during the copy still finds the old size.
  size_.store(size + bytes.size());
}

void RegisterPageAtSignal(const std::string& path, const PublishedText* text, std::string_view closing) {
  // Null turns the handler off while path and closing change; an empty or overlong path leaves it
  // off.
  registered_text.store(nullptr);
  if (path.empty() || path.size() >= kPathCapacity) return;
  std::memcpy(registered_path, path.c_str(), path.size() + 1);
  // Only the pointer is kept: the closing bytes must outlive the registration.
  registered_closing.store(closing.data());
  registered_closing_size.store(closing.size());
  registered_text.store(text);
}

void WritePageAtSignal() {
  const PublishedText* text = registered_text.load();
  if (text == nullptr) return;
  const int saved_errno = errno;
  const int fd = OpenRunFile(registered_path, O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0666);
  if (fd >= 0) {
    struct stat status {};
    // Truncation comes after the checks, so a file with a second name keeps its content.
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_nlink == 1 &&
        ::ftruncate(fd, 0) == 0) {
      WriteAll(fd, text->view());
      WriteAll(fd, std::string_view(registered_closing.load(), registered_closing_size.load()));
    }
    ::close(fd);
  }
  errno = saved_errno;
}
