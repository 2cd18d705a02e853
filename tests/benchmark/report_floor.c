/* The floor of a run's report: the system calls the program makes for its report file and nothing else.
 * The directory is locked, the report created and emptied, and then each item is appended as the program
 * appends it: opened (no symbolic link followed), checked to be the same regular file with one name,
 * written and closed. The items share the bytes out evenly.
 *
 * Usage: report_floor ITEMS BYTES [FILE]   (FILE: FileOut.lst) */
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

static void Fail(const char* what) {
  perror(what);
  exit(1);
}

/* The checks the program makes of every opening: a regular file with one name, the one created. */
static struct stat Check(int fd, const struct stat* first) {
  struct stat opened;
  if (fstat(fd, &opened) != 0) Fail("fstat");
  if (!S_ISREG(opened.st_mode) || opened.st_nlink > 1) Fail("not a regular file of its own");
  if (first != NULL && (opened.st_dev != first->st_dev || opened.st_ino != first->st_ino)) Fail("replaced");
  return opened;
}

int main(int argc, char** argv) {
  if (argc < 3) {
    fprintf(stderr, "usage: report_floor ITEMS BYTES [FILE]\n");
    return 2;
  }
  const long items = atol(argv[1]);
  const long bytes = atol(argv[2]);
  const char* path = argc > 3 ? argv[3] : "FileOut.lst";
  const int directory = open(".", O_RDONLY | O_CLOEXEC | O_DIRECTORY);
  if (directory < 0 || flock(directory, LOCK_EX | LOCK_NB) != 0) Fail("lock");
  const int created = open(path, O_WRONLY | O_CREAT | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (created < 0) Fail("create");
  const struct stat first = Check(created, NULL);
  if (ftruncate(created, 0) != 0 || close(created) != 0) Fail("empty");
  char text[4096];
  memset(text, 'x', sizeof text);
  for (long item = 0; item < items; ++item) {
    long size = bytes / items + (item < bytes % items ? 1 : 0);
    if (size > (long)sizeof text) size = sizeof text;
    const int fd = open(path, O_WRONLY | O_APPEND | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) Fail("open");
    Check(fd, &first);
    if (write(fd, text, (size_t)size) != size || close(fd) != 0) Fail("append");
  }
  close(directory);
  return 0;
}
