#include "problem_file/confined_read.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/landlock.h>
#include <poll.h>
#include <seccomp.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <new>

#include "problem_file/problem_reader.h"
#include "problem_file/typed_problem_wire.h"

namespace {

// What the child hands back: the output to show, then either the problem or the refusal's message.
enum class ReplyKind : int { kProblem = 0, kRefused = 1 };

int reply_fd = -1;  // the child's end of the pipe

void WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;  // the parent is gone: nobody waits for the reply
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

void SendReply(std::string output, ReplyKind kind, const TypedProblem* problem, std::string message) {
  WireWriter wire;
  wire.Carry(output);
  int kind_number = static_cast<int>(kind);
  wire.Carry(kind_number);
  if (problem != nullptr) CarryTypedProblem(wire, *problem);
  if (problem == nullptr) wire.Carry(message);
  WriteAll(reply_fd, wire.bytes());
}

void SetLimit(int resource, rlim_t limit) {
  const rlimit bound{limit, limit};
  ::setrlimit(resource, &bound);
}

// Memory and processor time bounded; no core file of a crash. The parent keeps the reader's time by the
// clock, which comes first; the processor's limit, a second later, holds where the parent could not
// (stopped meanwhile), and its signal comes before the kill of its hard limit.
void LimitChild() {
  if (ReaderMemoryIsBounded()) SetLimit(RLIMIT_AS, kReaderMemoryBytes);
  const rlimit seconds{kReaderSeconds + 1, kReaderSeconds + 2};
  ::setrlimit(RLIMIT_CPU, &seconds);
  SetLimit(RLIMIT_CORE, 0);
}

// The child's standard files lead nowhere: nothing it would print reaches the terminal or the caller's
// files, and it reads no keys.
void SilenceStandardFiles() {
  const int null = ::open("/dev/null", O_RDWR | O_CLOEXEC);
  if (null < 0) return;
  for (int fd = 0; fd <= 2; ++fd) ::dup2(null, fd);
  if (null > 2) ::close(null);
}

// The parent's handlers are not the child's: a signal ends it as it ends any process. The child leaves
// the terminal's session (no key of it, no signal from it, no terminal to take) and ends with `parent`,
// also when that ended before it could say so.
void LeaveTheRun(pid_t parent) {
  for (int signal_number = 1; signal_number < NSIG; ++signal_number) {
    struct sigaction found;
    if (::sigaction(signal_number, nullptr, &found) != 0 || (found.sa_flags & SA_SIGINFO) != 0) continue;
    if (found.sa_handler != SIG_IGN && found.sa_handler != SIG_DFL) ::signal(signal_number, SIG_DFL);
  }
  ::setsid();
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (::getppid() != parent) ::_exit(0);
}

[[noreturn]] void RunChild(const std::string& path, pid_t parent,
                           const std::function<TypedProblem(std::string&)>& read) {
  LeaveTheRun(parent);
  LimitChild();
  SilenceStandardFiles();
  std::string output;
  try {
    const TypedProblem problem = read(output);
    SendReply(std::move(output), ReplyKind::kProblem, &problem, {});
  } catch (const ProblemFileError& refused) {
    SendReply(std::move(output), ReplyKind::kRefused, nullptr, refused.what());
  } catch (const std::bad_alloc&) {
    SendReply({}, ReplyKind::kRefused, nullptr, OutOfReaderMemory(path));
  }
  ::_exit(0);
}

// No reply of a reader comes near this size; more is not taken.
constexpr std::size_t kMaxReplyBytes = 16 << 20;

// The reply as it comes, until the child closes its end or it grows too large; false when the reader's time
// passed first. A model that waits (on a FIFO, a device) spends no processor time, so the time is the
// clock's too.
bool ReadReply(int fd, std::string& reply) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kReaderSeconds);
  char buffer[65536];
  for (;;) {
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd in{fd, POLLIN, 0};
    // Past the time, what has come meanwhile is still taken (the parent may have been stopped).
    const int ready = ::poll(&in, 1, static_cast<int>(std::max<long>(left.count(), 0)));
    if (ready == 0 && left.count() <= 0) return false;
    if (ready == 0 || (ready < 0 && errno == EINTR)) continue;
    const ssize_t got = ready < 0 ? -1 : ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return true;
    reply.append(buffer, static_cast<std::size_t>(got));
    if (reply.size() > kMaxReplyBytes) return true;
  }
}

