#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "model/real.h"
#include "model/typed_problem.h"

// The typed problem as bytes and back, as it crosses the pipe from the child that read a problem file to
// the program. Every field of the typed problem is carried by CarryTypedProblem alone, which both
// directions run, so that a field added to the typed problem is added to the wire in that one place.
// The bytes are plain text: each value is its decimal text (a number exactly, as "-3/7") followed by a
// line end; a text is its length, a colon and its bytes.

class WireWriter {
 public:
  void Carry(const std::int64_t& value);
  void Carry(const int& value) { Carry(static_cast<std::int64_t>(value)); }
  void Carry(const bool& value) { Carry(static_cast<std::int64_t>(value ? 1 : 0)); }
  void Carry(const RelationSign& sign) { Carry(static_cast<std::int64_t>(sign)); }
  void Carry(const Real& number);
  void Carry(const std::string& text);

  const std::string& bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

// Reads what WireWriter wrote. A value that is not there, or not of its kind, makes the reader failed;
// the values carried after that are left as they are.
class WireReader {
 public:
  explicit WireReader(std::string_view bytes) : bytes_(bytes) {}

  void Carry(std::int64_t& value);
  void Carry(int& value);
  void Carry(bool& value);
  void Carry(RelationSign& sign);
  void Carry(Real& number);
  void Carry(std::string& text);

  // Every value so far was read.
  bool Good() const { return !failed_; }
  // Every value was read and nothing is left over.
  bool Complete() const { return !failed_ && bytes_.empty(); }

 private:
  std::optional<std::string_view> Line();

  std::string_view bytes_;
  bool failed_ = false;
};

// Both directions of the typed problem: `Problem` is `const TypedProblem` for a WireWriter and
// `TypedProblem` for a WireReader.
template <typename Wire, typename Problem>
void CarryTypedProblem(Wire& wire, Problem& problem) {
  wire.Carry(problem.rows);
  wire.Carry(problem.variables);
  wire.Carry(problem.maximum);
  wire.Carry(problem.integer);
  for (int i = 1; i <= kMaxTypedCount; ++i) {
    auto& row = problem.row[i];
    for (int j = 1; j <= kMaxTypedCount; ++j) wire.Carry(row.coefficients[j]);
    wire.Carry(row.sign);
    wire.Carry(row.free_term);
  }
  for (int j = 1; j <= kMaxTypedCount; ++j) wire.Carry(problem.objective[j]);
}

// The typed problem that the reader holds, or nothing when it is not a whole one within the sizes.
std::optional<TypedProblem> TakeTypedProblem(WireReader& wire);
