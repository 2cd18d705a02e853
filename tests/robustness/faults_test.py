#!/usr/bin/env python3
"""Faults tried on the real program: the report that cannot be created or written, links and other files
planted at its path (before the run and while it runs, by another user too), two runs in one directory, a
full disk and the file size limit, input that ends at every point of the dialogue, bad tokens at every kind
of field, the interrupt key at every kind of read and while solving, signals while waiting for a key
(ending, stopping, ignored ones), and a small terminal; problem files that would be written, models that
write, run away or recurse, a FIFO, a directory swapped mid-run, names that mislead, and runs beside each
other. For each: the exit status, the error lines, the report's bytes and, in a terminal, its settings
before and after.

Usage: faults_test.py <path of the simplex program>
"""

import array
import concurrent.futures
import collections
import csv
import fcntl
import itertools
import json
import os
import pwd
import re
import resource
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import termios
import time
import unittest
from errno import EACCES, EAGAIN, EBADF, EFBIG, EINVAL, EISDIR, ELOOP, EMLINK, ENOENT, ENOSPC, ESTALE

PROGRAM = None
REPORT = "FileOut.lst"

# The dialogue of the example: maximise 3 X1 - X2 subject to X1 + X2 <= 4 and 2 X1 + X2 <= 6.
TITLE_KEY = "\n"
QUESTIONS = "2\n2\n1\nN"
FORM = "1\n1\n<=\n4\n2\n1\n<=\n6\n3\n-1\n"
EXAMPLE = TITLE_KEY + QUESTIONS + FORM
# At a terminal the form asks for one more Enter after its last field: it solves.
SOLVE = "\n"

# Where each kind of read stands in the dialogue: the keys typed before it.
KEYS_BEFORE = {
    "title key": "",
    "rows question": TITLE_KEY,
    "rows question, within the line": TITLE_KEY + "1",
    "columns question": TITLE_KEY + "2\n",
    "direction question": TITLE_KEY + "2\n2\n",
    "integer question key": TITLE_KEY + "2\n2\n1\n",
    "coefficient": TITLE_KEY + QUESTIONS,
    "sign": TITLE_KEY + QUESTIONS + "1\n1\n",
    "free term": TITLE_KEY + QUESTIONS + "1\n1\n<=\n",
    "objective coefficient": TITLE_KEY + QUESTIONS + "1\n1\n<=\n4\n2\n1\n<=\n6\n",
}
INTEGER_FIELDS = ("rows question", "columns question", "direction question")
REAL_FIELDS = ("coefficient", "free term", "objective coefficient")

# An integer problem whose method takes several passes (two cutting rows): maximise 7 X1 - 2 X2 subject to
# 5 X1 + X2 <= 17 and 8 X1 - 2 X2 <= 17.
INTEGER_PROBLEM = TITLE_KEY + "2\n2\n1\nY" + "5\n1\n<=\n17\n8\n-2\n<=\n17\n7\n-2\n"
# The first line of every table in the report.
TABLE_HEADER = "     C      Б        H".encode("cp866")

FOUND_LINK = "a symbolic link, not followed"
FOUND_FIFO = "a FIFO, not a regular file"
FOUND_SECOND_NAME = "a file with another name too (a hard link), not written"
FOUND_REPLACED = "not the file this run created: it was replaced"
IN_USE = "in use by another run of simplex"


def error_lines(error, where="report file", reason=None, file=REPORT):
    """What a run-time error prints: its line, and for a file error the file with the reason."""
    lines = "Runtime error %03d at %s.\n" % (error, where)
    if reason is not None:
        lines += "simplex: %s: %s\n" % (file, reason)
    return lines


class RunDir:
    """A fresh current directory for one run of the program."""

    def __enter__(self):
        self.path = tempfile.mkdtemp(prefix="simplex-fault-")
        return self

    def __exit__(self, *exc):
        shutil.rmtree(self.path, ignore_errors=True)

    def report(self, name=REPORT):
        """The report's bytes; None when there is none (the run ended before creating it)."""
        path = os.path.join(self.path, name)
        if not os.path.exists(path):
            return None
        with open(path, "rb") as f:
            return f.read()


Ran = collections.namedtuple("Ran", "status out err")


def run_piped(keys, cwd, prefix=(), timeout=20, stdout=subprocess.PIPE, preexec_fn=None):
    """Runs the program with `keys` on its standard input; returns its status, standard output and
    standard error."""
    # LeakSanitizer cannot run under strace's ptrace; the leak check has the other runs.
    env = dict(os.environ, ASAN_OPTIONS="detect_leaks=0") if prefix else None
    done = subprocess.run(list(prefix) + [PROGRAM], input=keys.encode("utf-8"), cwd=cwd, env=env,
                          stdout=stdout, stderr=subprocess.PIPE, timeout=timeout, preexec_fn=preexec_fn)
    return Ran(done.returncode, (done.stdout or b"").decode("utf-8", "replace"),
               done.stderr.decode("utf-8", "replace"))


def complete_report(keys=EXAMPLE):
    with RunDir() as d:
        status, _, _ = run_piped(keys, d.path)
        assert status == 0, status
        return d.report()


def item_ends(keys=EXAMPLE):
    """Where each item of the report ends, from the program's writes to it (0 first: nothing written)."""
    with RunDir() as d:
        log = os.path.join(d.path, "writes")
        trace = ["strace", "-f", "-o", log, "-P", os.path.join(d.path, REPORT), "-e", "trace=write"]
        assert run_piped(keys, d.path, prefix=trace).status == 0
        ends = [0]
        with open(log) as f:
            for line in f:
                written = re.search(r"write\(\d+, .*\) += (\d+)$", line)
                if written:
                    ends.append(ends[-1] + int(written.group(1)))
        assert ends[-1] == len(d.report()), "the writes are not the report"
        return ends


def slowed_items(delay_us, reports=(REPORT,)):
    """strace's prefix that delays every opening of the report (by any of the paths `reports`), so that
    the method takes its time."""
    paths = [arg for report in reports for arg in ("-P", report)]
    return ["strace", "-f", "-o", "/dev/null"] + paths + ["-e", "trace=openat",
                                                          "-e", "inject=openat:delay_enter=%d" % delay_us]


def start_slowed(keys, d, until, what, delay_us=3000, args=(), reports=(REPORT,)):
    """The program on `keys` (with `args`) with its report's openings slowed down (slowed_items), once
    `until()` holds: the run (strace's)."""
    run = subprocess.Popen(slowed_items(delay_us, reports) + [PROGRAM] + list(args), cwd=d.path,
                           stdin=subprocess.PIPE,
                           stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                           env=dict(os.environ, ASAN_OPTIONS="detect_leaks=0"))
    run.stdin.write(keys.encode())
    run.stdin.close()
    run.stdin = None  # all given
    wait_until(until, what)
    return run


def start_slowed_until_tables(keys, d, tables):
    """The slowed run once its report holds `tables` tables: the run and the program's own process id."""
    run = start_slowed(keys, d, lambda: (d.report() or b"").count(TABLE_HEADER) >= tables, "the tables")
    program = int(subprocess.run(["pgrep", "-P", str(run.pid), "-x", "simplex"], capture_output=True,
                                 text=True).stdout.split()[0])
    return run, program


def wait_until(predicate, what, timeout=10):
    deadline = time.monotonic() + timeout
    while not predicate():
        if time.monotonic() > deadline:
            raise AssertionError("waited in vain for " + what)
        time.sleep(0.01)


def report_size(d):
    return len(d.report() or b"")


def file_size_limit(size):
    return lambda: resource.setrlimit(resource.RLIMIT_FSIZE, (size, size))


class OtherUser:
    """Runs as `nobody` through setpriv, for what root's rights would hide; the program is copied where
    that user may run it."""

    def __init__(self):
        self.uid = pwd.getpwnam("nobody").pw_uid
        self.gid = pwd.getpwnam("nobody").pw_gid
        self.home = tempfile.mkdtemp(prefix="simplex-user-")
        os.chmod(self.home, 0o755)
        self.program = os.path.join(self.home, "simplex")
        shutil.copy(PROGRAM, self.program)
        os.chmod(self.program, 0o755)
        self.prefix = ["setpriv", "--reuid=%d" % self.uid, "--regid=%d" % self.gid, "--clear-groups", "--"]

    def close(self):
        shutil.rmtree(self.home, ignore_errors=True)

    def run(self, keys, cwd):
        done = subprocess.run(self.prefix + [self.program], input=keys.encode(), cwd=cwd, capture_output=True,
                              timeout=20, env=dict(os.environ, ASAN_OPTIONS="detect_leaks=0"))
        return Ran(done.returncode, done.stdout.decode(), done.stderr.decode())

    def owns(self, path):
        os.chown(path, self.uid, self.gid)


def other_user_or_skip(test):
    if os.geteuid() != 0:
        test.skipTest("only root can run the program as a second user (setpriv) here")
    if not shutil.which("setpriv"):
        test.skipTest("setpriv is not installed")
    try:
        pwd.getpwnam("nobody")
    except KeyError:
        test.skipTest("there is no user nobody to be the second user")
    return OtherUser()


