/* Runs a command a number of times, standard input from a file and standard output to /dev/null, and
 * prints the CPU time of the command's own process (user and system, from wait4), in microseconds per run:
 * the time of the shell or of this loop around it is not counted.
 *
 * Usage: cpu_time RUNS INPUT COMMAND [ARGUMENT...] */
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

static long long Microseconds(const struct timeval* t) {
  return (long long)t->tv_sec * 1000000 + t->tv_usec;
}

int main(int argc, char** argv) {
  if (argc < 4) {
    fprintf(stderr, "usage: cpu_time RUNS INPUT COMMAND [ARGUMENT...]\n");
    return 2;
  }
  const int runs = atoi(argv[1]);
  long long total = 0;
  for (int run = 0; run < runs; ++run) {
    const pid_t child = fork();
    if (child < 0) return perror("fork"), 1;
    if (child == 0) {
      const int in = open(argv[2], O_RDONLY);
      const int out = open("/dev/null", O_WRONLY);
      if (in < 0 || out < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0) _exit(127);
      execvp(argv[3], argv + 3);
      _exit(127);
    }
    int status = 0;
    struct rusage usage;
    if (wait4(child, &status, 0, &usage) != child) return perror("wait4"), 1;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      fprintf(stderr, "cpu_time: %s did not end with status 0\n", argv[3]);
      return 1;
    }
    total += Microseconds(&usage.ru_utime) + Microseconds(&usage.ru_stime);
  }
  printf("%lld\n", runs > 0 ? total / runs : 0);
  return 0;
}
