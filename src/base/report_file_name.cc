#include "base/report_file_name.h"

std::string PageFileName(std::string_view report_path) {
  constexpr std::string_view kListing = ".lst";
  const std::size_t slash = report_path.rfind('/');
  const std::string_view name = report_path.substr(slash == std::string_view::npos ? 0 : slash + 1);
  if (name.size() > kListing.size() && name.ends_with(kListing)) report_path.remove_suffix(kListing.size());
  return std::string(report_path) + ".html";
}
