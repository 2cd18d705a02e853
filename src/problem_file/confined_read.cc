#include "problem_file/confined_read.h"

#include <fcntl.h>
#include <seccomp.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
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

bool UnderAddressSanitizer() {
#if defined(__SANITIZE_ADDRESS__)
  return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
  return true;
#else
  return false;
#endif
#else
  return false;
#endif
}

// Memory and processor time bounded; no core file of a crash. (AddressSanitizer reserves terabytes of
// address space for its shadow, so its builds bound the time alone.)
void LimitChild() {
  if (!UnderAddressSanitizer()) SetLimit(RLIMIT_AS, kReaderMemoryBytes);
  SetLimit(RLIMIT_CPU, kReaderSeconds);
  SetLimit(RLIMIT_CORE, 0);
}

// The child's standard files lead nowhere: nothing it would print reaches the terminal or the caller's
// files, and it reads no keys. Standard input stays when it is the problem file ("-").
void SilenceStandardFiles(bool keep_input) {
  const int null = ::open("/dev/null", O_RDWR | O_CLOEXEC);
  if (null < 0) return;
  for (int fd = keep_input ? 1 : 0; fd <= 2; ++fd) ::dup2(null, fd);
  if (null > 2) ::close(null);
}

[[noreturn]] void RunChild(const std::string& path, const std::function<TypedProblem(std::string&)>& read) {
  LimitChild();
  SilenceStandardFiles(path == "-");
  std::string output;
  try {
    const TypedProblem problem = read(output);
    SendReply(std::move(output), ReplyKind::kProblem, &problem, {});
  } catch (const ProblemFileError& refused) {
    SendReply(std::move(output), ReplyKind::kRefused, nullptr, refused.what());
  } catch (const std::bad_alloc&) {
    SendReply({}, ReplyKind::kRefused, nullptr,
              path + ": reading it needs more memory than a problem file may take (" +
                  std::to_string(kReaderMemoryBytes >> 20) + " MiB)");
  }
  ::_exit(0);
}

std::string ReadReply(int fd) {
  std::string reply;
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return reply;
    reply.append(buffer, static_cast<std::size_t>(got));
  }
}

int WaitFor(pid_t child) {
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return status;
}

// A child that ended without a reply: how it ended, for the user.
std::string HowTheChildEnded(int status) {
  if (WIFSIGNALED(status)) {
    const int signal = WTERMSIG(status);
    if (signal == SIGXCPU) {
      return "reading it took more than " + std::to_string(kReaderSeconds) +
             " s of processor time, the limit of a problem file";
    }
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
    RunChild(path, read);
  }
  ::close(pipe_ends[1]);
  const std::string reply = ReadReply(pipe_ends[0]);
  ::close(pipe_ends[0]);
  const int status = WaitFor(child);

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

}  // namespace

void ConfineReader(const std::string& path) {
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
  for (const int call :
       {SCMP_SYS(read),           SCMP_SYS(pread64),       SCMP_SYS(readv),        SCMP_SYS(write),
        SCMP_SYS(writev),         SCMP_SYS(lseek),         SCMP_SYS(close),        SCMP_SYS(fstat),
        SCMP_SYS(newfstatat),     SCMP_SYS(stat),          SCMP_SYS(lstat),        SCMP_SYS(statx),
        SCMP_SYS(access),         SCMP_SYS(faccessat),     SCMP_SYS(faccessat2),   SCMP_SYS(readlink),
        SCMP_SYS(getcwd),         SCMP_SYS(fcntl),         SCMP_SYS(brk),          SCMP_SYS(mmap),
        SCMP_SYS(munmap),         SCMP_SYS(mremap),        SCMP_SYS(mprotect),     SCMP_SYS(madvise),
        SCMP_SYS(futex),          SCMP_SYS(clock_gettime), SCMP_SYS(gettimeofday), SCMP_SYS(time),
        SCMP_SYS(getrandom),      SCMP_SYS(getpid),        SCMP_SYS(gettid),       SCMP_SYS(rt_sigaction),
        SCMP_SYS(rt_sigprocmask), SCMP_SYS(rt_sigreturn),  SCMP_SYS(sigaltstack),  SCMP_SYS(prlimit64),
        SCMP_SYS(getrlimit),      SCMP_SYS(sched_yield),   SCMP_SYS(pipe),         SCMP_SYS(pipe2),
        SCMP_SYS(exit),           SCMP_SYS(exit_group)}) {
    add(SCMP_ACT_ALLOW, call);
  }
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
