#pragma once

#include <string>
#include <string_view>

// Whether `path` names standard input: "-", or /dev/stdin and /dev/fd/0, which are read as "-" (the
// reading child's own standard input leads nowhere).
bool IsStandardInput(const std::string& path);

// A file that GLPK could not open is refused with the system's reason, in the form of the other messages.
void CheckReadable(const std::string& path);

// A problem or data file ("-": standard input) read whole into memory, once: a FIFO or a file changed
// meanwhile is never read twice. A file far too large for a problem is refused unread.
std::string ReadWholeFile(const std::string& path);

// The bytes of a file as GLPK is to read them: a file named *.gz unpacked (as GLPK would unpack it by its
// name, since GLPK reads the bytes under a name of their own), a UTF-8 byte order mark at the start, which
// an editor may write, left out. What unpacks to far too much for a problem is refused.
std::string PreparedBytes(const std::string& path, std::string bytes);

// A file's bytes in memory under a name that GLPK's readers open like any file (to read only, as the
// confined reader may), so that they read the bytes read once and not the file again.
class MemoryFile {
 public:
  MemoryFile(const std::string& path, std::string_view bytes);
  ~MemoryFile();
  MemoryFile(const MemoryFile&) = delete;
  MemoryFile& operator=(const MemoryFile&) = delete;

  const std::string& name() const { return name_; }

 private:
  int fd_ = -1;
  std::string name_;
};
