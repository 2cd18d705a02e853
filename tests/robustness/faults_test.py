#!/usr/bin/env python3
"""Faults tried on the real program: the report that cannot be created or written, a full disk, input
that ends at every point of the dialogue, bad tokens at every kind of field, the interrupt key at every
kind of read, signals while waiting for a key, and a small terminal. For each: the exit status, the
report's bytes and, in a terminal, its settings before and after.

Usage: faults_test.py <path of the simplex program>
"""

import array
import fcntl
import itertools
import os
import shutil
import subprocess
import sys
import tempfile
import termios
import time
import unittest

PROGRAM = None
REPORT = "FileOut.lst"

# The dialogue of the example: maximise 3 X1 - X2 subject to X1 + X2 <= 4 and 2 X1 + X2 <= 6.
TITLE_KEY = "\n"
QUESTIONS = "2\n2\n1\nN"
FORM = "1\n1\n<=\n4\n2\n1\n<=\n6\n3\n-1\n"
EXAMPLE = TITLE_KEY + QUESTIONS + FORM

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

EISDIR, ENOENT, EACCES, ENOSPC = 21, 2, 13, 28


class RunDir:
    """A fresh current directory for one run of the program."""

    def __enter__(self):
        self.path = tempfile.mkdtemp(prefix="simplex-fault-")
        return self

    def __exit__(self, *exc):
        shutil.rmtree(self.path, ignore_errors=True)

    def report(self):
        """The report's bytes; None when there is none (the run ended before creating it)."""
        path = os.path.join(self.path, REPORT)
        if not os.path.exists(path):
            return None
        with open(path, "rb") as f:
            return f.read()


def run_piped(keys, cwd, prefix=(), timeout=20):
    """Runs the program with `keys` on its standard input; returns (status, standard output)."""
    # LeakSanitizer cannot run under strace's ptrace; the leak check has the other runs.
    env = dict(os.environ, ASAN_OPTIONS="detect_leaks=0") if prefix else None
    done = subprocess.run(list(prefix) + [PROGRAM], input=keys.encode("utf-8"), cwd=cwd, env=env,
                          stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=timeout)
    return done.returncode, done.stdout.decode("utf-8", "replace")


def complete_report():
    with RunDir() as d:
        status, _ = run_piped(EXAMPLE, d.path)
        assert status == 0, status
        return d.report()


class ReportFaults(unittest.TestCase):
    def test_report_that_cannot_be_created_ends_before_the_first_question(self):
        with RunDir() as d:
            os.mkdir(os.path.join(d.path, REPORT))
            status, out = run_piped(EXAMPLE, d.path)
            self.assertEqual(status, EISDIR)
            self.assertIn("Runtime error 021 at report file.", out)

    @unittest.skipIf(os.geteuid() == 0, "permissions do not bar root from writing")
    def test_directory_without_write_permission(self):
        with RunDir() as d:
            os.chmod(d.path, 0o555)
            try:
                status, out = run_piped(EXAMPLE, d.path)
            finally:
                os.chmod(d.path, 0o755)
            self.assertEqual(status, EACCES)
            self.assertIn("Runtime error 013 at report file.", out)
            self.assertIsNone(d.report())

    def test_full_disk(self):
        with RunDir() as d:
            os.symlink("/dev/full", os.path.join(d.path, REPORT))
            status, out = run_piped(EXAMPLE, d.path)
            self.assertEqual(status, ENOSPC)
            self.assertIn("Runtime error 028 at report file.", out)

    @unittest.skipUnless(shutil.which("strace"), "strace is not installed")
    def test_report_removed_or_unwritable_between_two_items_keeps_what_was_written(self):
        full = complete_report()
        # The n-th opening of the report fails: the first creates it, each later one writes one item.
        for error_name, error in (("ENOENT", ENOENT), ("EACCES", EACCES)):
            for failing_open in (2, 3, 40, 80, 108):  # the example opens it 108 times
                with self.subTest(error=error_name, open=failing_open), RunDir() as d:
                    inject = ["strace", "-f", "-o", "/dev/null", "-P", REPORT, "-e", "trace=openat",
                              "-e", "inject=openat:error=%s:when=%d" % (error_name, failing_open)]
                    status, out = run_piped(EXAMPLE, d.path, prefix=inject)
                    self.assertEqual(status, error)
                    self.assertIn("Runtime error %03d at report file." % error, out)
                    written = d.report()
                    self.assertTrue(full.startswith(written), "what was written is not intact")
                    self.assertLess(len(written), len(full))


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
            status, out = run_piped(EXAMPLE, d.path, prefix=inject)
            self.assertEqual(status, EACCES)
            page = page_of(d)
            self.assertIsNotNone(page)
            self.assertIn("Runtime error 013 at report file.", page)
            self.assertIn('<section class="pass"', page)
            self.assertTrue(page.endswith("</html>\n"))

    def test_an_arithmetic_error_is_said_on_the_page(self):
        # Maximise 1E38 X1 - X2: the second index row takes 3 x 1E38.
        keys = TITLE_KEY + QUESTIONS + "1\n1\n<=\n4\n2\n1\n<=\n6\n1e38\n-1\n"
        with RunDir() as d:
            status, _ = run_piped(keys, d.path)
            self.assertEqual(status, 205)
            self.assertIn("Runtime error 205 at index row.", page_of(d))

    def test_no_page_before_the_method_nor_with_no_html(self):
        with RunDir() as d:
            status, _ = run_piped(KEYS_BEFORE["sign"] + "\x03", d.path)
            self.assertEqual(status, 255)
            self.assertIsNone(page_of(d))
        with RunDir() as d:
            done = subprocess.run([PROGRAM, "--no-html"], input=EXAMPLE.encode(), cwd=d.path,
                                  stdout=subprocess.PIPE, timeout=20)
            self.assertEqual(done.returncode, 0)
            self.assertFalse(os.path.lexists(os.path.join(d.path, PAGE)))
            self.assertEqual(d.report(), complete_report())

    def test_a_page_that_cannot_be_written_is_the_runs_error_after_a_complete_report(self):
        full = complete_report()
        with RunDir() as d:
            os.mkdir(os.path.join(d.path, PAGE))
            status, out = run_piped(EXAMPLE, d.path)
            self.assertEqual(status, EISDIR)
            self.assertIn("Runtime error 021 at page file.", out)
            self.assertEqual(d.report(), full)
        with RunDir() as d:
            foreign = os.path.join(d.path, "foreign")
            with open(foreign, "w") as f:
                f.write("foreign")
            os.symlink(foreign, os.path.join(d.path, PAGE))
            status, out = run_piped(EXAMPLE, d.path)
            self.assertEqual(status, ELOOP)
            self.assertIn("Runtime error 040 at page file.", out)
            with open(foreign) as f:
                self.assertEqual(f.read(), "foreign")


