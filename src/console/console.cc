/*
 * Keeps the screen model, the display and the keys in step. Output changes the model first and
 * then hands the whole of it to the display, if there is one. Keys are taken from the source in
 * NextKeyOrEnd alone, which also notices interrupts and takes down a message. Reads that can
 * refuse an answer copy the screen beforehand, so that a refused answer can be undone and asked
 * for again.
 */
#include "console/console.h"

#include <utility>

#include "base/cp866.h"
#include "base/interrupt.h"
#include "base/run_end.h"

namespace {

// Light red: the colour of a message about a mistake.
constexpr int kMessageColor = 12;
// White: the colour of a request.
constexpr int kRequestColor = 15;

}  // namespace

// The line input reads through this object, so its callback holds `this`; a copied console would
// go on reading through the first one, hence the deleted copies. The callback passes the end of
// input on as no key instead of raising an error.
Console::Console(KeySource& keys, Display* display, const Screen& found)
    : screen_(found), keys_(keys), display_(display), input_(screen_, [this] {
        const std::optional<Key> key = NextKeyOrEnd();
        return key ? std::optional<Key>(WithoutEditing(*key)) : std::nullopt;
      }) {}

void Console::SetWindow(int x1, int y1, int x2, int y2) {
  screen_.SetWindow(x1, y1, x2, y2);
  Show();
}

void Console::Clear() {
  CheckInterrupt();
  screen_.Clear();
  Show();
}

void Console::SetTextColor(int color) {
  screen_.SetTextColor(color);
}

void Console::SetBackground(int color) {
  screen_.SetBackground(color);
}

void Console::LowVideo() {
  screen_.LowVideo();
}

void Console::GoTo(int x, int y) {
  screen_.GoTo(x, y);
  Show();
}

void Console::Write(std::string_view utf8) {
  CheckInterrupt();
  screen_.Write(ToCp866(utf8));
  Show();
}

void Console::WriteLine(std::string_view utf8) {
  // Checked before the model changes, so an interrupt leaves no half-written line.
  CheckInterrupt();
  screen_.Write(ToCp866(utf8));
  screen_.Write("\n");
  Show();
}

Key Console::ReadKey() {
  return WithoutEditing(ReadEditingKey());
}

Key Console::ReadEditingKey() {
  const std::optional<Key> key = NextKeyOrEnd();
  // This must not return: the next line takes the key out of the optional.
  if (!key) RaiseRuntimeError(kInputEndedError);
  return *key;
}

FieldMove Console::EditField(const FieldPlace& place, std::string& text) {
  FieldInput input(screen_, place, text);
  for (;;) {
    // Draws into the screen model only; the display gets it when the key read below shows the
    // screen.
    input.Show();
    const Key key = ReadEditingKey();
    // Moves are looked for before editing, so a key that leaves the field does not change its
    // text.
    if (const std::optional<FieldMove> move = MoveOf(key, text.empty())) return *move;
    input.Edit(key);
  }
}

void Console::ShowField(const FieldPlace& place, const std::string& text) {
  CheckInterrupt();
  FieldInput::ShowLeft(screen_, place, text);
  Show();
}

void Console::ShowMistake(std::string_view utf8) {
  ShowMessage(utf8, kMessageColor);
  if (display_ != nullptr) display_->Bell();
}

void Console::ShowRequest(std::string_view utf8) {
  ShowMessage(utf8, kRequestColor);
}

std::int32_t Console::ReadInteger(LineSkip skip, std::string_view field, std::string_view refusal) {
  return ReadNumber<std::int32_t>(field, refusal, [&] { return input_.ReadInteger(skip); });
}

Real Console::ReadReal(LineSkip skip, std::string_view field) {
  return ReadNumber<Real>(field, "Ошибка ввода: нужно число", [&] { return input_.ReadReal(skip); });
}

std::string Console::ReadString(LineSkip skip, std::size_t longest, std::string_view field) {
  return AtStep(field, [&] { return input_.ReadString(skip, longest); });
}

