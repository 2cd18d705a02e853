/*
 * Turns values into text and reads them back strictly. The writer only appends, and the reader
 * takes values off the front of its view, so both sides must carry the same values in the same
 * order. A failure stays set, which lets a caller carry a whole problem and ask once at the end
 * whether it was good.
 */
#include "problem_file/typed_problem_wire.h"

#include <charconv>

void WireWriter::Carry(const std::int64_t& value) {
  bytes_ += std::to_string(value);
  bytes_ += '\n';
}

void WireWriter::Carry(const Real& number) {
  bytes_ += number.exact().get_str();
  bytes_ += '\n';
}

void WireWriter::Carry(const std::string& text) {
  bytes_ += std::to_string(text.size());
  bytes_ += ':';
  bytes_ += text;
}

std::optional<std::string_view> WireReader::Line() {
  const std::size_t end = bytes_.find('\n');
  if (failed_ || end == std::string_view::npos) {
    failed_ = true;
    return std::nullopt;
  }
  // The line end is required: a number cut short in the pipe, "12" left of "123\n", fails instead
  // of passing as a smaller number.
  const std::string_view line = bytes_.substr(0, end);
  bytes_.remove_prefix(end + 1);
  return line;
}

void WireReader::Carry(std::int64_t& value) {
  const std::optional<std::string_view> line = Line();
  if (!line) return;
  const auto [end, error] = std::from_chars(line->data(), line->data() + line->size(), value);
  // from_chars stops at the first character it cannot use, so "12x" gives 12 without an error;
  // only the end check refuses it.
  if (error != std::errc() || end != line->data() + line->size()) failed_ = true;
}

void WireReader::Carry(int& value) {
  std::int64_t wide = 0;
  Carry(wide);
  // After a failed read wide is still 0 or holds a partial number, so passing this range is not
  // enough and the store also asks failed_.
  if (wide < INT32_MIN || wide > INT32_MAX) failed_ = true;
  if (!failed_) value = static_cast<int>(wide);
}

void WireReader::Carry(bool& value) {
  std::int64_t wide = 0;
  Carry(wide);
  if (wide != 0 && wide != 1) failed_ = true;
  if (!failed_) value = wide == 1;
}

void WireReader::Carry(RelationSign& sign) {
  std::int64_t wide = 0;
  Carry(wide);
  if (wide < 0 || wide > static_cast<std::int64_t>(RelationSign::kEqual)) failed_ = true;
  if (!failed_) sign = static_cast<RelationSign>(wide);
}

void WireReader::Carry(Real& number) {
  const std::optional<std::string_view> line = Line();
  if (!line) return;
  mpq_class value;
  // GMP takes any base-10 fraction; only its own canonical form, as the writer gives it, is taken back.
  if (line->empty() || value.set_str(std::string(*line), 10) != 0 || value.get_str() != *line) {
    failed_ = true;
    return;
  }
  number = Real(std::move(value));
}

void WireReader::Carry(std::string& text) {
  const std::size_t colon = bytes_.find(':');
  std::size_t length = 0;
  const auto [end, error] = colon == std::string_view::npos
                                ? std::from_chars_result{nullptr, std::errc::invalid_argument}
                                : std::from_chars(bytes_.data(), bytes_.data() + colon, length);
  // The error test comes before the arithmetic on colon, which is npos when there is none. The
  // length is compared with the bytes left, since adding a huge length to colon could wrap around.
  // In "3:abc", colon is 1 and 5 - 1 - 1 = 3 bytes remain.
  if (failed_ || error != std::errc() || end != bytes_.data() + colon || bytes_.size() - colon - 1 < length) {
    failed_ = true;
    return;
  }
  text.assign(bytes_.substr(colon + 1, length));
  bytes_.remove_prefix(colon + 1 + length);
}

std::optional<TypedProblem> TakeTypedProblem(WireReader& wire) {
  TypedProblem problem;
  CarryTypedProblem(wire, problem);
  const auto within = [](int count) { return count >= 0 && count <= kMaxTypedCount; };
  // Leftover bytes are not refused here; a caller that expects none must also ask Complete().
  if (!wire.Good() || !within(problem.rows) || !within(problem.variables)) return std::nullopt;
  return problem;
}
