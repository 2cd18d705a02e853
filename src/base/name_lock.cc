#include "base/name_lock.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

// FNV-1a: a file's name of up to 255 bytes in the few bytes an address holds, the same in every build.
std::uint64_t NameHash(const std::string& name) {
  std::uint64_t hash = 14695981039346656037ULL;
  for (const char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
  return hash;
}

}  // namespace

NameLocks::~NameLocks() {
  for (const int fd : held_) ::close(fd);
}

bool NameLocks::Take(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  const std::string directory = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  const std::string name = path.substr(slash == std::string::npos ? 0 : slash + 1);
  struct stat status;
  if (::stat(directory.c_str(), &status) != 0) return true;
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // The abstract namespace: the address starts with a zero byte and names no file.
  const int length = std::snprintf(
      address.sun_path + 1, sizeof address.sun_path - 1, "simplex/%llx:%llx/%zx/%llx",
      static_cast<unsigned long long>(status.st_dev), static_cast<unsigned long long>(status.st_ino),
      name.size(), static_cast<unsigned long long>(NameHash(name)));
  const int fd = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return true;
  const auto size =
      static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + static_cast<std::size_t>(length));
  if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), size) == 0) {
    held_.push_back(fd);
    return true;
  }
  const int error = errno;
  ::close(fd);
  return error != EADDRINUSE;
}