class InputFaults(unittest.TestCase):
    def test_input_that_ends_at_any_point_of_the_dialogue(self):
        for length in range(len(EXAMPLE)):
            keys = EXAMPLE[:length]
            with self.subTest(keys=keys), RunDir() as d:
                status, out = run_piped(keys, d.path, timeout=10)
                if length == 0 or keys.endswith("\n"):
                    self.assertEqual(status, 100)
                    self.assertIn("Runtime error 100 at", out)
                    # The report is created after the title key and written only after the whole form.
                    self.assertEqual(d.report(), b"" if length > 0 else None)
                    continue
                # A last line without its line end is ended by the end of the input, as Enter would end it.
                with RunDir() as ended:
                    self.assertEqual((status, out, d.report()), run_piped(keys + "\n", ended.path) +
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
        ]
        for field in INTEGER_FIELDS + REAL_FIELDS:
            before = KEYS_BEFORE[field]
            for token, integer_ok, real_ok in tokens:
                accepted = integer_ok if field in INTEGER_FIELDS else real_ok
                with self.subTest(field=field, token=token[:20]), RunDir() as d:
                    status, out = run_piped(before + token + "\n", d.path)
                    # An accepted token lets the dialogue go on until the input ends.
                    self.assertEqual(status, 100 if accepted else 106)
                    if not accepted:
                        self.assertIn("Runtime error 106 at", out)
                    self.assertEqual(d.report(), b"")

    def test_interrupt_key_at_every_kind_of_read(self):
        for read, before in KEYS_BEFORE.items():
            with self.subTest(read=read), RunDir() as d:
                status, _ = run_piped(before + "\x03" + FORM, d.path)
                self.assertEqual(status, 255)
                self.assertEqual(d.report(), b"" if before else None)


class Tmux:
    """The program in a pane of a detached tmux session on a server of its own (a shared server that is shutting
    down after the last session refuses a new one), with the terminal's settings taken before and after."""

    runs = itertools.count()

    def __init__(self, cwd, width=80, height=25):
        self.cwd = cwd
        self.name = "simplex-fault-%d-%d" % (os.getpid(), next(Tmux.runs))
        # The shell keeps running through the interrupt key to write the program's status.
        script = ("trap : INT; stty -g > stty.before; %s; echo $? > status; stty -g > stty.after; sleep 30"
                  % PROGRAM)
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

    def unread_input(self):
        """The bytes typed into the pane that nobody has read yet."""
        tty = subprocess.run(self.tmux + ["display-message", "-p", "-t", self.name, "#{pane_tty}"],
                             capture_output=True, text=True, check=True).stdout.strip()
        fd = os.open(tty, os.O_RDONLY | os.O_NOCTTY | os.O_NONBLOCK)
        try:
            count = array.array("i", [0])
            fcntl.ioctl(fd, termios.FIONREAD, count)
            return count[0]
        finally:
            os.close(fd)

    @staticmethod
    def waits_for_a_key(pid):
        """The program is blocked until a key comes: in a poll of its input without a time limit, or in a
        read of its standard input."""
        try:
            with open("/proc/%d/syscall" % pid) as f:
                call = f.read().split()
        except OSError:
            return False
        return (call[:1] == ["7"] and call[3:4] == ["0xffffffff"]) or call[:2] == ["0", "0x0"]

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
    def run_in_terminal(self, act, width=80, height=25):
        with RunDir() as d:
            pane = Tmux(d.path, width, height)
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
        for signal_name, number in (("TERM", 15), ("HUP", 1), ("QUIT", 3)):
            with self.subTest(signal=signal_name):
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

    def test_small_terminal_runs_to_the_same_report(self):
        full = complete_report()

        def type_example(pane):
            pane.literal(EXAMPLE)
        status, before, after, report = self.run_in_terminal(type_example, width=40, height=10)
        self.assertEqual(status, 0)
        self.assertEqual(after, before)
        self.assertEqual(report, full)


if __name__ == "__main__":
    PROGRAM = os.path.abspath(sys.argv.pop(1))
    unittest.main(verbosity=2)
