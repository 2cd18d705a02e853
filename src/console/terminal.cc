#include "console/terminal.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <string>

#include "base/interrupt.h"
#include "base/page_at_signal.h"
#include "base/report_at_signal.h"

namespace {

constexpr int kKeyboard = STDIN_FILENO;
constexpr int kScreen = STDOUT_FILENO;
// A terminal sends the bytes of one key together: an Esc with nothing after it for this long is a lone Esc.
constexpr int kKeyBytesWaitMs = 50;

// What the signal handlers need to leave the terminal as it was found and to take it again; only
// async-signal-safe work is done with it there.
termios saved_modes;
termios program_modes;
volatile std::sig_atomic_t program_modes_wanted = 0;  // the keyboard is a terminal the run has in its modes
volatile std::sig_atomic_t modes_changed = 0;         // the terminal is in the program's modes now
volatile std::sig_atomic_t screen_drawn = 0;
volatile std::sig_atomic_t final_line = 1;          // where the cursor goes at the end
volatile std::sig_atomic_t final_line_scrolls = 0;  // the line below the last lies beyond the terminal
volatile std::sig_atomic_t notice_shown = 0;        // a small terminal's notice, cleared with the screen
volatile std::sig_atomic_t redraw_wanted = 0;       // after a resize or a stop: size and screen anew

// The actions the signals had before the program's own, found once, when the first terminal of the process
// takes its handlers; they stay for the process, since a call solves several files one after the other.
// While no run holds the terminal (before and between the runs, after the last one) an ending signal and
// the interrupt key take their earlier action (as a rule the default one) at once, as without the handlers.
struct sigaction previous_actions[NSIG];
bool handlers_installed = false;
volatile std::sig_atomic_t terminal_given_back = 1;

// The system's error number when the bytes could not be written whole, or 0.
int WriteAll(int fd, const char* bytes, std::size_t length) {
  while (length > 0) {
    const ssize_t written = ::write(fd, bytes, length);
    if (written < 0 && errno == EINTR) continue;
    if (written < 0 && errno == EAGAIN) {
      pollfd out{fd, POLLOUT, 0};
      ::poll(&out, 1, -1);
      continue;
    }
    if (written <= 0) return written == 0 ? EIO : errno;  // nothing more can be shown there
    bytes += written;
    length -= static_cast<std::size_t>(written);
  }
  return 0;
}

char* AppendDecimal(char* out, int number) {
  char digits[12];
  int count = 0;
  do {
    digits[count++] = static_cast<char>('0' + number % 10);
    number /= 10;
  } while (number > 0);
  while (count > 0) *out++ = digits[--count];
  return out;
}

char* AppendText(char* out, const char* text) {
  while (*text != '\0') *out++ = *text++;
  return out;
}

// Attributes reset, the cursor shown below the last written line, the terminal's modes back. Safe in a
// signal handler.
void LeaveTerminal() {
  if (screen_drawn != 0) {
    char bytes[48];
    char* end = AppendText(bytes, "\x1b[0m\x1b[");
    end = AppendDecimal(end, final_line);
    end = AppendText(end, ";1H\x1b[?25h");
    // Below the screen's last line the notice and the last line's hint or message are the program's, not
    // the shell's: they go with it.
    if (notice_shown != 0) end = AppendText(end, "\x1b[J");
    if (final_line_scrolls != 0) end = AppendText(end, "\r\n");
    WriteAll(kScreen, bytes, static_cast<std::size_t>(end - bytes));
    screen_drawn = 0;
  }
  if (modes_changed != 0) {
    ::tcsetattr(kKeyboard, TCSAFLUSH, &saved_modes);
    modes_changed = 0;
  }
}

// The program's modes again, after a stop. Safe in a signal handler.
void RetakeTerminal() {
  if (program_modes_wanted != 0 && ::tcsetattr(kKeyboard, TCSANOW, &program_modes) == 0) modes_changed = 1;
}

void SetAction(int signal_number, void (*handler)(int), int flags) {
  struct sigaction action {};
  action.sa_handler = handler;
  action.sa_flags = flags;
  sigemptyset(&action.sa_mask);
  ::sigaction(signal_number, &action, nullptr);
}

// A fault of the program itself (a failed check's abort, a bad access, a bad instruction) leaves no
// state worth writing out; any other ending signal writes the page as it stands, as the run's end would.
bool IsFault(int signal_number) {
  for (const int fault : {SIGILL, SIGTRAP, SIGABRT, SIGBUS, SIGFPE, SIGSEGV, SIGSYS}) {
    if (signal_number == fault) return true;
  }
  return false;
}

void EndBySignal(int signal_number) {
  LeaveTerminal();
  // Once the terminal is given back the run has written its page itself.
  if (!IsFault(signal_number) && terminal_given_back == 0) {
    WriteReportAtSignal();
    WritePageAtSignal();
  }
  ::sigaction(signal_number, &previous_actions[signal_number], nullptr);
  ::raise(signal_number);  // delivered with that action once this handler returns
}

// Stopped as the default action stops, with the terminal left as it was found meanwhile. Once going on,
// the terminal is taken again (SIGCONT does so too): also when the kernel drops the stop, as it does for a
// process group that no shell controls.
void SuspendBySignal(int signal_number) {
  const int saved_errno = errno;
  LeaveTerminal();
  SetAction(signal_number, SIG_DFL, 0);
  ::raise(signal_number);
  sigset_t pending;
  sigemptyset(&pending);
  sigaddset(&pending, signal_number);
  ::sigprocmask(SIG_UNBLOCK, &pending, nullptr);  // the stop comes here, until SIGCONT
  SetAction(signal_number, SuspendBySignal, SA_RESTART);
  RetakeTerminal();
  redraw_wanted = 1;
  errno = saved_errno;
}

void ResumeBySignal(int) {
  const int saved_errno = errno;
  RetakeTerminal();
  redraw_wanted = 1;  // the shell has written on the screen meanwhile, and its size may have changed
  errno = saved_errno;
}

// Outside a run the interrupt key ends the process as it would have without the program's handler.
void InterruptBySignal(int signal_number) {
  if (terminal_given_back != 0) {
    EndBySignal(signal_number);
    return;
  }
  NoteInterrupt();
}

void ResizeBySignal(int) {
  redraw_wanted = 1;
}

// Gives a signal the program's handler, unless the caller left it ignored (nohup, trap '' INT): then it
// stays ignored. One call sets the action and reads the one it replaces; an ignored signal gets its action
// back at once, while every signal is held (see InstallSignals), so that none reaches the handler meanwhile.
void Install(int signal_number, void (*handler)(int), int flags) {
  struct sigaction action {};
  action.sa_handler = handler;
  action.sa_flags = flags;
  sigemptyset(&action.sa_mask);
  struct sigaction found;
  if (::sigaction(signal_number, &action, &found) != 0) return;
  if ((found.sa_flags & SA_SIGINFO) == 0 && found.sa_handler == SIG_IGN) {
    ::sigaction(signal_number, &found, nullptr);  // also drops the held signal, as an ignored one is dropped
    return;
  }
  previous_actions[signal_number] = found;
}

// Every signal whose default action ends the process, except the interrupt key's SIGINT and SIGXFSZ
// (both below), restores the terminal first and then ends it as it would have.
void InstallEndingSignals() {
  constexpr int kEnding[] = {SIGHUP,  SIGQUIT,   SIGILL,  SIGTRAP, SIGABRT, SIGBUS,  SIGFPE,
                             SIGUSR1, SIGSEGV,   SIGUSR2, SIGPIPE, SIGALRM, SIGTERM, SIGSTKFLT,
                             SIGXCPU, SIGVTALRM, SIGPROF, SIGIO,   SIGPWR,  SIGSYS};
  for (const int signal_number : kEnding) Install(signal_number, EndBySignal, 0);
  for (int signal_number = SIGRTMIN; signal_number <= SIGRTMAX; ++signal_number) {
    Install(signal_number, EndBySignal, 0);
  }
}

// Once per process. Every signal is held while the actions change, and let through with the mask the
// program had.
void InstallSignals() {
  if (handlers_installed) return;
  handlers_installed = true;
  sigset_t all;
  sigset_t open;
  sigfillset(&all);
  ::sigprocmask(SIG_BLOCK, &all, &open);
  InstallEndingSignals();
  Install(SIGINT, InterruptBySignal, 0);  // no SA_RESTART: a waiting read returns
  Install(SIGWINCH, ResizeBySignal, SA_RESTART);
  Install(SIGTSTP, SuspendBySignal, SA_RESTART);
  Install(SIGCONT, ResumeBySignal, SA_RESTART);
  ::sigprocmask(SIG_SETMASK, &open, nullptr);
}

// A file beyond the size limit (ulimit -f) fails its write with EFBIG while a run holds the terminal, which
// ends the run by the run-time error exit, instead of killing it.
void IgnoreFileSizeSignal() {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  struct sigaction found;
  if (::sigaction(SIGXFSZ, &ignore, &found) == 0) previous_actions[SIGXFSZ] = found;
}

void EnterRawMode() {
  if (::tcgetattr(kKeyboard, &saved_modes) != 0) return;
  termios raw = saved_modes;
  raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ECHONL | IEXTEN);  // ISIG stays: Ctrl-C is SIGINT
  raw.c_iflag &= ~static_cast<tcflag_t>(ICRNL | INLCR | IGNCR | IXON | ISTRIP);
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  raw.c_cc[VSUSP] = _POSIX_VDISABLE;  // Ctrl-Z is no key of the dialogue and stops nothing
  program_modes = raw;
  // Keys typed while the program starts are kept for the first reads.
  if (::tcsetattr(kKeyboard, TCSANOW, &raw) != 0) return;
  modes_changed = 1;
  program_modes_wanted = 1;
}

