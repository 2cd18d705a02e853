#include "console/console.h"

#include "base/cp866.h"
#include "base/run_end.h"
#include "console/interrupt.h"

Console::Console(KeySource& keys, Display* display, const Screen& found)
    : screen_(found), keys_(keys), display_(display), input_(screen_, [this] { return ReadKey(); }) {}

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
  CheckInterrupt();
  screen_.Write(ToCp866(utf8));
  screen_.Write("\n");
  Show();
}

Key Console::ReadKey() {
  CheckInterrupt();
  Show();
  const std::optional<Key> key = keys_.NextKey();
  CheckInterrupt();
  if (!key) RaiseRuntimeError(kInputEndedError);
  if (*key == kInterruptKey) throw RunEnd::Interrupt();
  return *key;
}

std::int32_t Console::ReadInteger(LineSkip skip, std::string_view field) {
  const std::optional<std::int32_t> value = AtStep(field, [&] { return input_.ReadInteger(skip); });
  if (!value) RaiseRuntimeError(kBadNumberError, field);
  return *value;
}

Real Console::ReadReal(LineSkip skip, std::string_view field) {
  const std::optional<Real> value = AtStep(field, [&] { return input_.ReadReal(skip); });
  if (!value) RaiseRuntimeError(kBadNumberError, field);
  return *value;
}

std::string Console::ReadString(LineSkip skip, std::size_t longest, std::string_view field) {
  return AtStep(field, [&] { return input_.ReadString(skip, longest); });
}

void Console::CheckInterrupt() const {
  if (InterruptNoted()) throw RunEnd::Interrupt();
}

void Console::Show() {
  if (display_ != nullptr) display_->Show(screen_);
}
