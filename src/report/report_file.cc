#include "report/report_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "base/cp866.h"
#include "base/report_at_signal.h"
#include "base/run_directory.h"
#include "base/run_end.h"

namespace {

constexpr std::string_view kLocation = "report file";
constexpr std::string_view kInUse = "in use by another run of simplex";
// The report's last line when a handled ending signal ends the run, as the page says it.
constexpr std::string_view kEndedBySignal = "Программа завершена сигналом.";

}  // namespace

ReportFile::ReportFile(ReportEncoding encoding, std::string path)
    : encoding_(encoding),
      path_(std::move(path)),
      at_signal_(encoding == ReportEncoding::kUtf8 ? std::string(kEndedBySignal) + "\n"
                                                   : ToCp866(kEndedBySignal) + "\r\n") {}

ReportFile::~ReportFile() {
  RegisterReportAtSignal("", {}, "", "");
  for (const int fd : locks_) ::close(fd);
}

void ReportFile::CheckReport() {
  OutputFile report(path_, OutputFile::Mode::kCreate, kLocation);
  if (!locks_.empty()) return report.Close();
  Lock(report.Release(), path_);
  for (const std::string& path : {path_, BesideReport(path_, ".lp"), PageFileName(path_)}) {
    if (!names_.Take(path)) RaiseFileError(EWOULDBLOCK, kLocation, path, kInUse);
  }
  for (const std::string& beside : {BesideReport(path_, ".lp"), PageFileName(path_)}) {
    // Only a regular file is opened for its lock, without waiting (a FIFO) or following a link.
    const int fd = OpenRunFile(beside.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    struct stat opened;
    if (fd >= 0 && (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode))) {
      ::close(fd);
    } else if (fd >= 0) {
      Lock(fd, beside);
    }
  }
}

// Advisory locks on the files themselves: nothing is added beside the report, and the locks go with the
// run however it ends. Only another run's lock ends the run: where the system gives no lock (a file system
// without locks, as NFS may be), the run goes on without one rather than not at all.
void ReportFile::Lock(int fd, const std::string& path) {
  locks_.push_back(fd);
  int locked;
  do {
    locked = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (locked != 0 && errno == EINTR);
  if (locked != 0 && errno == EWOULDBLOCK) {
    RaiseFileError(EWOULDBLOCK, kLocation, path, kInUse);
  }
}

void ReportFile::MakeEmpty() {
  OutputFile file(path_, OutputFile::Mode::kCreate, kLocation);
  file.Empty();
  created_ = file.identity();
  file.Close();
  RegisterReportAtSignal(path_, created_, at_signal_, encoding_ == ReportEncoding::kUtf8 ? "\n" : "\r\n");
}

void ReportFile::AppendItem(std::string_view bytes) {
  OutputFile file(path_, OutputFile::Mode::kAppend, kLocation);
  if (file.identity() != created_) file.Fail(ESTALE, "not the file this run created: it was replaced");
  file.Write(encoding_ == ReportEncoding::kUtf8 ? std::string_view(Cp866LinesToUtf8(bytes)) : bytes);
  file.Close();
}