// The signals whose handlers leave a note that the wait for a key looks at (the interrupt key, a resize, a
// stop and its end) are held back while the notes are looked at, and let through only inside the wait
// itself: one that came in between would otherwise be seen only after the next key.
class HeldSignals {
 public:
  HeldSignals() {
    sigset_t noting;
    sigemptyset(&noting);
    for (const int signal_number : {SIGINT, SIGWINCH, SIGTSTP, SIGCONT}) sigaddset(&noting, signal_number);
    ::sigprocmask(SIG_BLOCK, &noting, &open_);
  }
  ~HeldSignals() { ::sigprocmask(SIG_SETMASK, &open_, nullptr); }
  HeldSignals(const HeldSignals&) = delete;
  HeldSignals& operator=(const HeldSignals&) = delete;

  // The mask the program had: the one to wait with.
  const sigset_t& open() const { return open_; }

 private:
  sigset_t open_;
};

TerminalSize QuerySize() {
  winsize size{};
  if (::ioctl(kScreen, TIOCGWINSZ, &size) != 0 || size.ws_col == 0 || size.ws_row == 0) return {};
  return TerminalSize{size.ws_col, size.ws_row};
}

}  // namespace

Terminal::Terminal()
    : keyboard_is_terminal_(::isatty(kKeyboard) == 1), screen_is_terminal_(::isatty(kScreen) == 1) {
  InstallSignals();
  IgnoreFileSizeSignal();
  terminal_given_back = 0;
  if (keyboard_is_terminal_) EnterRawMode();
  if (screen_is_terminal_) size_ = QuerySize();
}

