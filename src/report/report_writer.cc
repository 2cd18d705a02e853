#include "report/report_writer.h"

#include <cstring>
#include <string>

#include "base/cp866.h"
#include "report/number_format.h"

namespace {

// The bytes of one item, built without allocating: texts hold at most 255 characters, and only a number
// too long for the room left takes the item to the heap.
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
  std::string_view view() const {
    return on_heap_ ? std::string_view(long_) : std::string_view(bytes_, length_);
  }

 private:
  static constexpr std::size_t kTextCapacity = 255;
  void Append(std::string_view bytes) {
    // A number of 405 bytes exceeds the 335 of bytes_ and goes to long_ at once; one of 334 bytes
    // still fits, and its two closing spaces cause the move.
    if (!on_heap_ && length_ + bytes.size() > sizeof bytes_) {
      long_.assign(bytes_, length_);
      on_heap_ = true;
    }
    if (on_heap_) {
      long_.append(bytes);
      return;
    }
    std::memcpy(bytes_ + length_, bytes.data(), bytes.size());
    length_ += bytes.size();
  }
  // Makes no check of the room left: it relies on being the first append of an item.
  void AppendText(std::string_view utf8) { length_ += ToCp866(utf8, bytes_ + length_, kTextCapacity); }

  char bytes_[kTextCapacity + 80];
  std::size_t length_ = 0;
  bool on_heap_ = false;
  std::string long_;
};

}  // namespace

void ReportWriter::CreateReport() {
  outcome_.Clear();
  holding_ = false;
  held_.clear();
  MakeEmpty();
}

void ReportWriter::WriteReport(const Real& value, std::string_view text, std::int16_t kind) {
  const ItemBytes bytes(value, text, kind);
  outcome_.Keep(bytes.view());
  if (holding_) {
    held_.append(bytes.view());
  } else {
    AppendItem(bytes.view());
  }
}

// The room of a node's text on a full table, taken once, so that holding allocates nothing while the
// passes of a node run.
constexpr std::size_t kHeldRoom = std::size_t{1} << 20;

void ReportWriter::Hold() {
  holding_ = true;
  held_.reserve(kHeldRoom);
}

void ReportWriter::Flush(bool go_on) {
  holding_ = go_on;
  if (held_.empty()) return;
  // Emptied however the append ends: the items of a failed append are not tried again.
  struct Emptied {
    std::string& held;
    ~Emptied() { held.clear(); }
  } emptied{held_};
  AppendItem(held_);
}

void ReportWriter::WriteAfterOutcome(std::string_view text, std::int16_t kind) {
  AppendItem(ItemBytes(NoValue(), text, kind).view());
}