int WaitFor(pid_t child) {
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return status;
}

std::string TookTooLong() {
  return "reading it took more than the reader's time (" + std::to_string(kReaderSeconds) +
         " s by the clock): a model that computes or waits for longer is stopped";
}

// A child that ended without a reply: how it ended, for the user.
std::string HowTheChildEnded(int status) {
  if (WIFSIGNALED(status)) {
    const int signal = WTERMSIG(status);
    if (signal == SIGXCPU) return TookTooLong();
    if (signal == SIGSEGV) {
      return "its reader crashed (segmentation fault): a recursion too deep for the reader's stack, or a "
             "fault of the reader";
    }
    return std::string("its reader ended by the signal ") + ::strsignal(signal);
  }
  return "its reader ended with the status " + std::to_string(WEXITSTATUS(status)) + " and no answer";
}

}  // namespace

TypedProblem ReadInChild(const std::string& path, const std::function<TypedProblem(std::string&)>& read,
                         std::string& output) {
  int pipe_ends[2];
  if (::pipe2(pipe_ends, O_CLOEXEC) != 0) throw ProblemFileError(path + ": " + std::strerror(errno));
  const pid_t parent = ::getpid();
  const pid_t child = ::fork();
  if (child < 0) {
    const int error = errno;
    ::close(pipe_ends[0]);
    ::close(pipe_ends[1]);
    throw ProblemFileError(path + ": " + std::strerror(error));
  }
  if (child == 0) {
    ::close(pipe_ends[0]);
    reply_fd = pipe_ends[1];
    RunChild(path, parent, read);
  }
  ::close(pipe_ends[1]);
  std::string reply;
  const bool in_time = ReadReply(pipe_ends[0], reply);
  ::close(pipe_ends[0]);
  // Whatever it still does once its reply is taken, or its time is up, is of no use.
  ::kill(child, SIGKILL);
  const int status = WaitFor(child);
  if (!in_time) {
    output.clear();
    throw ProblemFileError(path + ": " + TookTooLong());
  }

  WireReader wire(reply);
  int kind = -1;
  wire.Carry(output);
  wire.Carry(kind);
  if (wire.Good() && kind == static_cast<int>(ReplyKind::kProblem)) {
    const std::optional<TypedProblem> problem = TakeTypedProblem(wire);
    if (problem && wire.Complete()) return *problem;
  } else if (wire.Good() && kind == static_cast<int>(ReplyKind::kRefused)) {
    std::string message;
    wire.Carry(message);
    if (wire.Complete()) throw ProblemFileError(message);
  }
  output.clear();
  throw ProblemFileError(path + ": " + HowTheChildEnded(status));
}

namespace {

// One comparison of a system call's argument `index` (libseccomp's SCMP_A0... are C compound literals).
scmp_arg_cmp Argument(unsigned index, scmp_compare compare, scmp_datum_t a, scmp_datum_t b = 0) {
  return scmp_arg_cmp{index, compare, a, b};
}

// Beneath /dev, what a model may read: a few harmless devices and the files of /dev/shm; no terminal,
// nothing that holds anyone's keys.
constexpr const char* kHarmlessDevices[] = {"/dev/null",   "/dev/zero",    "/dev/full",
                                            "/dev/random", "/dev/urandom", "/dev/shm"};

// A path that cannot be taken into the rules stays unreadable: the rules only ever allow.
void AllowReading(int ruleset, const char* path) {
  const int fd = ::open(path, O_PATH | O_CLOEXEC);
  if (fd < 0) return;
  landlock_path_beneath_attr beneath{};
  beneath.allowed_access = LANDLOCK_ACCESS_FS_READ_FILE;
  beneath.parent_fd = fd;
  ::syscall(SYS_landlock_add_rule, ruleset, LANDLOCK_RULE_PATH_BENEATH, &beneath, 0);
  ::close(fd);
}

// No device but the harmless ones can be opened, a terminal above all (by /dev/tty, /dev/pts/N or a
// process's /proc/N/fd/0): every file beneath the root's entries but /dev, /proc and /sys may be read.
// (A file in memory, opened as /proc/self/fd/N, lies on no path and stays readable.) False when the system
// has no Landlock.
bool RestrictReadingToFiles() {
  landlock_ruleset_attr handled{};
  handled.handled_access_fs = LANDLOCK_ACCESS_FS_READ_FILE;
  const int ruleset = static_cast<int>(::syscall(SYS_landlock_create_ruleset, &handled, sizeof handled, 0));
  if (ruleset < 0) return false;
  if (DIR* root = ::opendir("/")) {
    while (const dirent* entry = ::readdir(root)) {
      const std::string name = entry->d_name;
      if (name != "." && name != ".." && name != "dev" && name != "proc" && name != "sys") {
        AllowReading(ruleset, ("/" + name).c_str());
      }
    }
    ::closedir(root);
  }
  for (const char* device : kHarmlessDevices) AllowReading(ruleset, device);
  const bool restricted =
      ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 && ::syscall(SYS_landlock_restrict_self, ruleset, 0) == 0;
  ::close(ruleset);
  return restricted;
}

}  // namespace

