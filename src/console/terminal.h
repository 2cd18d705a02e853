#pragma once

#include <csignal>
#include <optional>
#include <string_view>

#include "console/display.h"
#include "console/key_decoder.h"
#include "console/key_source.h"
#include "console/render.h"
#include "console/screen.h"

// The real terminal, and the only place that touches termios and the terminal's file descriptors. Keys
// come from standard input: raw and unechoed while the run lasts when it is a terminal, read as they come
// when it is a pipe or a file. The screen is drawn on standard output when that is a terminal.
//
// The terminal is left as it was found on every way the run ends: by Restore (called by the entry point,
// and by the destructor as a guard), and by every signal whose default action ends the process (SIGTERM,
// SIGHUP, SIGPIPE, SIGUSR1, SIGABRT of a failed check, ...), which restores it and then ends the run as the
// signal would have. SIGTSTP restores it too and stops; SIGCONT takes it again and redraws the whole
// screen from the screen model, as a resize (SIGWINCH) does, with a note on the last line while the
// terminal is smaller than 80 x 25. SIGINT, the interrupt key, is only noted: the run ends at the next key
// read or screen write, or between two passes of the method. SIGXFSZ is ignored, so that a file beyond
// the size limit fails its write instead. A signal the caller left ignored stays ignored. The last screen
// stays visible; attributes are reset and the cursor is shown below the last written line.
//
// The handlers are taken once per process, by its first terminal, and stay: the runs of a call's files
// each hold a terminal in turn. While none holds one (before, between and after the runs), an ending
// signal and the interrupt key take the action they had before the program's at once, and SIGXFSZ is not
// ignored.
class Terminal : public KeySource, public Display {
 public:
  Terminal();
  ~Terminal() override;
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  std::optional<Key> NextKey() override;
  bool TypedAtTerminal() const override { return keyboard_is_terminal_; }
  void Show(const Screen& screen) override;
  int VisibleColumns() const override;
  void Bell() override;

  void Restore();
  // Whether standard output is a terminal that shows the screen.
  bool DrawsScreen() const { return screen_is_terminal_; }
  // Plain text on standard output, after Restore: the answer when there is no screen. Gives the system's
  // error number when it could not be written whole (a full disk, a closed pipe), or 0.
  int Write(std::string_view text);
  // A line of a run-time error, after Restore: below the screen, or on standard error when standard output
  // is not a terminal.
  void WriteErrorLine(std::string_view text);

 private:
  bool ReadMore(bool wait_briefly, const sigset_t& open);
  void RedrawIfWanted();

  bool keyboard_is_terminal_;
  bool screen_is_terminal_;
  bool restored_ = false;
  bool input_ended_ = false;
  KeyDecoder decoder_;
  std::optional<Screen> shown_;
  TerminalSize size_;
};
