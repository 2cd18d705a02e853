#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "console/display.h"
#include "console/field_input.h"
#include "console/key.h"
#include "console/key_source.h"
#include "console/line_input.h"
#include "console/screen.h"
#include "model/real.h"

// The text console the dialogue talks to: the screen model with its window, cursor and colours, the keys
// and the line input. Texts are given as UTF-8 and stand on the screen in code page 866. Every output shows
// itself on the display at once.
//
// A run ends from here in three ways: a refused answer when the keys come from a pipe or a file (run-time
// error 106, located at the field: a token that is no number of its kind, a string its field does not
// take, or a number its question does not take), input that ends before the dialogue is done (error 100),
// and the interrupt key, noticed at the next key read or screen write. Keys typed at a terminal get a second
// chance instead: the field is emptied, a message in light red stands on the last line until the next key,
// and the field is read again in place (a question that does not take a number asks again itself). At a
// terminal a form's fields can also be edited in place and revisited (EditField).
class Console {
 public:
  // The set-up: the whole screen as the window and the colours found on it (light grey on black, whatever
  // the terminal's theme), the cursor in the top-left corner.
  explicit Console(KeySource& keys, Display* display = nullptr, const Screen& found = Screen());
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  void SetWindow(int x1, int y1, int x2, int y2);
  void Clear();
  void SetTextColor(int color);
  void SetBackground(int color);
  void LowVideo();
  void GoTo(int x, int y);
  void Write(std::string_view utf8);
  void WriteLine(std::string_view utf8 = {});

  // One key, not echoed; a function or cursor key gives kFunctionKey.
  Key ReadKey();
  // At a terminal, an Enter that comes as the next key confirms the key just read (one typed after a
  // one-key answer out of habit) and is no key of its own.
  void TakeEnterAsConfirmation() { enter_confirms_ = TypedAtTerminal(); }
  // The reads of the line input, each with the name of its field for a run-time error. A question that
  // wants an integer of a range names the range in its refusal.
  std::int32_t ReadInteger(LineSkip skip, std::string_view field,
                           std::string_view refusal = "Ошибка ввода: нужно целое число");
  Real ReadReal(LineSkip skip, std::string_view field);
  std::string ReadString(LineSkip skip, std::size_t longest, std::string_view field);
  // A string read until `accepted` takes it. A refused answer is refused as a number field's is, with
  // `refusal` as the message, and erased from every cell it took; an empty one is no answer and is read
  // again in place without a message.
  std::string ReadString(LineSkip skip, std::size_t longest, std::string_view field,
                         bool (*accepted)(std::string_view), std::string_view refusal);
  // An answer read as a number of its kind that its question does not take (a count outside its range).
  // From a pipe or a file the run ends with error 106 at the field; at a terminal this returns, and the
  // question asks again.
  void RefuseAnswer(std::string_view field) const;

  // Whether someone types the keys at a terminal and can correct a mistake.
  bool TypedAtTerminal() const { return keys_.TypedAtTerminal(); }
  // One key, not echoed, the editing keys of key.h included.
  Key ReadEditingKey();
  // A form's field edited at its place in the current attribute (FieldInput) until a key leaves it
  // (MoveOf), whose move is returned; the cursor then stands in the field.
  FieldMove EditField(const FieldPlace& place, std::string& text);
  // The field as one that is not being edited shows it.
  void ShowField(const FieldPlace& place, const std::string& text);
  // A mistake someone at a terminal corrects: the message in light red on the last line until the next
  // key, with the bell.
  void ShowMistake(std::string_view utf8);
  // A request on the last line, in white, until the next key.
  void ShowRequest(std::string_view utf8);

  const Screen& screen() const { return screen_; }
  // How many of the screen's columns the display shows (all without one).
  int VisibleColumns() const { return display_ != nullptr ? display_->VisibleColumns() : kScreenWidth; }

 private:
  static constexpr int kMessageLine = kScreenHeight;

  std::optional<Key> NextKeyOrEnd();
  template <typename Number, typename Read>
  Number ReadNumber(std::string_view field, std::string_view refusal, Read read);
  void Refuse(std::string_view field, std::string_view message, const Screen& before);
  void ReadAgainInPlace(const Screen& before);
  void ShowMessage(std::string_view utf8, int color);
  void HideMessage();
  void CheckInterrupt() const;
  void Show();

  Screen screen_;
  KeySource& keys_;
  Display* display_;
  LineInput input_;
  bool enter_confirms_ = false;
  // The cells of the message line while a message covers them.
  std::optional<std::array<Cell, kScreenWidth>> under_message_;
};