Terminal::~Terminal() {
  Restore();
}

void Terminal::Restore() {
  if (restored_) return;
  restored_ = true;
  program_modes_wanted = 0;
  LeaveTerminal();
  terminal_given_back = 1;
  ::sigaction(SIGXFSZ, &previous_actions[SIGXFSZ], nullptr);
}

int Terminal::Write(std::string_view text) {
  return WriteAll(kScreen, text.data(), text.size());
}

void Terminal::WriteErrorLine(std::string_view text) {
  const std::string line = std::string(text) + "\n";
  WriteAll(screen_is_terminal_ ? kScreen : STDERR_FILENO, line.data(), line.size());
}

void Terminal::Show(const Screen& screen) {
  if (!screen_is_terminal_ || restored_) return;
  if (redraw_wanted != 0) {
    redraw_wanted = 0;
    size_ = QuerySize();
    shown_.reset();
  }
  const std::string bytes = RenderScreen(shown_ ? &*shown_ : nullptr, screen, size_);
  WriteAll(kScreen, bytes.data(), bytes.size());
  shown_ = screen;
  const int below = screen.LastWrittenLine() + 1;
  notice_shown = NoticeLine(size_) != 0 ? 1 : 0;
  if (notice_shown != 0) {
    // The last written line may be the screen's last, which the terminal's last shows: the cursor goes
    // below the lines above it.
    final_line = TerminalLineOf(screen, size_, std::min(below, kScreenHeight - 1));
    final_line_scrolls = 0;
  } else {
    final_line = below <= size_.lines ? below : size_.lines;
    final_line_scrolls = below > size_.lines ? 1 : 0;
  }
  screen_drawn = 1;
}

