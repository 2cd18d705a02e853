#include "report/report_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "base/cp866.h"
#include "base/run_end.h"

namespace {

constexpr std::string_view kLocation = "report file";

std::string DirectoryOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

ReportFile::ReportFile(ReportEncoding encoding, std::string path)
    : encoding_(encoding), path_(std::move(path)) {}

ReportFile::~ReportFile() {
  if (directory_lock_ >= 0) ::close(directory_lock_);
}

// An advisory lock on the directory itself: nothing is added beside the report, and the lock goes with the
// run however it ends. Only another run's lock ends the run: where the system gives no lock (a directory
// that cannot be read, a file system without locks, as NFS may be), the run goes on without one rather
// than not at all.
void ReportFile::LockDirectory() {
  directory_lock_ = ::open(DirectoryOf(path_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (directory_lock_ < 0) return;
  int locked;
  do {
    locked = ::flock(directory_lock_, LOCK_EX | LOCK_NB);
  } while (locked != 0 && errno == EINTR);
  if (locked != 0 && errno == EWOULDBLOCK) {
    RaiseFileError(EWOULDBLOCK, kLocation, path_, "in use by another run of simplex in this directory");
  }
}

void ReportFile::CheckReport() {
  OutputFile(path_, OutputFile::Mode::kCreate, kLocation).Close();
}

void ReportFile::MakeEmpty() {
  OutputFile file(path_, OutputFile::Mode::kCreate, kLocation);
  file.Empty();
  created_ = file.identity();
  file.Close();
}

void ReportFile::AppendItem(std::string_view bytes) {
  OutputFile file(path_, OutputFile::Mode::kAppend, kLocation);
  if (file.identity() != created_) file.Fail(ESTALE, "not the file this run created: it was replaced");
  file.Write(encoding_ == ReportEncoding::kUtf8 ? std::string_view(Cp866LinesToUtf8(bytes)) : bytes);
  file.Close();
}
