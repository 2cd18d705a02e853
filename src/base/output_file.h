#pragma once

#include <sys/types.h>

#include <span>
#include <string>
#include <string_view>

// Every file the program writes is opened here, the safe way, so that nothing foreign is written or cut:
// relative to the run's directory, opened once (run_directory.h), a symbolic link at the path is not
// followed, and only a regular file with no other name (hard link) is
// taken; a FIFO, a device or a socket is refused without waiting for a reader, and so is a directory. A
// failure is the run-time error exit at the caller's location with the system's error number, naming the
// file; what the program refuses itself takes a number of its own and says what it found: ELOOP a
// symbolic link, EINVAL a FIFO, device or socket, EMLINK a second name.

// A file on disk as the system knows it, whatever its name.
struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
  bool operator==(const FileIdentity&) const = default;
};

// An output file, open for writing while the object lives (closed by Close, or on the way out of a
// run-time error). It keeps `path` and `location` by reference: they outlive it.
class OutputFile {
 public:
  enum class Mode {
    kCreate,  // created empty when missing; an existing file keeps its bytes
    kAppend,  // an existing file only, every write at its end
  };

  OutputFile(const std::string& path, Mode mode, std::string_view location);
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  const FileIdentity& identity() const { return identity_; }

  // Cuts the file to length 0.
  void Empty();
  // The file's whole content becomes `pieces`, one after the other (the file written at its start, not
  // opened to append).
  void Replace(std::span<const std::string_view> pieces);
  // Writes all of `bytes` (by write), or of `pieces` one after the other (by writev, in as few calls as
  // the system takes).
  // After a failed write the file is cut back to the end of the last complete Write, so that it never
  // holds a part of one.
  void Write(std::string_view bytes);
  void Write(std::span<const std::string_view> pieces);
  void Close();
  // The descriptor, open, for the caller to keep (and close); this object no longer has it.
  int Release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
  }

  // The run-time error exit naming this file, with `found` in place of the system's reason when given.
  [[noreturn]] void Fail(int error_number, std::string_view found = {});

 private:
  [[noreturn]] void RefuseWhatIsAtPath(int error_number);
  bool Taken(ssize_t written);
  void CheckOpened();

  const std::string& path_;
  std::string_view location_;
  int fd_ = -1;
  FileIdentity identity_;
  off_t length_ = 0;  // the file's length after the last complete Write
};

// Writes `bytes` as the whole content of the file at `path`, opened the safe way: no symbolic link
// followed, a regular file only (created if missing, cut to the new content), never one with another name
// or a FIFO, device, socket or directory. On a failure the run-time error exit with the system's error
// number at `location`, naming the file.
void WriteWholeFile(const std::string& path, std::string_view bytes, std::string_view location);
// The same for `pieces` written one after the other, without joining them first.
void WriteWholeFile(const std::string& path, std::span<const std::string_view> pieces,
                    std::string_view location);

// Removes the file at `path` when it is a regular file with no other name, as the run would write it (a
// page left by an earlier run); a symbolic link, a FIFO, a device, a directory or a file with a second
// name is left alone, and so is a missing file. A failure to remove it is the run-time error exit with the
// system's error number at `location`, naming the file.
void RemoveWholeFile(const std::string& path, std::string_view location);