bool ReaderMemoryIsBounded() {
#if defined(__SANITIZE_ADDRESS__)
  return false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
  return false;
#else
  return true;
#endif
#else
  return true;
#endif
}

std::string OutOfReaderMemory(const std::string& path) {
  return path + ": reading it needs more memory than the reader's limit (" +
         std::to_string(kReaderMemoryBytes >> 20) + " MiB, with the files it holds in memory)";
}

void CountAgainstReaderMemory(std::size_t bytes) {
  if (reply_fd < 0 || !ReaderMemoryIsBounded()) return;
  const rlim_t held = static_cast<rlim_t>(bytes);
  const rlim_t limit = static_cast<rlim_t>(kReaderMemoryBytes);
  SetLimit(RLIMIT_AS, held < limit ? limit - held : 0);
}

void ConfineReader(const std::string& path, bool opens_files_by_name) {
  if (!RestrictReadingToFiles() && opens_files_by_name) {
    throw ProblemFileError(path +
                           ": not read: the system gives no way to read it without letting it open a "
                           "terminal (Landlock)");
  }
  // Not even a file already open grows from here on.
  SetLimit(RLIMIT_FSIZE, 0);
  const scmp_filter_ctx filter = seccomp_init(SCMP_ACT_ERRNO(EPERM));
  bool built = filter != nullptr;
  const auto add = [&](std::uint32_t action, int call, unsigned count = 0, scmp_arg_cmp compare = {}) {
    if (!built) return;
    built = (count == 0 ? seccomp_rule_add(filter, action, call, 0)
                        : seccomp_rule_add(filter, action, call, 1, compare)) == 0;
  };
  // What reading and computing in memory needs, and the end of the process; a pipe of its own, through
  // which the sanitizers' runtime tests whether memory can be read.
  for (const int call : {SCMP_SYS(read),
                         SCMP_SYS(pread64),
                         SCMP_SYS(readv),
                         SCMP_SYS(write),
                         SCMP_SYS(writev),
                         SCMP_SYS(lseek),
                         SCMP_SYS(close),
                         SCMP_SYS(fstat),
                         SCMP_SYS(newfstatat),
                         SCMP_SYS(stat),
                         SCMP_SYS(lstat),
                         SCMP_SYS(statx),
                         SCMP_SYS(access),
                         SCMP_SYS(faccessat),
                         SCMP_SYS(faccessat2),
                         SCMP_SYS(readlink),
                         SCMP_SYS(getcwd),
                         SCMP_SYS(fcntl),
                         SCMP_SYS(brk),
                         SCMP_SYS(munmap),
                         SCMP_SYS(mremap),
                         SCMP_SYS(madvise),
                         SCMP_SYS(futex),
                         SCMP_SYS(clock_gettime),
                         SCMP_SYS(gettimeofday),
                         SCMP_SYS(time),
                         SCMP_SYS(getrandom),
                         SCMP_SYS(getpid),
                         SCMP_SYS(gettid),
                         SCMP_SYS(rt_sigaction),
                         SCMP_SYS(rt_sigprocmask),
                         SCMP_SYS(rt_sigreturn),
                         SCMP_SYS(sigaltstack),
                         SCMP_SYS(getrlimit),
                         SCMP_SYS(sched_yield),
                         SCMP_SYS(pipe),
                         SCMP_SYS(pipe2),
                         SCMP_SYS(exit),
                         SCMP_SYS(exit_group)}) {
    add(SCMP_ACT_ALLOW, call);
  }
  // Memory is mapped, and its protection changed, but never executable: no library is loaded (a table
  // driver's database client, a library planted where the loader looks) and no code is made.
  add(SCMP_ACT_ALLOW, SCMP_SYS(mmap), 1, Argument(2, SCMP_CMP_MASKED_EQ, PROT_EXEC, 0));
  add(SCMP_ACT_ALLOW, SCMP_SYS(mprotect), 1, Argument(2, SCMP_CMP_MASKED_EQ, PROT_EXEC, 0));
  // Limits are the child's own: read, or lowered, never another process's.
  add(SCMP_ACT_ALLOW, SCMP_SYS(prlimit64), 1, Argument(0, SCMP_CMP_EQ, 0));
  add(SCMP_ACT_ALLOW, SCMP_SYS(prlimit64), 1,
      Argument(0, SCMP_CMP_EQ, static_cast<scmp_datum_t>(::getpid())));
  // A terminal's settings may be asked for (whether a file is one), never set: no key is put into a
  // terminal the child might open to read. A signal goes to the child itself only (abort).
  add(SCMP_ACT_ALLOW, SCMP_SYS(ioctl), 1, Argument(1, SCMP_CMP_EQ, TCGETS));
  add(SCMP_ACT_ALLOW, SCMP_SYS(tgkill), 1, Argument(0, SCMP_CMP_EQ, static_cast<scmp_datum_t>(::getpid())));
  // A file is opened to read only; any open to write, and every change of a name or a file, fails as on a
  // read-only file system.
  constexpr scmp_datum_t kWriting = O_ACCMODE | O_CREAT | O_TRUNC;
  add(SCMP_ACT_ALLOW, SCMP_SYS(openat), 1, Argument(2, SCMP_CMP_MASKED_EQ, kWriting, 0));
  add(SCMP_ACT_ALLOW, SCMP_SYS(open), 1, Argument(1, SCMP_CMP_MASKED_EQ, kWriting, 0));
  for (const scmp_datum_t bits : {scmp_datum_t{O_WRONLY}, scmp_datum_t{O_RDWR}}) {
    add(SCMP_ACT_ERRNO(EROFS), SCMP_SYS(openat), 1, Argument(2, SCMP_CMP_MASKED_EQ, O_ACCMODE, bits));
    add(SCMP_ACT_ERRNO(EROFS), SCMP_SYS(open), 1, Argument(1, SCMP_CMP_MASKED_EQ, O_ACCMODE, bits));
  }
  for (const scmp_datum_t bits : {scmp_datum_t{O_CREAT}, scmp_datum_t{O_TRUNC}}) {
    add(SCMP_ACT_ERRNO(EROFS), SCMP_SYS(openat), 1, Argument(2, SCMP_CMP_MASKED_EQ, bits, bits));
    add(SCMP_ACT_ERRNO(EROFS), SCMP_SYS(open), 1, Argument(1, SCMP_CMP_MASKED_EQ, bits, bits));
  }
  for (const int call : {SCMP_SYS(creat), SCMP_SYS(rename), SCMP_SYS(renameat), SCMP_SYS(renameat2),
                         SCMP_SYS(unlink), SCMP_SYS(unlinkat), SCMP_SYS(mkdir), SCMP_SYS(mkdirat),
                         SCMP_SYS(rmdir), SCMP_SYS(link), SCMP_SYS(linkat), SCMP_SYS(symlink),
                         SCMP_SYS(symlinkat), SCMP_SYS(truncate), SCMP_SYS(mknod), SCMP_SYS(mknodat)}) {
    add(SCMP_ACT_ERRNO(EROFS), call);
  }
  built = built && seccomp_load(filter) == 0;
  if (filter != nullptr) seccomp_release(filter);
  if (!built) {
    throw ProblemFileError(path +
                           ": not read: the system gives no way to read it without letting it write "
                           "(seccomp)");
  }
}

void EndReaderWith(const std::string& output, const std::string& message) {
  if (reply_fd < 0) std::abort();  // not in a child: the fatal error ends the process, as GLPK would
  SendReply(output, ReplyKind::kRefused, nullptr, message);
  ::_exit(0);
}