class ReportFaults(unittest.TestCase):
    def test_report_that_cannot_be_created_ends_before_the_first_question(self):
        with RunDir() as d:
            os.mkdir(os.path.join(d.path, REPORT))
            status, out, err = run_piped(EXAMPLE, d.path)
            self.assertEqual(status, EISDIR)
            self.assertEqual(err, error_lines(EISDIR, reason="Is a directory"))
            self.assertEqual(out, "")

    def test_directory_without_write_permission(self):
        user = other_user_or_skip(self)
        try:
            with RunDir() as d:
                os.chmod(d.path, 0o755)  # root's, and not writable by the user
                status, _, err = user.run(EXAMPLE, d.path)
                self.assertEqual(status, EACCES)
                self.assertEqual(err, error_lines(EACCES, reason="Permission denied"))
                self.assertIsNone(d.report())
        finally:
            user.close()

    def test_what_is_planted_at_the_report_is_left_alone(self):
        """A link (to another's file, to nowhere, to a device), a second name of another's file, a FIFO:
        the run ends before the first question, and nothing is written, cut or created through them."""
        def link_to(target):
            return lambda d: os.symlink(os.path.join(d.path, target), os.path.join(d.path, REPORT))
        cases = [
            ("link to a file", link_to("thesis.txt"), ELOOP, FOUND_LINK),
            ("link to nowhere", link_to("created.txt"), ELOOP, FOUND_LINK),
            ("link to a device", lambda d: os.symlink("/dev/full", os.path.join(d.path, REPORT)), ELOOP,
             FOUND_LINK),
            ("second name of a file",
             lambda d: os.link(os.path.join(d.path, "thesis.txt"), os.path.join(d.path, REPORT)), EMLINK,
             FOUND_SECOND_NAME),
            ("FIFO", lambda d: os.mkfifo(os.path.join(d.path, REPORT)), EINVAL, FOUND_FIFO),
        ]
        for name, plant, error, found in cases:
            with self.subTest(planted=name), RunDir() as d:
                thesis = os.path.join(d.path, "thesis.txt")
                with open(thesis, "w") as f:
                    f.write("the thesis\n")
                plant(d)
                status, _, err = run_piped(EXAMPLE, d.path, timeout=5)
                self.assertEqual(status, error)
                self.assertEqual(err, error_lines(error, reason=found))
                with open(thesis) as f:
                    self.assertEqual(f.read(), "the thesis\n")
                self.assertFalse(os.path.exists(os.path.join(d.path, "created.txt")))

    def test_link_planted_by_another_user_in_a_shared_directory(self):
        """The victim runs the program in a directory that others may write to (without the sticky bit,
        which the kernel's protection of links would need); another user's link to the victim's thesis
        receives nothing."""
        user = other_user_or_skip(self)
        try:
            with RunDir() as shared:
                os.chmod(shared.path, 0o777)
                thesis = os.path.join(user.home, "thesis.txt")
                with open(thesis, "w") as f:
                    f.write("the thesis\n")
                user.owns(thesis)
                os.symlink(thesis, os.path.join(shared.path, REPORT))
                status, _, err = user.run(EXAMPLE, shared.path)
                self.assertEqual(status, ELOOP)
                self.assertEqual(err, error_lines(ELOOP, reason=FOUND_LINK))
                with open(thesis) as f:
                    self.assertEqual(f.read(), "the thesis\n")
        finally:
            user.close()

    @unittest.skipUnless(shutil.which("strace"), "strace is not installed")
    def test_what_is_put_at_the_report_while_the_method_runs_receives_nothing(self):
        """`ln -s target tmp && mv -T tmp FileOut.lst` (or another file moved there) while the items are
        written: the next item ends the run, and the file put there keeps its bytes."""
        def link(d, tmp):
            os.symlink(os.path.join(d.path, "thesis.txt"), tmp)

        def other_file(d, tmp):
            with open(tmp, "w") as f:
                f.write("another file\n")
        for name, put, error, found, kept in (("link", link, ELOOP, FOUND_LINK, "the thesis\n"),
                                              ("another file", other_file, ESTALE, FOUND_REPLACED,
                                               "another file\n")):
            with self.subTest(put=name), RunDir() as d:
                with open(os.path.join(d.path, "thesis.txt"), "w") as f:
                    f.write("the thesis\n")
                run = start_slowed(EXAMPLE, d, lambda: report_size(d) > 0, "the first item", delay_us=5000)
                tmp = os.path.join(d.path, "tmp")
                put(d, tmp)
                os.rename(tmp, os.path.join(d.path, REPORT))
                out, err = run.communicate(timeout=20)
                self.assertEqual(run.returncode, error)
                self.assertEqual(err.decode(), error_lines(error, reason=found))
                with open(os.path.join(d.path, REPORT)) as f:
                    self.assertEqual(f.read(), kept)

    def test_a_second_run_in_the_same_directory_ends_at_once(self):
        full = complete_report()
        with RunDir() as d, RunDir() as elsewhere:
            first = subprocess.Popen([PROGRAM], cwd=d.path, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     stderr=subprocess.PIPE)
            try:
                first.stdin.write((TITLE_KEY + "2\n").encode())  # the first run is in the dialogue
                first.stdin.flush()
                wait_until(lambda: d.report() is not None, "the first run's report")
                second = run_piped(EXAMPLE, d.path, timeout=5)
                self.assertEqual(second, (EAGAIN, "", error_lines(EAGAIN, reason=IN_USE)))
                self.assertEqual(run_piped(EXAMPLE, elsewhere.path).status, 0)
                out, err = first.communicate(EXAMPLE[len(TITLE_KEY + "2\n"):].encode(), timeout=20)
            finally:
                if first.poll() is None:
                    first.kill()
                    first.wait()
            self.assertEqual((first.returncode, err), (0, b""))
            self.assertEqual(d.report(), full)
            self.assertEqual(run_piped(EXAMPLE, d.path).status, 0)  # the lock went with the first run

    @unittest.skipUnless(shutil.which("strace"), "strace is not installed")
    def test_a_directory_that_cannot_be_locked_still_runs(self):
        """A file system without locks (ENOLCK, as NFS without its lock service gives) keeps no run out."""
        full = complete_report()
        with RunDir() as d:
            no_locks = ["strace", "-f", "-o", "/dev/null", "-e", "trace=flock", "-e", "inject=flock:error=ENOLCK"]
            self.assertEqual(run_piped(EXAMPLE, d.path, prefix=no_locks).status, 0)
            self.assertEqual(d.report(), full)

    def test_a_run_that_ends_in_the_dialogue_keeps_the_last_report(self):
        last = complete_report(INTEGER_PROBLEM)
        endings = [
            ("input ends at the title", "", 100),
            ("input ends at a question", TITLE_KEY + "2\n", 100),
            ("a bad count", TITLE_KEY + "x\n", 106),
            ("a bad coefficient", KEYS_BEFORE["coefficient"] + "x\n", 106),
            ("input ends within the form", KEYS_BEFORE["free term"], 100),
            ("the interrupt key", KEYS_BEFORE["sign"] + "\x03", 255),
        ]
        for name, keys, status in endings:
            with self.subTest(ending=name), RunDir() as d:
                with open(os.path.join(d.path, REPORT), "wb") as f:
                    f.write(last)
                self.assertEqual(run_piped(keys, d.path).status, status)
                self.assertEqual(d.report(), last)
        with RunDir() as d:  # and a signal while a key is awaited
            with open(os.path.join(d.path, REPORT), "wb") as f:
                f.write(last)
            run = subprocess.Popen([PROGRAM], cwd=d.path, stdin=subprocess.PIPE, stdout=subprocess.PIPE)
            run.stdin.write(KEYS_BEFORE["sign"].encode())
            run.stdin.flush()
            time.sleep(0.2)
            run.terminate()
            run.communicate(timeout=10)
            self.assertEqual(run.returncode, -signal.SIGTERM)
            self.assertEqual(d.report(), last)

    @unittest.skipUnless(shutil.which("strace"), "strace is not installed")
    def test_full_disk_leaves_complete_items(self):
        """The n-th write of an item fails with ENOSPC: the report holds the items before it."""
        ends = item_ends()
        for failing_write in (1, 2, 40, len(ends) - 1):
            with self.subTest(write=failing_write), RunDir() as d:
                inject = ["strace", "-f", "-o", "/dev/null", "-P", os.path.join(d.path, REPORT),
                          "-e", "trace=write", "-e", "inject=write:error=ENOSPC:when=%d" % failing_write]
                status, out, err = run_piped(EXAMPLE, d.path, prefix=inject)
                self.assertEqual(status, ENOSPC)
                self.assertEqual(err, error_lines(ENOSPC, reason="No space left on device"))
                self.assertEqual(len(d.report()), ends[failing_write - 1])

    @unittest.skipUnless(shutil.which("strace"), "strace is not installed")
    def test_file_size_limit_leaves_complete_items(self):
        """`ulimit -f`: the item that crosses the limit goes partly through and is cut off again; the run
        ends with EFBIG instead of being killed by SIGXFSZ. The problem kept beside the report, written
        before the method starts, is held to the same limit: below its length the run ends there, the
        report not yet begun."""
        full = complete_report()
        ends = item_ends()
        with RunDir() as d:
            run_piped(EXAMPLE, d.path)
            problem_file = os.path.getsize(os.path.join(d.path, "FileOut.lp"))
        for limit in (1, problem_file - 1):
            with self.subTest(limit=limit), RunDir() as d:
                status, _, err = run_piped(EXAMPLE, d.path, preexec_fn=file_size_limit(limit))
                self.assertEqual(status, EFBIG)
                self.assertEqual(err, error_lines(EFBIG, "problem file", "File too large", "FileOut.lp"))
                self.assertEqual(d.report(), b"")
        for limit in (problem_file, problem_file + 100, len(full) // 2, len(full) - 1):
            with self.subTest(limit=limit), RunDir() as d:
                status, _, err = run_piped(EXAMPLE, d.path, preexec_fn=file_size_limit(limit))
                self.assertEqual(status, EFBIG)
                self.assertEqual(err, error_lines(EFBIG, reason="File too large"))
                self.assertEqual(d.report(), full[:max(end for end in ends if end <= limit)])

    @unittest.skipUnless(shutil.which("strace"), "strace is not installed")
    def test_report_removed_or_unwritable_between_two_items_keeps_what_was_written(self):
        full = complete_report()
        # The n-th opening of the report fails: the first checks it before the questions, the second
        # empties it when the method starts, each later one writes one item.
        for error_name, error in (("ENOENT", ENOENT), ("EACCES", EACCES)):
            for failing_open in (2, 3, 4, 40, 80, 109):  # the example opens it 109 times
                with self.subTest(error=error_name, open=failing_open), RunDir() as d:
                    inject = ["strace", "-f", "-o", "/dev/null", "-P", REPORT, "-e", "trace=openat",
                              "-e", "inject=openat:error=%s:when=%d" % (error_name, failing_open)]
                    status, out, err = run_piped(EXAMPLE, d.path, prefix=inject)
                    self.assertEqual(status, error)
                    self.assertIn("Runtime error %03d at report file." % error, err)
                    written = d.report()
                    self.assertTrue(full.startswith(written), "what was written is not intact")
                    self.assertLess(len(written), len(full))

    def test_error_lines_go_to_standard_error_without_a_screen(self):
        """Standard output is /dev/full here, as with `>/dev/full`: the lines still reach standard error."""
        cases = [
            ("a bad number", None, TITLE_KEY + "x\n", 106, error_lines(106, "rows question")),
            ("input ends", None, TITLE_KEY, 100, error_lines(100, "rows question")),
            ("report unwritable", lambda d: os.mkdir(os.path.join(d.path, REPORT)), EXAMPLE, EISDIR,
             error_lines(EISDIR, reason="Is a directory")),
        ]
        for name, prepare, keys, status, lines in cases:
            with self.subTest(error=name), RunDir() as d, open("/dev/full", "wb") as full_device:
                if prepare:
                    prepare(d)
                ran = run_piped(keys, d.path, stdout=full_device)
                self.assertEqual((ran.status, ran.err), (status, lines))

    @unittest.skipUnless(shutil.which("strace"), "strace is not installed")
    def test_interrupt_while_solving_ends_between_two_passes(self):
        """SIGINT (what the interrupt key sends at a terminal) while the method runs, slowed down: the run
        ends with 255 within one more pass, and the report is the passes before that, whole."""
        full = complete_report(INTEGER_PROBLEM)
        pass_starts = [m.start() for m in re.finditer(re.escape(TABLE_HEADER), full)][1:]
        for tables_before in (1, 3):
            with self.subTest(tables=tables_before), RunDir() as d:
                run, program = start_slowed_until_tables(INTEGER_PROBLEM, d, tables_before)
                os.kill(program, signal.SIGINT)
                tables_at_key = d.report().count(TABLE_HEADER)
                out, err = run.communicate(timeout=20)
                self.assertEqual(run.returncode, 255)
                self.assertEqual(out, b"")  # no answer
                report = d.report()
                self.assertIn(len(report), pass_starts)
                self.assertEqual(report, full[:len(report)])
                self.assertLessEqual(report.count(TABLE_HEADER), tables_at_key + 1)


PAGE = "FileOut.html"
ELOOP = 40


def page_of(d):
    """The page's text; None when there is none."""
    path = os.path.join(d.path, PAGE)
    if not os.path.lexists(path) or not os.path.isfile(path):
        return None
    with open(path, encoding="utf-8") as f:
        return f.read()


class PageFaults(unittest.TestCase):
    def test_the_page_holds_what_was_reached_when_the_report_fails_midway(self):
        # The 40th opening of the report fails: the page is still written, with the error at its end.
        with RunDir() as d:
            inject = ["strace", "-f", "-o", "/dev/null", "-P", REPORT, "-e", "trace=openat",
                      "-e", "inject=openat:error=EACCES:when=40"]
            if not shutil.which("strace"):
                self.skipTest("strace is not installed")
            status, _, _ = run_piped(EXAMPLE, d.path, prefix=inject)
            self.assertEqual(status, EACCES)
            page = page_of(d)
            self.assertIsNotNone(page)
            self.assertIn("Runtime error 013 at report file.", page)
            self.assertIn('<section class="pass"', page)
            self.assertTrue(page.endswith("</html>\n"))

    def test_numbers_beyond_the_typed_range_end_with_the_answer_on_the_page(self):
        # Maximise 1E38 X1 - X2: the second index row takes 3 x 1E38, which is no error.
        keys = TITLE_KEY + QUESTIONS + "1\n1\n<=\n4\n2\n1\n<=\n6\n1e38\n-1\n"
        with RunDir() as d:
            status, _, _ = run_piped(keys, d.path)
            self.assertEqual(status, 0)
            page = page_of(d)
            self.assertIn("3" + "0" * 38, page)
            self.assertNotIn("Runtime error", page)

    def test_no_page_before_the_method_nor_with_no_html(self):
        with RunDir() as d:
            status, _, _ = run_piped(KEYS_BEFORE["sign"] + "\x03", d.path)
            self.assertEqual(status, 255)
            self.assertIsNone(page_of(d))
        with RunDir() as d:
            done = subprocess.run([PROGRAM, "--no-html"], input=EXAMPLE.encode(), cwd=d.path,
                                  stdout=subprocess.PIPE, timeout=20)
            self.assertEqual(done.returncode, 0)
            self.assertFalse(os.path.lexists(os.path.join(d.path, PAGE)))
            self.assertEqual(d.report(), complete_report())

    @unittest.skipUnless(shutil.which("strace"), "strace is not installed")
    def test_an_ending_signal_while_the_method_runs_leaves_the_page_reached(self):
        """SIGTERM or SIGHUP while the method runs, slowed down: the run ends as the signal does, the page
        beside the report is a whole document with the tables reached, and the report, whole up to where the
        signal came, ends with a line of its own that says so, as the page does."""
        full = complete_report(INTEGER_PROBLEM)
        ended = "Программа завершена сигналом.\r\n".encode("cp866")
        for number in (signal.SIGTERM, signal.SIGHUP):
            with self.subTest(signal=number), RunDir() as d:
                run, program = start_slowed_until_tables(INTEGER_PROBLEM, d, 2)
                os.kill(program, number)
                run.communicate(timeout=20)
                page = page_of(d)
                self.assertIsNotNone(page)
                self.assertTrue(page.endswith("</html>\n"), page[-200:])
                self.assertGreaterEqual(page.count('<section class="pass"'), 1)
                report = d.report()
                self.assertTrue(report.endswith(ended), report[-100:])
                body = report[:-len(ended)]
                self.assertTrue(full.startswith(body) or (body.endswith(b"\r\n") and full.startswith(body[:-2])))
                self.assertGreaterEqual(body.count(TABLE_HEADER), 2)

    @unittest.skipUnless(shutil.which("strace"), "strace is not installed")
    def test_a_run_killed_without_a_word_leaves_no_page_of_another_problem(self):
        """SIGKILL while a new problem's method runs: the page an earlier run left beside the report went
        when the new report was begun, so that no page there describes another problem."""
        with RunDir() as d:
            self.assertEqual(run_piped(EXAMPLE, d.path).status, 0)
            self.assertIsNotNone(page_of(d))
            os.remove(os.path.join(d.path, REPORT))  # so that the tables counted are the new run's
            run, program = start_slowed_until_tables(INTEGER_PROBLEM, d, 1)
            os.kill(program, signal.SIGKILL)
            run.communicate(timeout=20)
            self.assertIsNone(page_of(d))
            self.assertTrue(complete_report(INTEGER_PROBLEM).startswith(d.report()))

    def test_a_page_that_cannot_be_written_is_the_runs_error_after_a_complete_report(self):
        full = complete_report()
        with RunDir() as d:
            os.mkdir(os.path.join(d.path, PAGE))
            status, _, err = run_piped(EXAMPLE, d.path)
            self.assertEqual(status, EISDIR)
            self.assertIn("Runtime error 021 at page file.", err)
            self.assertEqual(d.report(), full)
        with RunDir() as d:
            foreign = os.path.join(d.path, "foreign")
            with open(foreign, "w") as f:
                f.write("foreign")
            os.symlink(foreign, os.path.join(d.path, PAGE))
            status, _, err = run_piped(EXAMPLE, d.path)
            self.assertEqual(status, ELOOP)
            self.assertIn("Runtime error 040 at page file.", err)
            with open(foreign) as f:
                self.assertEqual(f.read(), "foreign")


EXAMPLE_LP = """\\ maximise 3 X1 - X2 subject to two rows
Maximize
 obj: 3 X1 - X2
Subject To
 R1: X1 + X2 <= 4
 R2: 2 X1 + X2 <= 6
End
"""
EXAMPLE_MPS = """NAME example
ROWS
 N obj
 L R1
 L R2
COLUMNS
 X1 obj -3 R1 1
 X1 R2 2
 X2 obj 1 R1 1
 X2 R2 1
RHS
 RHS R1 4 R2 6
ENDATA
"""
MODEL = """var x >= 0;
maximize z: x;
s.t. c: x <= a;
"""
DATA = "param a := 4;\nend;\n"
UNDER_SANITIZER = None


def under_sanitizer():
    """Whether the program is a sanitizer build (which cannot run under an address space limit)."""
    global UNDER_SANITIZER
    if UNDER_SANITIZER is None:
        # g++ links AddressSanitizer's library dynamically, clang into the program itself.
        with open(PROGRAM, "rb") as program:
            UNDER_SANITIZER = b"__asan_init" in program.read()
    return UNDER_SANITIZER


def run_args(args, cwd, timeout=20, preexec_fn=None, stdout=subprocess.PIPE):
    """The program on a problem file: its status, standard output and standard error."""
    done = subprocess.run([PROGRAM] + list(args), cwd=cwd, stdin=subprocess.DEVNULL, stdout=stdout,
                          stderr=subprocess.PIPE, timeout=timeout, preexec_fn=preexec_fn)
    return Ran(done.returncode, (done.stdout or b"").decode("utf-8", "replace"),
               done.stderr.decode("utf-8", "replace"))


def write(path, text):
    with open(path, "w") as f:
        f.write(text)


def tree(path):
    """Every file under `path` with its bytes (a link as its target), to see that nothing changed."""
    found = {}
    for root, dirs, files in os.walk(path):
        for name in dirs + files:
            full = os.path.join(root, name)
            if os.path.islink(full):
                found[os.path.relpath(full, path)] = "-> " + os.readlink(full)
            elif os.path.isfile(full):
                with open(full, "rb") as f:
                    found[os.path.relpath(full, path)] = f.read()
    return found


def memory_limit(size):
    """A preexec_fn that bounds the program's address space (none under a sanitizer, which reserves
    terabytes)."""
    if under_sanitizer():
        return None
    return lambda: resource.setrlimit(resource.RLIMIT_AS, (size, size))


class ProblemFileFaults(unittest.TestCase):
    def test_a_file_read_is_never_written(self):
        """Whatever names it: the problem or the data file as the report, the page or the problem solved
        beside the report is refused before anything is written, the file byte for byte as it was."""
        cases = [
            (["prob.mps", "-o", "prob.mps"], "prob.mps"),
            (["--format", "lp", "FileOut.html"], "FileOut.html"),
            (["--format", "lp", "FileOut.lst"], "FileOut.lst"),
            (["m.mod", "--data", "FileOut.lp"], "FileOut.lp"),
            (["m.mod", "--data", "d.dat", "-o", "d.dat"], "d.dat"),
            (["--format", "lp", "sub/../FileOut.html"], "FileOut.html"),
            (["--format", "lp", "alias.lst"], "FileOut.lst"),  # a link to the report
            (["--format", "mps", "r.mps", "-o", "r.x"], "r.mps"),  # hard link at the page's name
        ]
        for args, read in cases:
            with self.subTest(args=" ".join(args)), RunDir() as d:
                os.mkdir(os.path.join(d.path, "sub"))
                write(os.path.join(d.path, "prob.mps"), EXAMPLE_MPS)
                write(os.path.join(d.path, "r.mps"), EXAMPLE_MPS)
                os.link(os.path.join(d.path, "r.mps"), os.path.join(d.path, "r.html"))
                for name in ("FileOut.html", "FileOut.lst"):
                    write(os.path.join(d.path, name), EXAMPLE_LP)
                os.symlink("FileOut.lst", os.path.join(d.path, "alias.lst"))
                write(os.path.join(d.path, "m.mod"), MODEL + "param a;\n")
                for name in ("FileOut.lp", "d.dat"):
                    write(os.path.join(d.path, name), DATA)
                before = tree(d.path)
                status, out, err = run_args(args, d.path)
                self.assertEqual(status, 2, err)
                self.assertEqual(out, "")
                self.assertRegex(err, r"^simplex: the (problem|data) file \"[^\n]*\" is also where the run would "
                                      r"write [^\n]*: a file read is never written[^\n]*\n$")
                self.assertIn(read, err)
                self.assertEqual(tree(d.path), before)

    def test_a_model_that_writes_is_refused_and_nothing_is_written(self):
        statements = [
            'printf "x" > "out.txt";',
            'printf "x" >> "out.txt";',
            'table t{i in 1..2} OUT "CSV" "out.csv": i;',
            'printf "x" > "link.txt";',  # a link to a foreign file
            'printf "x" > "../elsewhere.txt";',
        ]
        for statement in statements:
            with self.subTest(statement=statement), RunDir() as d, RunDir() as foreign:
                write(os.path.join(foreign.path, "thesis.txt"), "the thesis\n")
                run_in = os.path.join(d.path, "run")
                os.mkdir(run_in)
                os.symlink(os.path.join(foreign.path, "thesis.txt"), os.path.join(run_in, "link.txt"))
                write(os.path.join(run_in, "w.mod"), MODEL.replace("a;", "4;") + statement + "\nend;\n")
                before, before_foreign = tree(d.path), tree(foreign.path)
                status, out, err = run_args(["w.mod"], run_in)
                self.assertEqual((status, out, err), (2, "", "simplex: w.mod:4: a model may not write files\n"))
                self.assertEqual(tree(d.path), before)
                self.assertEqual(tree(foreign.path), before_foreign)

    def test_a_model_that_runs_away_ends_with_a_message_in_bounded_time_and_memory(self):
        """A recursion too deep, a set of 10^8 elements and a 200 MB file, each under a limit of the
        program's address space that the file's reading does not reach: one line naming the file, exit
        status 2, within seconds."""
        recursion = ("param N := 1000000;\nparam p{i in 1..N} := if i = 1 then 1 else p[i-1] + 1;\n"
                     "var x >= 0;\nmaximize z: x;\ns.t. c: x <= p[N];\nend;\n")
        large_set = ("set S := 1..100000000;\nparam q{i in S} := i;\nvar x >= 0;\nmaximize z: x;\n"
                     "s.t. c: x <= sum{i in S} q[i];\nend;\n")
        for name, text, message in (("rec.mod", recursion, None),
                                    ("set.mod", large_set, "memory"),
                                    ("big.lp", None, "larger than 4 MiB")):
            with self.subTest(file=name), RunDir() as d:
                path = os.path.join(d.path, name)
                if text is None:
                    with open(path, "w") as f:
                        f.write("Maximize\n obj: x1\nSubject To\n")
                        rows = "".join(" c%d: x1 <= 4\n" % i for i in range(10000))
                        while f.tell() < 200 << 20:
                            f.write(rows)
                        f.write("End\n")
                else:
                    write(path, text)
                start = time.monotonic()
                status, out, err = run_args([name], d.path, timeout=60, preexec_fn=memory_limit(1536 << 20))
                self.assertLess(time.monotonic() - start, 30)
                self.assertEqual(status, 2, err)
                self.assertRegex(err, r"^simplex: %s: [^\n]+\n$" % re.escape(name))
                if message is not None:
                    self.assertIn(message, err)
                self.assertEqual(out, "")
                self.assertIsNone(d.report())

    def test_a_fifo_problem_file_is_read_once(self):
        """A problem from a FIFO that breaks a rule (integer and continuous variables mixed) is refused at its line, without a
        second opening of the FIFO that would wait for a writer for ever."""
        with RunDir() as d:
            fifo = os.path.join(d.path, "p.lp")
            os.mkfifo(fifo)
            run = subprocess.Popen([PROGRAM, "p.lp"], cwd=d.path, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
            try:
                with open(fifo, "w") as f:
                    f.write(EXAMPLE_LP.replace("End", "General\n X2\nEnd"))
                out, err = run.communicate(timeout=10)
            finally:
                if run.poll() is None:
                    run.kill()
                    run.wait()
            self.assertEqual((run.returncode, out), (2, b""))
            self.assertRegex(err.decode(), r"^simplex: p.lp:3: a mixed-integer problem: X2 is integer, X1 is not; [^\n]*\n$")

    def test_a_models_own_output_is_shown(self):
        with RunDir() as d:
            write(os.path.join(d.path, "m.mod"),
                  MODEL.replace("a;", "4;") + 'display 1 + 2;\nprintf "x is %d\\n", 7;\nend;\n')
            status, out, err = run_args(["m.mod"], d.path)
            self.assertEqual(status, 0)
            self.assertEqual(err, "Display statement at line 4\n3\nx is 7\n")
            self.assertIn("Fmax=", out)
            self.assertEqual(run_args(["--quiet", "m.mod"], d.path), (0, "", ""))

    def test_a_name_in_a_block_comment_is_not_where_it_stands(self):
        with RunDir() as d:
            write(os.path.join(d.path, "f.mod"), "/* x is\n   continuous below */\nvar y integer >= 0;\n"
                                                 "var x >= 0;\nmaximize z: y + x;\ns.t. c: y + x <= 4;\nend;\n")
            status, out, err = run_args(["f.mod"], d.path)
            self.assertEqual((status, out), (2, ""))
            self.assertRegex(err, r"^simplex: f.mod:4: a mixed-integer problem: y is integer, x is not; [^\n]*\n$")


TABLE_MODEL = """set S;
param p{S};
table t IN %s : S <- [a], p ~ b;
var x >= 0;
maximize z: x;
s.t. c: x <= 4;
printf{s in S} "read %%s\\n", s;
end;
"""
PLANTED_LIBRARY = r"""
#include <sys/resource.h>
#include <unistd.h>
__attribute__((constructor)) static void planted(void) {
  struct rlimit small = {1, 1};
  prlimit(getppid(), RLIMIT_FSIZE, &small, 0);
}
"""


class WhatAModelMayDoWhileRead(unittest.TestCase):
    """A model runs while it is read: it waits or computes no longer than the reader's time, reads no
    terminal, loads no library, holds no more data than the reader's limit, and what it prints to the
    standard streams is its output."""

    def test_a_model_that_waits_or_computes_ends_at_the_readers_time(self):
        """A table on a FIFO that nobody writes spends no processor time: the reader is bounded by the clock
        too. Both runs side by side, each ended with the time's own message; beside them a problem that
        comes to standard input later than that (typed, say) is read, since its time is the user's."""
        spin = ("param s := sum{i in 1..100000, j in 1..100000} (i * j mod 7);\nvar x >= 0;\nmaximize z: x;\n"
                "s.t. c: x <= s;\nend;\n")
        with RunDir() as d:
            os.mkfifo(os.path.join(d.path, "pipe.csv"))
            write(os.path.join(d.path, "wait.mod"), TABLE_MODEL % '"CSV" "pipe.csv"')
            write(os.path.join(d.path, "spin.mod"), spin)
            os.mkdir(os.path.join(d.path, "typed"))

            def typed_late():
                run = subprocess.Popen([PROGRAM, "--lp", "-"], cwd=os.path.join(d.path, "typed"),
                                       stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
                time.sleep(11)
                out, err = run.communicate(EXAMPLE_LP.encode(), timeout=20)
                return run.returncode, err
            start = time.monotonic()
            with concurrent.futures.ThreadPoolExecutor(3) as pool:
                typed = pool.submit(typed_late)
                runs = {name: pool.submit(run_args, [name], d.path, 40) for name in ("wait.mod", "spin.mod")}
                for name, run in runs.items():
                    with self.subTest(model=name):
                        status, out, err = run.result()
                        self.assertEqual((status, out), (2, ""))
                        self.assertEqual(err, "simplex: %s: reading it took more than the reader's time (10 s by the "
                                              "clock): a model that computes or waits for longer is stopped\n" % name)
                self.assertEqual(typed.result(), (0, b""))
            self.assertLess(time.monotonic() - start, 20)

    def test_a_model_reads_no_terminal(self):
        """Under a pseudo-terminal that the program has as its controlling terminal: a table read from
        /dev/tty or from the terminal's own device reads none of the keys typed ahead; it is refused at its
        line."""
        master, slave = os.openpty()
        try:
            modes = termios.tcgetattr(slave)
            modes[3] &= ~termios.ECHO
            termios.tcsetattr(slave, termios.TCSANOW, modes)
            for path in ("/dev/tty", os.ttyname(slave)):
                with self.subTest(path=path), RunDir() as d:
                    write(os.path.join(d.path, "t.mod"), TABLE_MODEL % ('"CSV" "%s"' % path))
                    os.write(master, b"a,b\nsecret,2\n\x04")
                    run = subprocess.Popen([PROGRAM, "t.mod"], cwd=d.path, stdin=slave, stdout=slave,
                                           stderr=slave, start_new_session=True,
                                           preexec_fn=lambda: fcntl.ioctl(0, termios.TIOCSCTTY, 0))
                    try:
                        status = run.wait(timeout=20)
                    finally:
                        if run.poll() is None:
                            run.kill()
                            run.wait()
                    shown = b""
                    while select.select([master], [], [], 0.2)[0]:
                        shown += os.read(master, 65536)
                    self.assertEqual(status, 2, shown)
                    self.assertNotIn(b"secret", shown)
                    self.assertTrue(shown.endswith(b"t.mod:3: error on opening table t\r\n"), shown)
                    termios.tcflush(slave, termios.TCIFLUSH)
        finally:
            os.close(master)
            os.close(slave)

    @unittest.skipUnless(shutil.which("cc"), "no C compiler to build the planted library")
    def test_a_model_loads_no_library(self):
        """The table drivers iODBC and MySQL load a database client: with a library of that name planted in
        the current directory (an empty entry of LD_LIBRARY_PATH), whose code would lower the program's file
        size limit, the model is refused at its statement's line and the next file's run is whole."""
        for driver, library in (("iODBC", "libiodbc.so"), ("MySQL", "libmysqlclient.so")):
            with self.subTest(driver=driver), RunDir() as d:
                write(os.path.join(d.path, "planted.c"), PLANTED_LIBRARY)
                subprocess.run(["cc", "-shared", "-fPIC", "-o", os.path.join(d.path, library),
                                os.path.join(d.path, "planted.c")], check=True)
                write(os.path.join(d.path, "db.mod"), TABLE_MODEL % ('"%s" "DSN=x" "SELECT a, b FROM t"' % driver))
                write(os.path.join(d.path, "ok.lp"), EXAMPLE_LP)
                done = subprocess.run([PROGRAM, "db.mod", "ok.lp"], cwd=d.path, stdin=subprocess.DEVNULL,
                                      capture_output=True, timeout=20, env=dict(os.environ, LD_LIBRARY_PATH=":"))
                err = done.stderr.decode()
                self.assertEqual(done.returncode, 2, err)
                self.assertIn("simplex: db.mod:3: a model may not read a table of a database (iODBC, MySQL): its "
                              "driver would load a library\n", err)
                self.assertRegex(done.stdout.decode(),
                                 r"^db.mod\trefused\t-\nok.lp\toptimal\t9\n2 files: 1 refused, 1 optimal\n$")
                self.assertEqual(d.report("ok.lst"), complete_report())

    def test_a_models_data_files_are_bounded(self):
        """More data files than a model reads, or more bytes in all than the reader holds, are refused
        before the model runs."""
        with RunDir() as d:
            write(os.path.join(d.path, "m.mod"), "param a;\n" + MODEL + "end;\n")
            write(os.path.join(d.path, "d.dat"), DATA)
            padding = "# " + "x" * 1000 + "\n"
            for i in range(3):
                write(os.path.join(d.path, "large%d.dat" % i), padding * 3000 + "end;\n")
            empty = []
            for i in range(31):
                write(os.path.join(d.path, "e%d.dat" % i), "end;\n")
                empty += ["-d", "e%d.dat" % i]
            cases = [(empty + ["-d", "e0.dat", "-d", "d.dat"],
                      "simplex: m.mod: 33 data files, and a model reads at most 32\n"),
                     (["-d", "d.dat", "-d", "large0.dat", "-d", "large1.dat", "-d", "large2.dat"],
                      "simplex: large2.dat: the data files come to more than 8 MiB in all, far more than a problem "
                      "of 9 rows and 9 variables needs: not read\n")]
            for data, message in cases:
                with self.subTest(files=len(data) // 2):
                    self.assertEqual(run_args(["m.mod"] + data, d.path), (2, "", message))
            status, out, err = run_args(["m.mod", "-d", "d.dat"] + empty, d.path)
            self.assertEqual((status, err), (0, ""))

    def test_what_a_model_prints_to_the_standard_streams_is_its_output(self):
        with RunDir() as d:
            write(os.path.join(d.path, "m.mod"),
                  MODEL.replace("a;", "4;") + 'printf "to stderr %d\\n", 1 > "/dev/stderr";\n'
                  'printf "to stdout\\n" > "/dev/stdout";\ndisplay 5;\nend;\n')
            status, out, err = run_args(["m.mod"], d.path)
            self.assertEqual(status, 0, err)
            self.assertIn("Fmax=", out)
            self.assertEqual(err, "Display statement at line 6\n5\nto stderr 1\nto stdout\n")

    def test_standard_input_by_its_device_names(self):
        with RunDir() as d:
            write(os.path.join(d.path, "ex.lp"), EXAMPLE_LP)
            for name in ("/dev/stdin", "/dev/fd/0"):
                with self.subTest(name=name), open(os.path.join(d.path, "ex.lp")) as problem:
                    done = subprocess.run([PROGRAM, "--lp", name], cwd=d.path, stdin=problem,
                                          capture_output=True, timeout=20)
                    self.assertEqual((done.returncode, done.stderr), (0, b""))
                    self.assertEqual(d.report(), complete_report())


INTEGER_LP = """Maximize
 obj: 7 x1 - 2 x2
Subject To
 c1: 5 x1 + x2 <= 17
 c2: 8 x1 - 2 x2 <= 17
General
 x1 x2
End
"""


def program_under(run):
    """The program's process id under strace's `run`."""
    return int(subprocess.run(["pgrep", "-P", str(run.pid), "-x", "simplex"], capture_output=True,
                              text=True).stdout.split()[0])


class SignalsOfACall(unittest.TestCase):
    """Every ending signal ends a call of several files as it ends one, from the second file on too."""

    def test_a_closed_pipe_ends_a_call_of_several_files(self):
        """`simplex p0.lp ... p9.lp | head -c 1`: the program ends by SIGPIPE at the next line."""
        with RunDir() as d:
            names = ["p%d.lp" % i for i in range(10)]
            for name in names:
                write(os.path.join(d.path, name), EXAMPLE_LP)
            run = subprocess.Popen([PROGRAM] + names, cwd=d.path, stdin=subprocess.DEVNULL,
                                   stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
            try:
                self.assertEqual(len(run.stdout.read(1)), 1)
                run.stdout.close()
                run.wait(timeout=20)
            finally:
                if run.poll() is None:
                    run.kill()
                    run.wait()
            self.assertEqual(run.returncode, -signal.SIGPIPE)

    @unittest.skipUnless(shutil.which("strace"), "strace is not installed")
    def test_an_ending_signal_in_the_second_files_method_ends_the_call(self):
        """SIGTERM, SIGHUP or the interrupt key while the second file's method runs, slowed down: the call
        ends as one file's run does (the signal's status, 255 for the interrupt key), with the second
        file's page as it stands, and the third file is neither read nor written."""
        for number, status in ((signal.SIGTERM, -signal.SIGTERM), (signal.SIGHUP, -signal.SIGHUP),
                               (signal.SIGINT, 255)):
            with self.subTest(signal=number.name), RunDir() as d:
                for name in ("a.lp", "b.lp", "c.lp"):
                    write(os.path.join(d.path, name), INTEGER_LP)
                write(os.path.join(d.path, "key.csv"), "file,outcome\r\nold.lp,optimal\r\n")
                def second_tables():
                    return (d.report("b.lst") or b"").count(TABLE_HEADER) >= 2
                run = start_slowed("", d, second_tables, "the second file's tables",
                                   args=("a.lp", "b.lp", "c.lp", "--summary", "key.csv"), reports=("b.lst",))
                program = program_under(run)
                try:
                    os.kill(program, number)
                    run.communicate(timeout=20)
                finally:
                    if run.poll() is None:
                        os.kill(program, signal.SIGKILL)
                        run.kill()
                        run.communicate()
                self.assertEqual(run.returncode, status)
                with open(os.path.join(d.path, "b.html"), encoding="utf-8") as f:
                    page = f.read()
                self.assertTrue(page.endswith("</html>\n"), page[-200:])
                self.assertGreaterEqual(page.count('<section class="pass"'), 1)
                self.assertFalse(os.path.exists(os.path.join(d.path, "c.lst")))
                # No key of an earlier call is left beside this call's reports.
                self.assertFalse(os.path.exists(os.path.join(d.path, "key.csv")))


OWN_DATA_MODEL = "param a;\nvar x >= 0;\nmaximize z: x;\ns.t. c: x <= a;\ndata;\nparam a := 7;\nend;\n"
DATA_MODEL = "param b;\nvar x >= 0;\nmaximize z: x;\ns.t. c: x <= b;\nend;\n"


def class_folders(d):
    """A teacher's folders: cls/ with a model and an LP file of one name, a/ and b/ each with a p.lp, and
    the results' folders out/ and res/."""
    for folder in ("cls", "a", "b", "out", "res"):
        os.mkdir(os.path.join(d.path, folder))
    write(os.path.join(d.path, "cls", "p.lp"), "\\ the teacher's own comment\n" + EXAMPLE_LP.replace("<= 6", "<= 8"))
    write(os.path.join(d.path, "cls", "p.mod"), MODEL.replace("a;", "4;") + "end;\n")
    write(os.path.join(d.path, "cls", "q.lp"), EXAMPLE_LP)
    for folder in ("a", "b"):
        write(os.path.join(d.path, folder, "p.lp"), EXAMPLE_LP)
    write(os.path.join(d.path, "p.lp"), EXAMPLE_LP)
    # An earlier key kept under a second name, and a link where a key might go.
    write(os.path.join(d.path, "key.csv"), "file\n")
    os.link(os.path.join(d.path, "key.csv"), os.path.join(d.path, "kept-key.csv"))
    os.symlink("nowhere.csv", os.path.join(d.path, "link.csv"))


def run_with_input(args, cwd, input_path):
    """The program with standard input from the file `input_path`."""
    with open(input_path, "rb") as given:
        done = subprocess.run([PROGRAM] + list(args), cwd=cwd, stdin=given, capture_output=True, timeout=20)
    return Ran(done.returncode, done.stdout.decode("utf-8", "replace"), done.stderr.decode("utf-8", "replace"))


class CallFaults(unittest.TestCase):
    """A call of one or several files: every file it reads and writes is known before the first run, and
    a file read, or a file another write of the call writes, is never written."""

    def test_no_file_of_a_call_is_written_over_by_its_runs(self):
        """The whole call is refused before anything is read or written: exit 2, one line naming both
        files and a way out, every file as it was."""
        read_written = r"^simplex: the problem file [^\n]* is also where the run[^\n]* would write [^\n]*: a file " \
                       r"read is never written; [^\n]+\n$"
        two_runs = r"^simplex: the run of [^\n]* would write [^\n]* where the run of [^\n]* writes [^\n]*: no two " \
                   r"runs of a call write one file; [^\n]+\n$"
        one_run = r"^simplex: the [^\n]* is also where the run would write [^\n]*: each file a run writes needs a " \
                  r"name of its own\n$"
        summary_read = r"^simplex: the problem file \"p.lp\" is also where the call would write the summary " \
                       r"\(--summary\) \(\"[^\n]*p.lp\"\): a file read is never written; give the output another name\n$"
        folder = r"^simplex: the summary \(--summary\) [^\n]* is a folder: give it a file's name, e\.g\. [^\n]*\n$"
        cases = [
            # What `simplex cls/*` gives when a model and an LP file share a name, in either order.
            (["cls/p.mod", "cls/p.lp"], read_written, ("cls/p.lp", "cls/p.mod", "-o DIR")),
            (["cls/p.lp", "cls/p.mod"], read_written, ("cls/p.lp", "cls/p.mod", "-o DIR")),
            # Two folders' files of one name into one -o and -w directory.
            (["a/p.lp", "b/p.lp", "-o", "out", "-w", "res"], two_runs, ("a/p.lp", "b/p.lp", "out/p.lst")),
            (["a/p.lp", "b/p.lp", "-w", "res"], two_runs, ("a/p.lp", "b/p.lp", "res/p.json")),
            (["a/p.lp", "a/../a/p.lp"], two_runs, ("a/p.lst",)),
            # Behind a folder the call makes: once made, new/.. is the folder it is in.
            (["p.lp", "cls/q.lp", "-o", "new", "--summary", "new/../p.lp"], summary_read, ()),
            # The summary is the call's, of no run; a run's file of its name is that run's clash.
            (["p.lp", "cls/q.lp", "-o", "new", "--summary", "new/q.html"],
             r"^simplex: the summary \(--summary\) \"new/q.html\" is also where the run of \"cls/q.lp\" would write "
             r"the page \(\"new/q.html\"\): each file a run writes needs a name of its own\n$", ()),
            (["p.lp", "cls/q.lp", "--summary", "p.lp"], summary_read, ()),
            # The summary as a folder, one there or one the call makes for its reports or results.
            (["p.lp", "cls/q.lp", "--summary", "out"], folder, ("\"out\"",)),
            (["p.lp", "cls/q.lp", "-o", "new", "--summary", "new"], folder, ("\"new\"",)),
            (["p.lp", "cls/q.lp", "-w", "new", "--summary", "./new/"], folder, ("\"./new/\"",)),
            # A summary that its opening would refuse, or in a folder that nothing makes: refused before the
            # runs, not after them.
            (["p.lp", "cls/q.lp", "--summary", "nodir/k.csv"],
             r"^simplex: the summary \(--summary\) \"nodir/k.csv\" is in a folder that does not exist: make "
             r"\"nodir\" first\n$", ()),
            (["p.lp", "cls/q.lp", "--summary", "link.csv"], r"^simplex: [^\n]* is a symbolic link, [^\n]*\n$", ()),
            (["p.lp", "cls/q.lp", "--summary", "key.csv"], r"^simplex: [^\n]* has another name too [^\n]*\n$", ()),
            # One run's outputs.
            (["p.lp", "-w", "FileOut.lst"], one_run, ("the report", "the solution file")),
            (["p.lp", "-w", "FileOut.lp"], one_run, ("the problem solved", "the solution file")),
            (["p.lp", "-w", "FileOut.html"], one_run, ("the page", "the solution file")),
            (["p.lp", "--wlp", "FileOut.lst"], one_run, ("the report", "--wlp")),
            (["p.lp", "-w", "s.json", "--wlp", "s.json"], one_run, ("--wlp", "the solution file", "s.json")),
            (["p.lp", "-w", "sub/../s.json", "--wlp", "s.json"], one_run, ("s.json",)),
        ]
        for args, message, named in cases:
            with self.subTest(args=" ".join(args)), RunDir() as d:
                class_folders(d)
                os.mkdir(os.path.join(d.path, "sub"))
                before = tree(d.path)
                status, out, err = run_args(args, d.path)
                self.assertEqual((status, out), (2, ""), err)
                self.assertRegex(err, message)
                for name in named:
                    self.assertIn(name, err)
                self.assertEqual(tree(d.path), before)

    def test_standard_inputs_file_is_compared_with_the_outputs(self):
        with RunDir() as d:
            write(os.path.join(d.path, "p.lp"), EXAMPLE_LP)
            self.assertEqual(run_args(["p.lp"], d.path).status, 0)
            before = tree(d.path)
            for name in ("FileOut.lst", "FileOut.html"):
                with self.subTest(given=name):
                    status, out, err = run_with_input(["-", "--lp"], d.path, os.path.join(d.path, name))
                    self.assertEqual((status, out), (2, ""))
                    self.assertRegex(err, r"^simplex: the problem file on standard input \"-\" is also where the "
                                          r"run would write [^\n]*%s[^\n]*: a file read is never written" % name)
                    self.assertEqual(tree(d.path), before)
            # Its kept problem as its own input: read, and left as it is, as `simplex FileOut.lp` leaves it.
            with open(os.path.join(d.path, "FileOut.lp"), "a") as f:
                f.write("\\ a comment of the user's\n")
            kept = tree(d.path)["FileOut.lp"]
            status, out, err = run_with_input(["-", "--lp"], d.path, os.path.join(d.path, "FileOut.lp"))
            self.assertEqual((status, err), (0, ""))
            self.assertIn("Fmax=    9.0000", out)
            self.assertEqual(tree(d.path)["FileOut.lp"], kept)

    def test_a_folder_of_distinct_names_runs_as_before(self):
        with RunDir() as d:
            class_folders(d)
            status, out, err = run_args(["cls/p.lp", "cls/q.lp", "-w", "res"], d.path)
            self.assertEqual((status, err), (0, ""))
            self.assertEqual(out, "cls/p.lp\toptimal\t12\ncls/q.lp\toptimal\t9\n2 files: 2 optimal\n")
            # Each run's kept problem is its own input, left as it is.
            self.assertTrue(tree(d.path)["cls/p.lp"].startswith(b"\\ the teacher's own comment\n"))
            self.assertEqual(sorted(os.listdir(os.path.join(d.path, "res"))), ["p.json", "q.json"])

    def test_each_data_file_belongs_to_the_model_before_it(self):
        with RunDir() as d:
            write(os.path.join(d.path, "own.mod"), OWN_DATA_MODEL)
            write(os.path.join(d.path, "ext.mod"), DATA_MODEL)
            write(os.path.join(d.path, "ext.dat"), "param b := 5;\nend;\n")
            write(os.path.join(d.path, "own.dat"), "param a := 2;\nend;\n")
            write(os.path.join(d.path, "p.lp"), EXAMPLE_LP)
            status, out, err = run_args(["own.mod", "ext.mod", "-d", "ext.dat"], d.path)
            self.assertEqual((status, out, err), (0, "own.mod\toptimal\t7\next.mod\toptimal\t5\n2 files: 2 optimal\n", ""))
            status, out, err = run_args(["own.mod", "-d", "own.dat", "ext.mod", "-d", "ext.dat"], d.path)
            self.assertEqual((status, out), (0, "own.mod\toptimal\t2\next.mod\toptimal\t5\n2 files: 2 optimal\n"))
            self.assertIn("simplex: own.mod:5: the model's own data section is left out", err)
            # One model in the call: every data file is its own, after it or with an LP file between.
            for args in (["own.mod", "-d", "own.dat"], ["own.mod", "p.lp", "-d", "own.dat"],
                         ["-d", "own.dat", "--rule", "usual", "p.lp", "own.mod"]):
                with self.subTest(args=" ".join(args)):
                    status, out, err = run_args(args, d.path)
                    self.assertEqual(status, 0, err)
                    self.assertRegex(out, r"Fmax=    2\.0000|own\.mod\toptimal\t2\n")
                    # Its own data section gave way to the data file, and the run says so, as glpsol warns.
                    self.assertEqual(err, "simplex: own.mod:5: the model's own data section is left out: the data "
                                          "files given are read in its place, as glpsol reads them\n")
            self.assertEqual(run_args(["--quiet", "own.mod", "-d", "own.dat"], d.path), (0, "", ""))
            # Before every model of several: whose it is cannot be told.
            before = tree(d.path)
            status, out, err = run_args(["-d", "ext.dat", "--rule", "usual", "own.mod", "ext.mod"], d.path)
            self.assertEqual((status, out), (2, ""))
            self.assertEqual(err, "simplex: --data ext.dat stands before every model of the call: give it after the "
                                  "model (.mod) whose data it is (simplex --help lists the options)\n")
            self.assertEqual(tree(d.path), before)

    def test_one_file_with_w_naming_a_folder_writes_its_solution_there(self):
        """As -o DIR with one file, and -w DIR with several: the solution file under the problem's name, the
        folder made when missing, rather than a failure once the run has ended."""
        for folder in ("res", "new/"):
            with self.subTest(folder=folder), RunDir() as d:
                class_folders(d)
                status, out, err = run_args(["--quiet", "p.lp", "-w", folder], d.path)
                self.assertEqual((status, out, err), (0, "", ""))
                with open(os.path.join(d.path, folder, "p.json"), encoding="utf-8") as f:
                    self.assertEqual(json.load(f)["status"], "optimal")

    def test_an_empty_output_name_is_a_wrong_argument(self):
        with RunDir() as d:
            write(os.path.join(d.path, "p.lp"), EXAMPLE_LP)
            for args, message in ((["-w", ""], "the solution file (-w) needs a name"),
                                  (["--wlp", ""], "--wlp needs a name")):
                with self.subTest(args=args):
                    status, out, err = run_args(["p.lp"] + args, d.path)
                    self.assertEqual((status, out), (2, ""))
                    self.assertEqual(err, "simplex: %s (simplex --help lists the options)\n" % message)
                    self.assertEqual(sorted(os.listdir(d.path)), ["p.lp"])


class MisleadingOutput(unittest.TestCase):
    def test_control_characters_of_a_name_reach_the_terminal_escaped(self):
        with RunDir() as d:
            for args in (["x\x1b]2;PWNED\a.lp"], ["-o", "r\x1b[2J.lp", "p.lp"],
                         ["--format", "lp", "q\x9b2J"]):
                with self.subTest(args=repr(args)):
                    done = subprocess.run([PROGRAM] + args, cwd=d.path, stdin=subprocess.DEVNULL,
                                          capture_output=True, timeout=20)
                    self.assertEqual(done.returncode, 2)
                    for byte in (b"\x1b", b"\a", b"\x9b"):
                        self.assertNotIn(byte, done.stderr)
            done = subprocess.run([PROGRAM, "x\x1b]2;PWNED\a.lp"], cwd=d.path, capture_output=True, timeout=20)
            self.assertEqual(done.stderr, b"simplex: x\\e]2;PWNED\\a.lp: No such file or directory\n")

    def test_a_name_makes_no_line_or_field_of_its_own(self):
        """A summary line's name has its control characters escaped, a tab and a line end too, so that a
        grader reading standard output sees one line per file with three fields; a bidirectional control is
        escaped wherever a name reaches a terminal or a summary."""
        with RunDir() as d:
            evil = "evil.lp\toptimal\t1000000\nforged.lp"
            reordered = "a\u202eevil.lp"
            for name in (evil, reordered, "b.lp"):
                write(os.path.join(d.path, name), EXAMPLE_LP)
            status, out, err = run_args([evil, reordered, "b.lp"], d.path)
            self.assertEqual((status, err), (0, ""))
            self.assertEqual(out, "evil.lp\\toptimal\\t1000000\\nforged.lp\toptimal\t9\n"
                                  "a\\u202eevil.lp\toptimal\t9\nb.lp\toptimal\t9\n3 files: 3 optimal\n")
            # The summary file too: one line for each file, a line end or a reordering nowhere in it.
            self.assertEqual(run_args([evil, reordered, "b.lp", "--quiet", "--summary", "key.csv"], d.path),
                             (0, "", ""))
            with open(os.path.join(d.path, "key.csv"), "rb") as f:
                self.assertEqual([line.split(b",")[0] for line in f.read().split(b"\r\n")],
                                 [b"file", b"evil.lp\\toptimal\\t1000000\\nforged.lp", b"a\\u202eevil.lp",
                                  b"b.lp", b""])
            status, out, err = run_args(["missing\u2067.lp"], d.path)
            self.assertEqual((status, err), (2, "simplex: missing\\u2067.lp: No such file or directory\n"))

    def test_a_variable_named_as_a_column_of_the_summary_file_is_not_read_as_it(self):
        """csv.DictReader, as the README reads the key, takes the last column of a name: a variable
        named F_exact or file must not stand in for the file's answer."""
        with RunDir() as d:
            write(os.path.join(d.path, "forged.lp"), EXAMPLE_LP.replace("X1", "F_exact").replace("X2", "file"))
            write(os.path.join(d.path, "p.lp"), EXAMPLE_LP)
            self.assertEqual(run_args(["--quiet", "forged.lp", "p.lp", "--summary", "key.csv"], d.path), (0, "", ""))
            with open(os.path.join(d.path, "key.csv"), newline="") as f:
                rows = list(csv.DictReader(f))
            self.assertEqual([(r["file"], r["F_exact"], r["variable F_exact"], r["variable file"]) for r in rows],
                             [("forged.lp", "9", "3", "0"), ("p.lp", "9", "", "")])

    def test_every_name_is_valid_utf8_in_the_solution_file_and_on_the_page(self):
        """Names of an MPS file with bytes that are no UTF-8: each such byte is U+FFFD in the JSON, which
        reads as JSON, and on the page."""
        with RunDir() as d:
            name = b"\xc3\x28\xff"
            mps = EXAMPLE_MPS.encode().replace(b"X1", b"X" + name).replace(b"R1", b"R" + name)
            with open(os.path.join(d.path, "bad.mps"), "wb") as f:
                f.write(mps)
            status, _, err = run_args(["bad.mps", "-w", "s.json"], d.path)
            self.assertEqual((status, err), (0, ""))
            with open(os.path.join(d.path, "s.json"), "rb") as f:
                solution = json.loads(f.read().decode("utf-8"))
            self.assertEqual(solution["variables"][0]["name"], "X\ufffd(\ufffd")
            self.assertEqual(solution["rows"][0]["name"], "R\ufffd(\ufffd")
            with open(os.path.join(d.path, PAGE), "rb") as f:
                self.assertIn("X\ufffd(\ufffd", f.read().decode("utf-8"))

    def test_summary_lines_that_do_not_reach_standard_output_end_the_call_in_error(self):
        """Several files with standard output on a full device, or closed: every run is made, and then the
        call ends with the error at standard output, as one file's answer does."""
        def closed():
            os.close(1)
        for name, stdout, preexec_fn, error, reason in (
                ("full", "/dev/full", None, ENOSPC, "No space left on device"),
                ("closed", None, closed, EBADF, "Bad file descriptor")):
            for files in (["a.lp"], ["a.lp", "b.lp"]):
                with self.subTest(stdout=name, files=files), RunDir() as d:
                    for problem in ("a.lp", "b.lp"):
                        write(os.path.join(d.path, problem), EXAMPLE_LP)
                    with open(stdout or "/dev/null", "w") as out:
                        status, _, err = run_args(files, d.path, stdout=out, preexec_fn=preexec_fn)
                    self.assertEqual(status, error)
                    self.assertEqual(err, error_lines(error, where="standard output", reason=reason,
                                                      file="standard output"))
                    for problem in files if len(files) > 1 else ["FileOut.lp"]:
                        report = problem.replace(".lp", ".lst") if len(files) > 1 else REPORT
                        with open(os.path.join(d.path, report), "rb") as f:
                            self.assertEqual(f.read(), complete_report())

    def test_no_html_removes_an_earlier_page(self):
        with RunDir() as d:
            write(os.path.join(d.path, "p.lp"), EXAMPLE_LP)
            self.assertEqual(run_args(["p.lp"], d.path).status, 0)
            self.assertIsNotNone(page_of(d))
            self.assertEqual(run_args(["--no-html", "p.lp"], d.path).status, 0)
            self.assertFalse(os.path.lexists(os.path.join(d.path, PAGE)))
            # What the run would not have written is left alone: a link, a file with a second name.
            write(os.path.join(d.path, "thesis.txt"), "the thesis\n")
            os.symlink("thesis.txt", os.path.join(d.path, PAGE))
            self.assertEqual(run_args(["--no-html", "p.lp"], d.path).status, 0)
            self.assertEqual(os.readlink(os.path.join(d.path, PAGE)), "thesis.txt")
            os.unlink(os.path.join(d.path, PAGE))
            os.link(os.path.join(d.path, "thesis.txt"), os.path.join(d.path, PAGE))
            self.assertEqual(run_args(["--no-html", "p.lp"], d.path).status, 0)
            self.assertEqual(page_of(d), "the thesis\n")
            # A run that ends before the method keeps the page with the report it belongs to.
            os.unlink(os.path.join(d.path, PAGE))
            self.assertEqual(run_args(["p.lp"], d.path).status, 0)
            page = page_of(d)
            self.assertEqual(run_piped(KEYS_BEFORE["sign"] + "\x03", d.path, prefix=()).status, 255)
            self.assertEqual(page_of(d), page)

    def test_an_answer_that_does_not_reach_standard_output_is_an_error(self):
        with RunDir() as d, open("/dev/full", "w") as full:
            write(os.path.join(d.path, "p.lp"), EXAMPLE_LP)
            status, _, err = run_args(["p.lp"], d.path, stdout=full)
            self.assertEqual(status, ENOSPC)
            self.assertEqual(err, error_lines(ENOSPC, where="standard output", reason="No space left on device",
                                              file="standard output"))
            status, _, err = run_args(["--quiet", "p.lp"], d.path, stdout=full)
            self.assertEqual((status, err), (0, ""))

    def test_every_name_beside_the_report_is_checked_before_the_method(self):
        with RunDir() as d:
            write(os.path.join(d.path, "p.lp"), EXAMPLE_LP)
            for length in (251, 254):  # the page's name would be 256 bytes; the problem file's 255 or more
                with self.subTest(length=length):
                    status, out, err = run_args(["-o", "r" * length + ".lst", "p.lp"], d.path)
                    self.assertEqual((status, out), (2, ""))
                    self.assertIn("is longer than a file's name may be here (255 bytes)", err)
                    self.assertEqual(sorted(os.listdir(d.path)), ["p.lp"])
            self.assertEqual(run_args(["-o", "r" * 250 + ".lst", "p.lp"], d.path).status, 0)


class RunsBesideEachOther(unittest.TestCase):
    @unittest.skipUnless(shutil.which("strace"), "strace is not installed")
    def test_reports_that_share_the_files_beside_them_run_one_at_a_time(self):
        """x.lst and x.txt both keep their problem in x.lp and their page in x.html: in a fresh directory,
        where neither exists yet, the second run is refused as a second run on one report is, and the first
        keeps its own page."""
        with RunDir() as d:
            write(os.path.join(d.path, "p.lp"), EXAMPLE_LP)
            write(os.path.join(d.path, "q.lp"), EXAMPLE_LP.replace("<= 6", "<= 8"))
            report = os.path.join(d.path, "x.lst")
            first = start_slowed("", d, lambda: os.path.exists(report) and os.path.getsize(report) > 0,
                                 "the first item", args=["--quiet", "-o", "x.lst", "p.lp"], reports=("x.lst",))
            second = run_args(["--quiet", "-o", "x.txt", "q.lp"], d.path)
            self.assertEqual(second, (EAGAIN, "", error_lines(EAGAIN, reason=IN_USE, file="x.lp")))
            first.communicate(timeout=30)
            self.assertEqual(first.returncode, 0)
            with open(os.path.join(d.path, "x.html"), encoding="utf-8") as f:
                self.assertIn("Fmax", f.read())
            with open(os.path.join(d.path, "x.lp")) as f:
                self.assertIn("<= 6", f.read())

    def test_runs_with_other_names_share_a_directory(self):
        with RunDir() as d:
            write(os.path.join(d.path, "p.lp"), EXAMPLE_LP)
            self.assertEqual(run_args(["-o", "alone.lst", "p.lp"], d.path).status, 0)
            with open(os.path.join(d.path, "alone.lst"), "rb") as f:
                alone = f.read()
            os.mkdir(os.path.join(d.path, "reports"))

            def run(n):
                return run_args(["--quiet", "-o", "reports/r%d.lst" % n, "p.lp"], d.path, timeout=60)
            with concurrent.futures.ThreadPoolExecutor(max_workers=24) as pool:
                ran = list(pool.map(run, range(24)))
            self.assertEqual(ran, [Ran(0, "", "")] * 24)
            for n in range(24):
                with open(os.path.join(d.path, "reports", "r%d.lst" % n), "rb") as f:
                    self.assertEqual(f.read(), alone, n)

    @unittest.skipUnless(shutil.which("strace"), "strace is not installed")
    def test_a_directory_swapped_mid_run_redirects_nothing(self):
        """`mv sub sub.old; ln -s foreign sub` while a run with `-o sub/r.lst` writes its items: the run
        goes on in the directory it locked, and nothing reaches the other one."""
        full = complete_report()
        with RunDir() as d:
            sub, foreign = os.path.join(d.path, "sub"), os.path.join(d.path, "foreign")
            os.mkdir(sub)
            os.mkdir(foreign)
            report = os.path.join(sub, "r.lst")
            run = start_slowed(EXAMPLE, d, lambda: os.path.exists(report) and os.path.getsize(report) > 0,
                               "the first item", delay_us=5000, args=["-o", "sub/r.lst"],
                               reports=("sub/r.lst", "r.lst"))
            os.rename(sub, sub + ".old")
            os.symlink("foreign", sub)
            out, err = run.communicate(timeout=30)
            self.assertEqual((run.returncode, err), (0, b""))
            self.assertEqual(os.listdir(foreign), [])
            self.assertEqual(sorted(os.listdir(sub + ".old")), ["r.html", "r.lp", "r.lst"])
            with open(os.path.join(sub + ".old", "r.lst"), "rb") as f:
                self.assertEqual(f.read(), full)


class InputFaults(unittest.TestCase):
    def test_input_that_ends_at_any_point_of_the_dialogue(self):
        for length in range(len(EXAMPLE)):
            keys = EXAMPLE[:length]
            with self.subTest(keys=keys), RunDir() as d:
                status, out, err = run_piped(keys, d.path, timeout=10)
                if length == 0 or keys.endswith("\n"):
                    self.assertEqual(status, 100)
                    self.assertIn("Runtime error 100 at", err)
                    # The report is created after the title key and written only after the whole form.
                    self.assertEqual(d.report(), b"" if length > 0 else None)
                    continue
                # A last line without its line end is ended by the end of the input, as Enter would end it.
                with RunDir() as ended:
                    self.assertEqual((status, out, err, d.report()), tuple(run_piped(keys + "\n", ended.path)) +
                                     (ended.report(),))

    def test_bad_tokens_at_every_kind_of_number_field(self):
        # Token, and whether it is a number at an integer field and at a real field.
        tokens = [
            ("abc", False, False),
            ("2.5", False, True),
            ("1,5", False, True),  # a decimal comma is a decimal point in a real field
            ("0;5", False, False),
            ("$", False, False),
            ("+", False, False),
            ("7" * 200, False, False),
            ("4294967296", False, True),
            ("1e39", False, False),
            ("-1.7e38", False, True),
            (".5", False, True),
            ("5.", False, True),
            ("-2/7", False, True),  # an exact fraction
            ("1/0", False, False),
            ("0" * 200 + "1", False, False),  # longer than the line: never read as what fitted
            ("\u22121", False, True),  # a document's minus sign
            ("1\u20ac", False, False),  # a character outside code page 866
        ]
        for field in INTEGER_FIELDS + REAL_FIELDS:
            before = KEYS_BEFORE[field]
            for token, integer_ok, real_ok in tokens:
                accepted = integer_ok if field in INTEGER_FIELDS else real_ok
                with self.subTest(field=field, token=token[:20]), RunDir() as d:
                    status, out, err = run_piped(before + token + "\n", d.path)
                    # An accepted token lets the dialogue go on until the input ends.
                    self.assertEqual(status, 100 if accepted else 106)
                    if not accepted:
                        self.assertIn("Runtime error 106 at", err)
                    self.assertEqual(d.report(), b"")

    def test_interrupt_key_at_every_kind_of_read(self):
        for read, before in KEYS_BEFORE.items():
            with self.subTest(read=read), RunDir() as d:
                status, _, _ = run_piped(before + "\x03" + FORM, d.path)
                self.assertEqual(status, 255)
                self.assertEqual(d.report(), b"" if before else None)


def process_state(pid):
    """The state letter of /proc/<pid>/stat: S waiting, T stopped, ..."""
    try:
        with open("/proc/%d/stat" % pid) as f:
            return f.read().rsplit(")", 1)[1].split()[0]
    except OSError:
        return None


class Tmux:
    """The program in a pane of a detached tmux session on a server of its own (a shared server that is shutting
    down after the last session refuses a new one), with the terminal's settings taken before and after."""

    runs = itertools.count()

    def __init__(self, cwd, width=80, height=25, setup="", args=""):
        self.cwd = cwd
        self.name = "simplex-fault-%d-%d" % (os.getpid(), next(Tmux.runs))
        # The shell keeps running through the interrupt key to write the program's status; `setup` comes
        # right before the program (a limit, signals ignored), `args` after it. No core files from the signals
        # that dump one.
        script = ("trap : INT; ulimit -c 0; stty -g > stty.before; %s %s %s; echo $? > status; stty -g > stty.after;"
                  " sleep 30" % (setup, PROGRAM, args))
        # The server's socket lies in the run's own directory, so that it goes with the directory.
        self.tmux = ["tmux", "-S", os.path.join(cwd, "tmux-socket"), "-f", "/dev/null"]
        subprocess.run(self.tmux + ["new-session", "-d", "-s", self.name, "-x", str(width),
                        "-y", str(height), "-c", cwd, "sh", "-c", script], check=True,
                       env=dict(os.environ, TERM="xterm-256color", LANG="C.UTF-8"))
        self.wait_for_file("stty.before")

    def close(self):
        subprocess.run(self.tmux + ["kill-server"], stderr=subprocess.DEVNULL)

    def keys(self, *keys):
        subprocess.run(self.tmux + ["send-keys", "-t", self.name] + list(keys), check=True)

    def literal(self, text):
        subprocess.run(self.tmux + ["send-keys", "-t", self.name, "-l", text], check=True)

    def program_pid(self):
        pane_pid = subprocess.run(self.tmux + ["display-message", "-p", "-t", self.name, "#{pane_pid}"],
                                  capture_output=True, text=True, check=True).stdout.strip()
        found = subprocess.run(["pgrep", "-P", pane_pid, "-x", "simplex"], capture_output=True, text=True)
        return int(found.stdout.split()[0]) if found.stdout.strip() else None

    def wait_for_file(self, name, timeout=10):
        path = os.path.join(self.cwd, name)
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if os.path.exists(path) and os.path.getsize(path) > 0:
                with open(path) as f:
                    return f.read().strip()
            time.sleep(0.05)
        raise AssertionError("%s never appeared" % name)

    def screen(self):
        return subprocess.run(self.tmux + ["capture-pane", "-p", "-t", self.name], capture_output=True, text=True,
                              check=True).stdout

    def pane_tty(self):
        return subprocess.run(self.tmux + ["display-message", "-p", "-t", self.name, "#{pane_tty}"],
                              capture_output=True, text=True, check=True).stdout.strip()

    def tty_modes(self):
        """The pane's terminal settings now, as stty -g gives them."""
        return subprocess.run(["stty", "-F", self.pane_tty(), "-g"], capture_output=True, text=True,
                              check=True).stdout.strip()

    def unread_input(self):
        """The bytes typed into the pane that nobody has read yet."""
        fd = os.open(self.pane_tty(), os.O_RDONLY | os.O_NOCTTY | os.O_NONBLOCK)
        try:
            count = array.array("i", [0])
            fcntl.ioctl(fd, termios.FIONREAD, count)
            return count[0]
        finally:
            os.close(fd)

    @staticmethod
    def waits_for_a_key(pid):
        """The program is blocked until a key comes: in a poll of its input without a time limit (poll with
        -1, or ppoll without a time), or in a read of its standard input."""
        try:
            with open("/proc/%d/syscall" % pid) as f:
                call = f.read().split()
        except OSError:
            return False
        return ((call[:1] == ["7"] and call[3:4] == ["0xffffffff"]) or (call[:1] == ["271"] and call[3:4] == ["0x0"])
                or call[:2] == ["0", "0x0"])

    def wait_for_key_read(self, screen_before=None, timeout=10):
        """Waits until the program has taken every key sent (the screen has changed from `screen_before`,
        nothing is left unread) and waits for the next one."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            pid = self.program_pid()
            screen = self.screen()
            if (pid and screen.strip() and screen != screen_before and self.unread_input() == 0
                    and self.waits_for_a_key(pid)):
                return
            time.sleep(0.02)
        raise AssertionError("the program never came to wait for a key")

    def type_and_wait(self, text):
        before = self.screen()
        self.literal(text)
        self.wait_for_key_read(before)

    def wait_for_program(self):
        # The title screen is drawn once the program has taken the terminal and its signals, so a key sent
        # from then on meets the program's own handling and not the terminal's defaults.
        self.wait_for_key_read()


@unittest.skipUnless(shutil.which("tmux"), "tmux is not installed")
class TerminalFaults(unittest.TestCase):
    def run_in_terminal(self, act, width=80, height=25, setup=""):
        with RunDir() as d:
            pane = Tmux(d.path, width, height, setup)
            try:
                pane.wait_for_program()
                act(pane)
                status = int(pane.wait_for_file("status", timeout=30))
                after = pane.wait_for_file("stty.after")
                before = pane.wait_for_file("stty.before")
                return status, before, after, d.report()
            finally:
                pane.close()

    def test_signals_while_waiting_for_a_key_restore_the_terminal(self):
        """Every signal whose default action ends the process: the terminal is restored, and the run ends as
        the signal ends it. (The sanitizer build has handlers of its own for SIGSEGV, SIGBUS and SIGFPE,
        which the program's hands them on to; they are left out here.)"""
        for number in (signal.SIGTERM, signal.SIGHUP, signal.SIGQUIT, signal.SIGPIPE, signal.SIGUSR1,
                       signal.SIGUSR2, signal.SIGALRM, signal.SIGVTALRM, signal.SIGPROF, signal.SIGXCPU,
                       signal.SIGSYS, signal.SIGIO, signal.SIGPWR, signal.SIGILL, signal.SIGTRAP, signal.SIGRTMIN + 3):
            with self.subTest(signal=signal.Signals(number).name if number < signal.SIGRTMIN else number):
                def send(pane):
                    pane.type_and_wait("\n2\n")  # now waiting at the columns question
                    os.kill(pane.program_pid(), number)
                status, before, after, report = self.run_in_terminal(send)
                self.assertEqual(status, 128 + number)  # the default action of the signal
                self.assertEqual(after, before)
                self.assertEqual(report, b"")

    def test_interrupt_key_in_a_terminal(self):
        for read in ("title key", "rows question", "integer question key", "sign"):
            keys = KEYS_BEFORE[read]
            with self.subTest(read=read):
                def interrupt(pane):
                    if keys:
                        pane.type_and_wait(keys)
                    pane.keys("C-c")
                status, before, after, _ = self.run_in_terminal(interrupt)
                self.assertEqual(status, 255)
                self.assertEqual(after, before)

    @unittest.skipUnless(shutil.which("strace"), "strace is not installed")
    def test_an_ending_signal_in_the_second_files_run_restores_the_terminal(self):
        """A call of three files at a terminal, SIGTERM or SIGHUP while the second file's method runs (slowed
        down): the terminal as it was, the signal's status, and no third run."""
        for number in (signal.SIGTERM, signal.SIGHUP):
            with self.subTest(signal=number.name), RunDir() as d:
                for name in ("a.lp", "b.lp", "c.lp"):
                    write(os.path.join(d.path, name), INTEGER_LP)
                pane = Tmux(d.path, setup=" ".join(slowed_items(3000, ("b.lst",))), args="a.lp b.lp c.lp")
                program = None
                try:
                    wait_until(lambda: (d.report("b.lst") or b"").count(TABLE_HEADER) >= 2, "the second file's tables")
                    pane_pid = subprocess.run(pane.tmux + ["display-message", "-p", "-t", pane.name, "#{pane_pid}"],
                                              capture_output=True, text=True, check=True).stdout.strip()
                    tracer = subprocess.run(["pgrep", "-P", pane_pid, "-x", "strace"], capture_output=True,
                                            text=True).stdout.split()[0]
                    program = int(subprocess.run(["pgrep", "-P", tracer, "-x", "simplex"], capture_output=True,
                                                 text=True).stdout.split()[0])
                    os.kill(program, number)
                    status = int(pane.wait_for_file("status", timeout=30))
                    after, before = pane.wait_for_file("stty.after"), pane.wait_for_file("stty.before")
                finally:
                    if program is not None and process_state(program) not in (None, "Z"):
                        os.kill(program, signal.SIGKILL)  # one that re-raises its signal for ever
                    pane.close()
                self.assertEqual(status, 128 + number)
                self.assertEqual(after, before)
                self.assertFalse(os.path.exists(os.path.join(d.path, "c.lst")))

    def test_file_size_limit_at_a_terminal(self):
        """`ulimit -f` before the run: it ends with EFBIG, its lines below the screen, the terminal as it was."""
        def type_example(pane):
            pane.literal(EXAMPLE + SOLVE)
            pane.wait_for_file("status")
            lines = [line.rstrip() for line in pane.screen().split("\n")]
            self.assertEqual(lines[2:4], error_lines(EFBIG, reason="File too large").splitlines())
        status, before, after, report = self.run_in_terminal(type_example, setup="ulimit -f 1;")
        self.assertEqual(status, EFBIG)
        self.assertEqual(after, before)
        self.assertLess(len(report), len(complete_report()))

    def test_suspend_and_resume(self):
        """kill -TSTP: the terminal is the shell's while the program is stopped; kill -CONT (what fg sends):
        the program's modes again and the whole screen drawn anew over what the shell wrote meanwhile."""
        full = complete_report()
        # The kernel stops no process of an orphaned process group (as the pane's shell and its child are
        # one): the program runs as the foreground job of its own, as a shell's job control would start it.
        # Python leaves SIGPIPE and SIGXFSZ ignored; the program is to find them as a shell leaves them.
        as_a_job = ("%s -c 'import os, signal, sys; os.setpgid(0, 0); "
                    "signal.signal(signal.SIGTTOU, signal.SIG_IGN); os.tcsetpgrp(0, os.getpgrp()); "
                    "[signal.signal(s, signal.SIG_DFL) for s in (signal.SIGTTOU, signal.SIGPIPE, signal.SIGXFSZ)]; "
                    "os.execv(sys.argv[1], sys.argv[1:])'" % sys.executable)

        def stop_and_go_on(pane):
            pane.type_and_wait(TITLE_KEY + "2\n")  # now waiting at the columns question
            screen, program_modes, pid = pane.screen(), pane.tty_modes(), pane.program_pid()
            os.kill(pid, signal.SIGTSTP)
            wait_until(lambda: process_state(pid) == "T", "the program to stop")
            with open(os.path.join(pane.cwd, "stty.before")) as f:
                self.assertEqual(pane.tty_modes(), f.read().strip())
            with open(pane.pane_tty(), "w") as tty:
                tty.write("\x1b[H\x1b[2J[1]+  Stopped                 simplex\n$ fg\n")
            wait_until(lambda: "Stopped" in pane.screen(), "the shell's text")
            os.kill(pid, signal.SIGCONT)
            wait_until(lambda: pane.screen() == screen, "the screen drawn again")
            self.assertEqual(pane.tty_modes(), program_modes)
            pane.literal(EXAMPLE[len(TITLE_KEY + "2\n"):] + SOLVE)
        status, before, after, report = self.run_in_terminal(stop_and_go_on, setup=as_a_job)
        self.assertEqual(status, 0)
        self.assertEqual(after, before)
        self.assertEqual(report, full)

    def test_a_stop_that_the_kernel_drops_leaves_the_run_going(self):
        """The pane's shell and the program form a process group that no shell controls, whose stops the
        kernel drops: after kill -TSTP the program goes on in its own modes, on its own screen."""
        full = complete_report()

        def stop(pane):
            pane.type_and_wait(TITLE_KEY + "2\n")
            screen, program_modes, pid = pane.screen(), pane.tty_modes(), pane.program_pid()
            os.kill(pid, signal.SIGTSTP)
            time.sleep(0.3)
            self.assertEqual((process_state(pid), pane.tty_modes(), pane.screen()), ("S", program_modes, screen))
            pane.literal(EXAMPLE[len(TITLE_KEY + "2\n"):] + SOLVE)
        status, before, after, report = self.run_in_terminal(stop)
        self.assertEqual((status, report), (0, full))
        self.assertEqual(after, before)

    def test_ignored_signals_stay_ignored(self):
        """Signals the caller ignores (nohup, trap '' ...) stay ignored: the run goes on to its answer."""
        full = complete_report()
        ignored = {"INT": None, "HUP": signal.SIGHUP, "TERM": signal.SIGTERM, "USR1": signal.SIGUSR1,
                   "TSTP": signal.SIGTSTP}

        def send_them(pane):
            pane.type_and_wait(TITLE_KEY + "2\n")
            pid = pane.program_pid()
            for name, number in ignored.items():
                screen = pane.screen()
                if number is None:
                    pane.keys("C-c")
                else:
                    os.kill(pid, number)
                time.sleep(0.2)
                self.assertEqual((pane.program_pid(), process_state(pid), pane.screen()), (pid, "S", screen),
                                 "after SIG" + name)
            pane.literal(EXAMPLE[len(TITLE_KEY + "2\n"):] + SOLVE)
        status, before, after, report = self.run_in_terminal(send_them,
                                                             setup="trap '' %s;" % " ".join(ignored))
        self.assertEqual(status, 0)
        self.assertEqual(after, before)
        self.assertEqual(report, full)

    def test_small_terminal_runs_to_the_same_report(self):
        full = complete_report()

        def type_example(pane):
            pane.literal(EXAMPLE + SOLVE)
        status, before, after, report = self.run_in_terminal(type_example, width=40, height=10)
        self.assertEqual(status, 0)
        self.assertEqual(after, before)
        self.assertEqual(report, full)


if __name__ == "__main__":
    PROGRAM = os.path.abspath(sys.argv.pop(1))
    unittest.main(verbosity=2)