// An empty answer (a line end that a read without line skip left, or Enter alone) is no answer, as an
// empty line is none at a number field.
std::string Console::ReadString(LineSkip skip, std::size_t longest, std::string_view field,
                                bool (*accepted)(std::string_view), std::string_view refusal) {
  const Screen before = screen_;
  for (;;) {
    std::string text = ReadString(skip, longest, field);
    // Asked before the test for emptiness, so a field whose check takes an empty string gets it as
    // its answer.
    if (accepted(text)) return text;
    if (text.empty()) {
      // Goes round Refuse, so an empty answer from a pipe does not end the run.
      ReadAgainInPlace(before);
    } else {
      Refuse(field, refusal, before);
    }
  }
}

void Console::RefuseAnswer(std::string_view field) const {
  if (!keys_.TypedAtTerminal()) RaiseRuntimeError(kBadNumberError, field);
}

template <typename Number, typename Read>
Number Console::ReadNumber(std::string_view field, std::string_view refusal, Read read) {
  // Copied once, before the loop, so each new try starts from the same screen.
  const Screen before = screen_;
  for (;;) {
    const std::optional<Number> value = AtStep(field, read);
    if (value) return *value;
    Refuse(field, refusal, before);
  }
}

// A script must fail at once rather than shift every later answer by one field; someone at a terminal
// corrects the mistake.
void Console::Refuse(std::string_view field, std::string_view message, const Screen& before) {
  // The order matters: with piped keys this ends the run before anything is redrawn, and the
  // message comes last because restoring the screen would wipe it.
  RefuseAnswer(field);
  ReadAgainInPlace(before);
  ShowMistake(message);
}

// The screen goes back to what it showed before the read (the refused answer's echo and line ends
// gone, the cursor at the field) and the rest of the typed line is dropped.
void Console::ReadAgainInPlace(const Screen& before) {
  input_.DropLine();
  screen_ = before;
  Show();
}

void Console::ShowMessage(std::string_view utf8, int color) {
  // Saved only when no message is up; otherwise a second message would save the first one's cells
  // as the ones to bring back.
  if (!under_message_) {
    under_message_.emplace();
    for (int column = 1; column <= kScreenWidth; ++column)
      (*under_message_)[column - 1] = screen_.At(column, kMessageLine);
  }
  // Keeps the background bits and replaces the text colour: attribute 0x17 with colour 12 gives
  // 0x1C.
  const unsigned char attribute = static_cast<unsigned char>((screen_.attribute() & 0x70) | color);
  const std::string text = ToCp866(utf8);
  // Runs over the full width, so blanks cover the rest of a longer earlier message, and text
  // beyond the last column is cut off.
  for (int column = 1; column <= kScreenWidth; ++column) {
    const std::size_t at = static_cast<std::size_t>(column - 1);
    const char character = at < text.size() ? text[at] : ' ';
    screen_.Put(column, kMessageLine, Cell{static_cast<unsigned char>(character), attribute});
  }
  Show();
}

void Console::HideMessage() {
  if (!under_message_) return;
  for (int column = 1; column <= kScreenWidth; ++column)
    screen_.Put(column, kMessageLine, (*under_message_)[column - 1]);
  under_message_.reset();
}

std::optional<Key> Console::NextKeyOrEnd() {
  CheckInterrupt();
  Show();
  std::optional<Key> key = keys_.NextKey();
  // The flag is cleared whatever key comes, so only the very next key can be a confirming Enter; a
  // second Enter counts as a key.
  if (std::exchange(enter_confirms_, false) && key == kEnterKey) key = keys_.NextKey();
  // Checked again because an interrupt may have been noted while the read was waiting.
  CheckInterrupt();
  if (key == kInterruptKey) throw RunEnd::Interrupt();
  // At the end of input the message stays up.
  if (key) HideMessage();
  return key;
}

void Console::CheckInterrupt() const {
  if (InterruptNoted()) throw RunEnd::Interrupt();
}

void Console::Show() {
  if (display_ != nullptr) display_->Show(screen_);
}
