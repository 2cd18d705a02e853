#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

// A text that only grows, whose published part a signal handler may read at any moment: each append
// writes beyond the published end before the new end is published, and a growing buffer is published
// whole before the old one is freed. The handler interrupts the one thread and never runs beside it, so
// the pair it reads is always consistent.
class PublishedText {
 public:
  void Append(std::string_view bytes);
  std::string_view view() const { return {data_.load(), size_.load()}; }

 private:
  std::unique_ptr<char[]> buffer_;
  std::size_t capacity_ = 0;
  std::atomic<const char*> data_{""};
  std::atomic<std::size_t> size_{0};
};

// The page of the run, for the handled ending signals: `text` as it stands, followed by `closing`, is
// written to `path` when WritePageAtSignal is called. The text and the closing must outlive the
// registration; an empty path withdraws it.
void RegisterPageAtSignal(const std::string& path, const PublishedText* text, std::string_view closing);

// Async-signal-safe: writes the registered page as it stands (no symbolic link followed, regular files
// only), or nothing when none is registered; failures are ignored, as the run is ending. For the handlers
// of SIGTERM and SIGHUP, before they end the run.
void WritePageAtSignal();
