#include "report/report_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "base/cp866.h"
#include "base/run_end.h"
#include "report/number_format.h"

namespace {

constexpr std::string_view kLocation = "report file";

ReportCapture* active_capture = nullptr;

[[noreturn]] void RaiseFileError() {
  RaiseRuntimeError(errno, kLocation);
}

int OpenChecked(int flags) {
  int fd;
  do {
    fd = ::open(kReportFileName, flags | O_CLOEXEC, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) RaiseFileError();
  return fd;
}

void CloseChecked(int fd) {
  if (::close(fd) != 0 && errno != EINTR) RaiseFileError();
}

void WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      if (written == 0) errno = EIO;
      const int error = errno;
      ::close(fd);
      errno = error;
      RaiseFileError();
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

// The bytes of one item, built without allocating: texts hold at most 255 characters.
class ItemBytes {
 public:
  ItemBytes(const Real& value, std::string_view text, std::int16_t kind) {
    switch (kind) {
      case kLineEnd:
        Append("\r\n");
        break;
      case kNumber:
        Append((text == " " ? FormatWhole(value) : FormatFixed(value)).view());
        Append("  ");
        break;
      case kText:
        AppendText(text);
        break;
      case kTextLine:
        AppendText(text);
        Append("\r\n");
        break;
      default:
        break;
    }
  }
  std::string_view view() const { return std::string_view(bytes_, length_); }

 private:
  static constexpr std::size_t kTextCapacity = 255;
  void Append(std::string_view bytes) {
    std::memcpy(bytes_ + length_, bytes.data(), bytes.size());
    length_ += bytes.size();
  }
  void AppendText(std::string_view utf8) { length_ += ToCp866(utf8, bytes_ + length_, kTextCapacity); }

  char bytes_[kTextCapacity + 80];
  std::size_t length_ = 0;
};

}  // namespace

ReportCapture::ReportCapture() : previous_(active_capture) {
  bytes_.reserve(1 << 20);
  active_capture = this;
}

ReportCapture::~ReportCapture() {
  active_capture = previous_;
}

void CreateReport() {
  if (active_capture != nullptr) {
    active_capture->bytes_.clear();
    return;
  }
  CloseChecked(OpenChecked(O_WRONLY | O_CREAT | O_TRUNC));
}

void WriteReport(const Real& value, std::string_view text, std::int16_t kind) {
  const ItemBytes bytes(value, text, kind);
  if (active_capture != nullptr) {
    active_capture->bytes_.append(bytes.view());
    return;
  }
  const int fd = OpenChecked(O_WRONLY | O_APPEND);
  WriteAll(fd, bytes.view());
  CloseChecked(fd);
}
