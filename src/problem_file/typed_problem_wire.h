#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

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

  // A count of values to come, as the writer has them: always within.
  bool Within(int /*count*/, int /*most*/) { return true; }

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

  // A count read is at most `most` (and not negative); otherwise the reader is failed.
  bool Within(int count, int most) {
    if (count < 0 || count > most) failed_ = true;
    return !failed_;
  }

  // Every value so far was read.
  bool Good() const { return !failed_; }
  // Every value was read and nothing is left over.
  bool Complete() const { return !failed_ && bytes_.empty(); }

 private:
  std::optional<std::string_view> Line();

  std::string_view bytes_;
  bool failed_ = false;
};

// The most variables of a file that cross: fixed variables take no column, so a file may have more than
// the method's 9, but never this many within the size a problem file may have.
inline constexpr int kMaxWireFileVariables = 1 << 20;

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
  for (int j = 1; j <= kMaxTypedCount; ++j) wire.Carry(problem.continuous[j]);
  for (int j = 1; j <= kMaxTypedCount; ++j) wire.Carry(problem.variable_name[j]);
  for (int i = 1; i <= kMaxTypedCount; ++i) wire.Carry(problem.row_name[i]);
  wire.Carry(problem.objective_name);
  wire.Carry(problem.zero_one_by_default);
  int file_variables = static_cast<int>(problem.file_variables.size());
  wire.Carry(file_variables);
  if (!wire.Within(file_variables, kMaxWireFileVariables)) return;
  if constexpr (!std::is_const_v<Problem>)
    problem.file_variables.resize(static_cast<std::size_t>(file_variables));
  for (auto& variable : problem.file_variables) {
    wire.Carry(variable.name);
    wire.Carry(variable.shift);
    wire.Carry(variable.column);
    wire.Carry(variable.negative);
    int fixed = static_cast<int>(variable.fixed_coefficients.size());
    wire.Carry(fixed);
    if (!wire.Within(fixed, kMaxTypedCount + 1)) return;
    if constexpr (!std::is_const_v<Problem>)
      variable.fixed_coefficients.resize(static_cast<std::size_t>(fixed));
    for (auto& coefficient : variable.fixed_coefficients) wire.Carry(coefficient);
    wire.Carry(variable.objective_coefficient);
  }
  wire.Carry(problem.objective_constant);
  wire.Carry(problem.read_as);
  wire.Carry(problem.own_data_left_out);
}

// The typed problem that the reader holds, or nothing when it is not a whole one within the sizes.
std::optional<TypedProblem> TakeTypedProblem(WireReader& wire);