int Terminal::VisibleColumns() const {
  return screen_is_terminal_ ? std::max(1, std::min(size_.columns, kScreenWidth)) : kScreenWidth;
}

// A resize or a resumption that comes while a key is awaited redraws the whole screen at once (Show does
// it for one that comes between two outputs).
void Terminal::RedrawIfWanted() {
  if (redraw_wanted == 0 || !shown_) return;
  const Screen screen = *shown_;
  Show(screen);
}

void Terminal::Bell() {
  if (screen_is_terminal_ && !restored_) WriteAll(kScreen, "\a", 1);
}

// A key already read needs no wait, so no signal is held for it: keys from a pipe come many in one read.
std::optional<Key> Terminal::NextKey() {
  RedrawIfWanted();
  if (const std::optional<Key> key = decoder_.Next(input_ended_)) return key;
  const HeldSignals held;
  bool no_more_soon = input_ended_;
  for (;;) {
    RedrawIfWanted();
    if (const std::optional<Key> key = decoder_.Next(no_more_soon)) return key;
    if (input_ended_) return std::nullopt;
    if (InterruptNoted()) return kInterruptKey;
    // A terminal's key that has begun comes whole at once; from a pipe the rest of it is waited for.
    const bool wait_briefly = keyboard_is_terminal_ && decoder_.HoldsBytes();
    no_more_soon = !ReadMore(wait_briefly, held.open()) || input_ended_;
  }
}

bool Terminal::ReadMore(bool wait_briefly, const sigset_t& open) {
  pollfd in{kKeyboard, POLLIN, 0};
  const timespec brief{0, kKeyBytesWaitMs * 1000000L};
  const int ready = ::ppoll(&in, 1, wait_briefly ? &brief : nullptr, &open);
  if (ready == 0) return false;
  if (ready < 0) {
    if (errno != EINTR) input_ended_ = true;
    return true;  // after a signal the caller looks again
  }
  char bytes[64];
  const ssize_t count = ::read(kKeyboard, bytes, std::min(sizeof bytes, decoder_.Room()));
  if (count > 0) {
    decoder_.Feed(std::string_view(bytes, static_cast<std::size_t>(count)));
  } else if (count == 0 || (errno != EINTR && errno != EAGAIN)) {
    input_ended_ = true;
  }
  return true;
}
