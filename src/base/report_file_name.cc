#include "base/report_file_name.h"

std::string BesideReport(std::string_view report_path, std::string_view extension) {
  const std::size_t slash = report_path.rfind('/');
  const std::size_t name = slash == std::string_view::npos ? 0 : slash + 1;
  const std::size_t dot = report_path.rfind('.');
  // A name that begins with its only dot (".hidden") has no extension.
  const std::string_view stem =
      dot != std::string_view::npos && dot > name ? report_path.substr(0, dot) : report_path;
  return std::string(stem) + std::string(extension);
}
