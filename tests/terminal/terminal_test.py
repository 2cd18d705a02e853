#!/usr/bin/env python3
"""Runs the program in a real terminal emulator (pyte on a pseudo-terminal, UTF-8) or through a pipe, and
checks what it shows, its exit status, the terminal it leaves and its report.

Usage: terminal_test.py <program> <golden report dir> <case>
Each case runs in a fresh temporary directory, where the program writes its report FileOut.lst.
"""

import fcntl
import gzip
import json
import os
import select
import signal
import struct
import subprocess
import sys
import tempfile
import termios
import time

import pyte

# Keys as the terminal sends them.
ENTER = b"\r"
# At a terminal the form asks for one more Enter after its last field: it solves.
SOLVE = ENTER
CTRL_C = b"\x03"
F1 = b"\x1bOP"

ROWS_QUESTION = "   Введите кол-во строк в системе <10:"
INTEGER_QUESTION = "   Вы желаете целочисленное решение(Y) задачи или нецелочисленное(N): "
WAIT_REQUEST = "      Идёт подщёт данных, ЖДИТЕ..."
WAIT_REPORT_NAME = '   Результаты будут выведены в файл "FileOut.lst"'
METHOD_ENDED = "      Расчёт окончен."
FORM_HEADING = "         Введите систему уравнений:"
FIRST_ANSWER_LINE = 4  # below the wait screen's two lines and an empty one
COUNT_TYPO = "Ошибка ввода: нужно число от 0 до 9"
SMALL_TERMINAL_NOTICE = "Окно терминала меньше 80 × 25: часть экрана не видна"
COLUMNS_QUESTION = "   Введите кол-во элементов в строке системы <10:"
REAL_TYPO = "Ошибка ввода: нужно число"
SOLVE_REQUEST = "Enter ─ решить, ↑ ─ исправить"
SIGN_TYPO = "Ошибка ввода: нужен знак <=, >= или ="
KEYS_HINT = "Tab/Enter далее, Shift-Tab назад, ↑↓, Esc стереть"


def hint_line(field):
    """Line 25 while `field` is edited: its name and the keys."""
    return field + "  " + KEYS_HINT
TITLE_HINT = "Нажмите любую клавишу"
ESC = b"\x1b"

# The example problem: maximise 3 X1 - X2 subject to X1 + X2 <= 4 and 2 X1 + X2 <= 6, as typed keys after
# the title screen's key: the four answers, then the form.
EXAMPLE_ANSWERS = ["2", "2", "1"]
EXAMPLE_FORM = ["1", "1", "<=", "4", "2", "1", "<=", "6", "3", "-1"]

# The PC text colours as pyte sees the terminal's basic colours: the name of the colour and whether it is
# the bright form (pyte marks SGR 90-97 as bold).
PC_TEXT = {
    0: ("black", False), 1: ("blue", False), 2: ("green", False), 3: ("cyan", False),
    4: ("red", False), 5: ("magenta", False), 6: ("brown", False), 7: ("white", False),
    8: ("black", True), 9: ("blue", True), 10: ("green", True), 11: ("cyan", True),
    12: ("red", True), 13: ("magenta", True), 14: ("brown", True), 15: ("white", True),
}
PC_BACKGROUND = {0: "black", 1: "blue", 2: "green", 3: "cyan", 4: "red", 5: "magenta", 6: "brown", 7: "white"}

# Problems as answers, integer key and form, with the report's lines that state their outcome.
PROBLEMS = {
    "example": (EXAMPLE_ANSWERS, "N", EXAMPLE_FORM, [
        "В 2  -й итерации было получено оптимальное решение",
        "т.к. при исследовании на МАКСИМУМ индексная строка не содержит отицательных элементов.",
        "Данное решение является целочисленым.",
        "При этом:",
        "Fmax=    9.0000  ",
        "  x3=    1.0000  ",
        "  X1=    3.0000  ",
    ]),
    # Minimise X1 + X2 subject to X1 + X2 <= 2 and X1 + X2 >= 3.
    "inconsistent": (["2", "2", "2"], "N", ["1", "1", "<=", "2", "1", "1", ">=", "3", "1", "1"], [
        "В 2  -й итерации было получено оптимальное решение",
        "т.к. при исследовании на МИНИМУМ индексная строка не содержит положительных элементов.",
        "РЕШЕНИЙ НЕТ т.к. система ограничений несовместна",
    ]),
    # Maximise X1 subject to -X1 + X2 <= 2: X1 grows without bound.
    "unbounded": (["1", "2", "1"], "N", ["-1", "1", "<=", "2", "1", "0"], [
        "РЕШЕНИЙ НЕТ т.к. невозможно определить ключевую строку",
    ]),
}

TIMEOUT = 10.0


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


class TerminalRun:
    """The program on a pseudo-terminal of the given size, its output read into a pyte screen."""

    def __init__(self, program, directory, columns=80, lines=25, stdin=None, arguments=()):
        self.master, self.slave = os.openpty()
        fcntl.ioctl(self.slave, termios.TIOCSWINSZ, struct.pack("HHHH", lines, columns, 0, 0))
        self.stty_before = self.stty()
        self.screen = pyte.Screen(columns, lines)
        self.stream = pyte.ByteStream(self.screen)

        def become_terminal_session():
            os.setsid()
            fcntl.ioctl(1, termios.TIOCSCTTY, 0)

        self.process = subprocess.Popen(
            [program] + list(arguments), stdin=self.slave if stdin is None else stdin, stdout=self.slave,
            stderr=self.slave, cwd=directory,
            preexec_fn=become_terminal_session, env=dict(os.environ, LANG="C.UTF-8", TERM="xterm"))

    def stty(self):
        return subprocess.run(["stty", "-g"], stdin=self.slave, capture_output=True, text=True,
                              check=True).stdout.strip()

    def pump(self, seconds):
        ready, _, _ = select.select([self.master], [], [], seconds)
        if ready:
            try:
                self.stream.feed(os.read(self.master, 65536))
            except OSError:
                pass

    def send(self, keys):
        os.write(self.master, keys)

    def settle(self, seconds=0.5):
        """Takes in what the program writes for a while."""
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            self.pump(0.05)

    def resize(self, columns, lines):
        """The terminal window changes its size; the kernel tells the program by SIGWINCH."""
        self.screen.resize(lines, columns)
        fcntl.ioctl(self.slave, termios.TIOCSWINSZ, struct.pack("HHHH", lines, columns, 0, 0))

    def type_lines(self, lines):
        for line in lines:
            self.send(line.encode() + ENTER)

    def line(self, number):
        return self.screen.display[number - 1]

    def wait_for(self, what, predicate):
        deadline = time.monotonic() + TIMEOUT
        while not predicate():
            if time.monotonic() > deadline or self.process.poll() is not None and not self._more_output():
                raise Failure("waited in vain for " + what + "; the screen:\n" + self.dump())
            self.pump(0.05)

    def wait_for_text(self, line, text):
        self.wait_for("\"" + text + "\" on line " + str(line), lambda: self.line(line).startswith(text))

    def _more_output(self):
        ready, _, _ = select.select([self.master], [], [], 0)
        return bool(ready)

    def finish(self):
        """Waits for the end of the run and takes in all it wrote; returns the exit status."""
        deadline = time.monotonic() + TIMEOUT
        while self.process.poll() is None:
            if time.monotonic() > deadline:
                self.process.kill()
                raise Failure("the program did not end; the screen:\n" + self.dump())
            self.pump(0.05)
        while self._more_output():
            self.pump(0)
        return self.process.returncode

    def dump(self):
        return "\n".join("%2d|%s|" % (n + 1, text) for n, text in enumerate(self.screen.display))

    def close(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        os.close(self.master)
        os.close(self.slave)


def check_cell(run, column, line, character, text_color, background):
    cell = run.screen.buffer[line - 1][column - 1]
    fg, bold = PC_TEXT[text_color]
    actual = (cell.data, cell.fg, cell.bold, cell.bg)
    expected = (character, fg, bold, PC_BACKGROUND[background])
    check(actual == expected, "column %d, line %d: %r, expected %r" % (column, line, actual, expected))


def check_text(run, column, line, text, text_color, background=0):
    for n, character in enumerate(text):
        check_cell(run, column + n, line, character, text_color, background)


CLOSING_LINE = "Решение: FileOut.html (в браузере), отчёт: FileOut.lst, задача: FileOut.lp"


def check_closing_line(line, at, expected=CLOSING_LINE):
    """Below the restored screen, the line that says where the solution is, the page first; returns the line
    below it."""
    check(line(at).rstrip() == expected, "line %d: %r, expected %r" % (at, line(at), expected))
    return at + 1


def check_left_terminal(run, stty_after, cursor_line):
    """The terminal as the run found it: its modes, attributes reset, the cursor shown on `cursor_line`."""
    check(stty_after == run.stty_before, "stty -g was %s, is %s" % (run.stty_before, stty_after))
    check(not run.screen.cursor.hidden, "the cursor is hidden")
    attrs = run.screen.cursor.attrs._replace(data=" ")
    check(attrs == run.screen.default_char, "attributes not reset: %r" % (attrs,))
    check((run.screen.cursor.y + 1, run.screen.cursor.x + 1) == (cursor_line, 1),
          "the cursor stands at line %d, column %d" % (run.screen.cursor.y + 1, run.screen.cursor.x + 1))


def wait_for_title(run):
    """Until the title screen is complete: its panel's last text and the hint on the last line are drawn."""
    last_line = run.screen.lines
    run.wait_for("the title screen",
                 lambda: "Берёзов Л.М." in run.line(14) and TITLE_HINT in run.line(last_line))


def title_picture(column, line):
    """The title screen's cell at a position: (character, PC text colour, PC background)."""
    panel = [
        (15, " Программа для курсового проекта по теме:"),
        (14, "              Симплекс метод"),
        (1, "              ~~~~~~~~~~~~~~"),
        (15, "  Автор проекта:"),
        (15, "                       студент гр. ПМ-27"),
        (14, "              Зимогор Тимофей Игнатиевич"),
        (15, "  Научный руководитель:"),
        (15, "      доцент к. т. н."),
        (14, "                            Берёзов Л.М."),
    ]
    if 20 <= column <= 61 and 6 <= line <= 14:
        color, text = panel[line - 6]
        at = column - 20
        return (text[at], color, 0) if at < len(text) else (" ", 15, 0)
    if 17 <= column <= 64 and 5 <= line <= 15:
        top, bottom = line == 5, line == 15
        if column == 18:
            character = "╔" if top else "╚" if bottom else "║"
        elif column == 63:
            character = "╗" if top else "╝" if bottom else "║"
        elif (top or bottom) and 19 <= column <= 62:
            character = "═"
        else:
            character = " "
        return (character, 1, 3)
    if (65 <= column <= 66 and 6 <= line <= 16) or (19 <= column <= 66 and line == 16):
        return (" ", 15, 0)  # the shadow
    if 3 <= column <= 78 and 2 <= line <= 24:
        return ("░", 7, 0)  # the start-up colours, light grey on black, with the intensity bit cleared
    if line == 25 and 30 <= column < 30 + len(TITLE_HINT):
        return (TITLE_HINT[column - 30], 7, 0)  # centred, in the start-up colours
    return (" ", 7, 0)


def case_title_screen(program, golden, directory):
    run = TerminalRun(program, directory)
    try:
        wait_for_title(run)
        for line in range(1, 26):
            for column in range(1, 81):
                check_cell(run, column, line, *title_picture(column, line))
        run.send(F1)  # any key, a function key too
        run.wait_for_text(1, ROWS_QUESTION)
        check_text(run, 1, 1, ROWS_QUESTION, 15)
        check(all(run.line(n) == " " * 80 for n in range(2, 26)), "the title is not cleared:\n" + run.dump())
        run.send(CTRL_C)
        check(run.finish() == 255, "exit status %s" % run.process.returncode)
    finally:
        run.close()


def case_form_9x9(program, golden, directory):
    run = TerminalRun(program, directory)
    signs = {i: ("=" if i == 5 else "<=") for i in range(1, 10)}
    try:
        wait_for_title(run)
        run.send(ENTER)
        run.wait_for_text(1, ROWS_QUESTION)
        run.type_lines(["9", "9", "1"])
        to_the_form(run)
        keys = []
        for i in range(1, 10):
            keys += [str(10 * i + j) for j in range(1, 10)] + [signs[i], str(100 + i)]
        keys += [str(j) for j in range(1, 10)]
        run.type_lines(keys[:-1])
        run.send(keys[-1].encode())  # the last field typed, its Enter not yet
        run.wait_for("the last objective field", lambda: run.line(24)[51:52] == "9")

        check_text(run, 1, 1, "         Введите систему уравнений:", 15)
        check_text(run, 1, 2, " (", 15)
        check_text(run, 3, 2, "коэффициенты при всех Х,", 14)
        check_text(run, 27, 2, " знак (<=,>=,=)", 4)
        check_text(run, 42, 2, "  и свободные члены", 3)
        check_text(run, 61, 2, ")", 15)
        check_text(run, 1, 4, " ┌─", 2)
        for line in range(5, 22):
            check_text(run, 1, line, "─┤" if line == 13 else " │", 2)
        check_text(run, 1, 22, " └─", 2)
        for i in range(1, 10):
            line = 3 + 2 * i
            for j in range(1, 10):
                check_text(run, 4 + 6 * (j - 1), line, str(10 * i + j), 14)
            check_text(run, 64, line, signs[i], 4)
            check_text(run, 70, line, str(100 + i), 3)
        check_text(run, 4, 23, "Введите коэффициенты при Х в целевой функции:", 15)
        for j in range(1, 10):
            check_text(run, 4 + 6 * (j - 1), 24, str(j), 14)

        run.send(ENTER)
        run.wait_for_text(25, SOLVE_REQUEST)
        check_text(run, 1, 25, SOLVE_REQUEST, 15)
        run.send(SOLVE)
        status = run.finish()
        check(status == 0, "exit status %d" % status)
        # The wait screen's request has become steady, and the answer stands below (the tmux case looks at
        # the blinking).
        check_text(run, 1, 1, METHOD_ENDED, 15)
        check_text(run, 1, 2, WAIT_REPORT_NAME, 15)
        below = check_answer_on_screen(run.line, answer_of(read_report(directory)))
        check_left_terminal(run, run.stty(), check_closing_line(run.line, below))
    finally:
        run.close()


def to_the_form(run, integer_key=b"N"):
    """From the end of the direction's answer: the integer question answered, the form on the screen."""
    run.wait_for_text(1, INTEGER_QUESTION)
    run.send(integer_key)
    run.wait_for_text(1, FORM_HEADING)


def start_at_rows_question(program, directory):
    run = TerminalRun(program, directory)
    wait_for_title(run)
    run.send(ENTER)
    run.wait_for_text(1, ROWS_QUESTION)
    return run


def case_ctrl_c(program, golden, directory):
    run = start_at_rows_question(program, directory)
    try:
        run.send(b"12")
        run.wait_for_text(1, ROWS_QUESTION + "12")
        run.send(CTRL_C)
        status = run.finish()
        check(status == 255, "exit status %d" % status)
        check_left_terminal(run, run.stty(), 2)
        check(run.line(1).startswith(ROWS_QUESTION + "12"), "the screen was cleared:\n" + run.dump())
    finally:
        run.close()


def ending_signal_case(signal_number):
    def case(program, golden, directory):
        run = start_at_rows_question(program, directory)
        try:
            run.process.send_signal(signal_number)
            status = run.finish()
            check(status == -signal_number, "exit status %d, not the signal %d" % (status, signal_number))
            check_left_terminal(run, run.stty(), 2)
        finally:
            run.close()
    return case


def case_error_line(program, golden, directory):
    """A run-time error with the screen on a terminal shows its line below the screen and leaves the terminal
    as it was: here a typo in keys that come from a file, where no one can correct it. (The numbers have no
    range, so arithmetic ends no valid problem with an error.)"""
    keys_file = os.path.join(directory, "typo.keys")
    with open(keys_file, "wb") as f:
        f.write(b"\nabc\n")
    with open(keys_file, "rb") as f:
        run = TerminalRun(program, directory, stdin=f)
        try:
            status = run.finish()
            check(status == 106, "exit status %d" % status)
            check(run.line(1).startswith(ROWS_QUESTION + "abc"), "not the rows question:\n" + run.dump())
            check(run.line(2).startswith("Runtime error 106 at rows question."), "no error line:\n" + run.dump())
            check_left_terminal(run, run.stty(), 3)
        finally:
            run.close()


def case_cyrillic_yes_key(program, golden, directory):
    """The Russian-layout key Н, typed as UTF-8, answers the integer question as Y does."""
    problem = ["1", "1", "1"]
    form = ["2", "<=", "3", "1"]  # maximise X1 subject to 2 X1 <= 3: a fractional optimum
    run = start_at_rows_question(program, directory)
    try:
        run.type_lines(problem)
        run.wait_for_text(1, INTEGER_QUESTION)
        run.send("Н".encode())
        run.wait_for_text(1, "         Введите систему уравнений:")
        run.type_lines(form)
        run.send(SOLVE)
        status = run.finish()
        check(status == 0, "exit status %d" % status)
        on_terminal = read_report(directory)
    finally:
        run.close()
    with_y, _, _ = run_piped(program, keys("\n", problem, "Y", form))
    with_n, _, _ = run_piped(program, keys("\n", problem, "N", form))
    check(on_terminal == with_y, "the report differs from the one answered with Y")
    check(on_terminal != with_n, "the report is the one answered with N")


# Light colours that a light theme's white background would swallow: (pyte's colour name, bright).
LIGHT_TEXT = {("white", True): "white", ("brown", True): "yellow", ("cyan", True): "light cyan",
              ("green", True): "light green", ("white", False): "light grey"}


def check_own_background(run, what, last_line=25):
    """Every cell of the 80 x 25 screen (down to `last_line`) in colours of the program's own, none in the
    terminal's default ones (its theme): above all no visible character in a light colour on the theme's
    background."""
    light, theme = [], []
    for line in range(1, last_line + 1):
        for column in range(1, 81):
            cell = run.screen.buffer[line - 1][column - 1]
            if cell.bg == "default" and cell.data != " " and (cell.fg, cell.bold) in LIGHT_TEXT:
                light.append("%r at %d,%d in %s" % (cell.data, column, line, LIGHT_TEXT[(cell.fg, cell.bold)]))
            if cell.bg == "default" or cell.fg == "default":
                theme.append((column, line))
    check(not light, "%s: %d light characters on the default background: %s" % (what, len(light), light[:5]))
    check(not theme, "%s: %d cells in the terminal's default colours, the first at %r" %
          (what, len(theme), theme[:1]))


def case_own_background(program, golden, directory):
    """The first question, its typo message, the form of a 2 x 2 problem and the end screen stand on the
    program's own light grey on black, whatever the terminal's theme."""
    run = start_at_rows_question(program, directory)
    try:
        check_own_background(run, "the first question")
        run.type_lines(["x"])
        check_typo_message(run, COUNT_TYPO)
        check_own_background(run, "the typo message")
        run.type_lines(EXAMPLE_ANSWERS)
        to_the_form(run)
        run.type_lines(EXAMPLE_FORM[:-1])
        run.send(EXAMPLE_FORM[-1].encode())  # the last field typed, its Enter not yet
        run.wait_for("the last objective field", lambda: run.line(10)[9:11] == "-1")
        check_own_background(run, "the form")
        run.send(ENTER)
        run.wait_for_text(25, SOLVE_REQUEST)
        check_own_background(run, "the request to solve")
        run.send(SOLVE)
        check(run.finish() == 0, "exit status %d" % run.process.returncode)
        # The closing line below the answer stands on the shell's screen, after the terminal is given back.
        below = check_answer_on_screen(run.line, PROBLEMS["example"][3])
        check_closing_line(run.line, below)
        check_own_background(run, "the end screen", below - 1)
    finally:
        run.close()


def case_small_terminal(program, golden, directory):
    """A 60 x 20 terminal shows less, with a note on the line above its last; its last line shows the
    screen's last, where the keys, the messages and the request to solve stand. The run goes to its end with
    the same report."""
    run = TerminalRun(program, directory, columns=60, lines=20)
    try:
        wait_for_title(run)
        run.wait_for("the note on line 19", lambda: run.line(19) == SMALL_TERMINAL_NOTICE[:60].ljust(60))
        check_text(run, 1, 19, run.line(19), 0, 7)  # black on light grey, the whole line
        check(run.line(20).strip() == TITLE_HINT, "no hint on line 20:\n" + run.dump())
        run.send(ENTER)
        run.wait_for_text(1, ROWS_QUESTION)
        run.type_lines(EXAMPLE_ANSWERS)
        run.wait_for("the integer question", lambda: run.line(1).startswith(INTEGER_QUESTION[:60]))
        run.send(b"N")
        run.type_lines(EXAMPLE_FORM)
        run.wait_for("the request on line 20", lambda: run.line(20).startswith(SOLVE_REQUEST))
        run.send(SOLVE)
        status = run.finish()
        check(status == 0, "exit status %d" % status)
        check(run.line(1).startswith(METHOD_ENDED), "no end of the method:\n" + run.dump())
        check_left_terminal(run, run.stty(), FIRST_ANSWER_LINE + 8 + 2)  # the verdict's second line and
        # the closing line wrap
    finally:
        run.close()
    check_example_report(golden, read_report(directory))


class TmuxRun:
    """The program in a detached tmux session of 80 x 25 on a server of its own; a shell notes its exit status
    and keeps the pane open, so that the screen stays as the program left it."""

    def __init__(self, program, directory):
        self.directory = directory
        # The server's socket lies in the run's own directory, so that it goes with the directory.
        self.tmux = ["tmux", "-u", "-S", os.path.join(directory, "tmux-socket"), "-f", "/dev/null"]
        self.env = dict(os.environ, LANG="C.UTF-8")
        self.command("new-session", "-d", "-x", "80", "-y", "25", "-s", "run", "-c", directory,
                     "sh", "-c", '"$0"; echo $? > exit-status; exec sleep 60', program)

    def command(self, *arguments):
        return subprocess.run(self.tmux + list(arguments), env=self.env, capture_output=True, check=True,
                              timeout=TIMEOUT).stdout.decode()

    def screen_text(self):
        return self.command("capture-pane", "-p", "-t", "run")

    def wait_until(self, predicate, failure):
        deadline = time.monotonic() + TIMEOUT
        while not predicate():
            if time.monotonic() > deadline:
                raise Failure(failure + ":\n" + self.screen_text())
            time.sleep(0.05)

    def wait_for_title_screen(self):
        self.wait_until(lambda: self.screen_text().strip(), "the program drew no title screen")

    def type_lines(self, lines):
        for line in lines:
            if line:
                self.command("send-keys", "-t", "run", "-l", "--", line)
            self.command("send-keys", "-t", "run", "Enter")

    def exit_status(self):
        path = os.path.join(self.directory, "exit-status")
        self.wait_until(lambda: os.path.exists(path) and os.path.getsize(path) > 0, "the program did not end")
        with open(path) as status:
            return int(status.read())

    def cells(self, line):
        """The characters of a screen line with whether each blinks, from tmux's own rendering of it."""
        text = self.command("capture-pane", "-p", "-e", "-t", "run").split("\n")[line - 1]
        cells, blink, at = [], False, 0
        while at < len(text):
            if text.startswith("\x1b[", at):
                end = text.index("m", at)
                for parameter in (text[at + 2:end] or "0").split(";"):
                    if parameter in ("0", "5", "25"):
                        blink = parameter == "5"
                at = end + 1
            else:
                cells.append((text[at], blink))
                at += 1
        return cells

    def close(self):
        subprocess.run(self.tmux + ["kill-server"], env=self.env, capture_output=True)


def case_tmux_answer(program, golden, directory):
    """In tmux the example (its rows typed as 5, Esc, 2) ends with the steady end of the method, the report's
    name and the answer below, the cursor under it."""
    run = TmuxRun(program, directory)
    try:
        run.wait_for_title_screen()
        run.type_lines([""])
        # tmux's send-keys brings Esc and the next key together: the 5 is erased, the rows are 2.
        run.command("send-keys", "-t", "run", "5", "Escape", "2", "Enter")
        run.type_lines(EXAMPLE_ANSWERS[1:])
        run.command("send-keys", "-t", "run", "-l", "N")
        run.type_lines(EXAMPLE_FORM + [""])  # the last Enter solves
        status = run.exit_status()
        check(status == 0, "exit status %d" % status)
        ended, report_name = run.cells(1), run.cells(2)
        check("".join(c for c, _ in ended).rstrip() == METHOD_ENDED, "line 1: %r" % ended)
        check(not any(blink for _, blink in ended), "the end of the method blinks")
        check("".join(c for c, _ in report_name).startswith(WAIT_REPORT_NAME), "line 2: %r" % report_name)
        check(not any(blink for _, blink in report_name), "the report's name blinks")
        lines = run.screen_text().split("\n")
        below = check_closing_line(lambda n: lines[n - 1],
                                   check_answer_on_screen(lambda n: lines[n - 1], PROBLEMS["example"][3]))
        cursor = run.command("display-message", "-p", "-t", "run", "#{cursor_x} #{cursor_y}").split()
        check(cursor == ["0", str(below - 1)], "the cursor stands at %r, not at column 1 of line %d" % (cursor, below))
    finally:
        run.close()
    check_example_report(golden, read_report(directory))


def case_tmux_mended_field(program, golden, directory):
    """In tmux a 3 x 3 problem is typed with a wrong coefficient and a wrong sign in its last row; from the
    request to solve, Up goes back to the coefficient above the last field, which is mended, with the keys
    named on line 25, Tab to the sign, mended with Home, Delete and "<", and Enter on through the form and the
    request solves. The report is byte for byte
    the one of the corrected problem typed straight, in tmux and through a pipe."""
    answers = ["3", "3", "1"]
    # Maximise 2 X1 + 3 X2 + X3 subject to X1 + X2 + X3 <= 10, 2 X1 + X2 <= 14 and X2 + 3 X3 <= 12.
    corrected = ["1", "1", "1", "<=", "10", "2", "1", "0", "<=", "14", "0", "1", "3", "<=", "12", "2", "3", "1"]
    mistyped = corrected[:12] + ["5", ">="] + corrected[14:]

    def type_answers(run):
        run.wait_for_title_screen()
        run.type_lines([""])
        run.type_lines(answers)
        run.command("send-keys", "-t", "run", "-l", "N")

    def wait_for_request(run):
        run.wait_until(lambda: run.screen_text().split("\n")[24].startswith(SOLVE_REQUEST),
                       "no request to solve on line 25")

    def cursor(run):
        return run.command("display-message", "-p", "-t", "run", "#{cursor_x} #{cursor_y}").split()

    run = TmuxRun(program, directory)
    try:
        type_answers(run)
        run.type_lines(mistyped)
        wait_for_request(run)
        run.command("send-keys", "-t", "run", "Up")
        # Behind the "5" of the third row's third coefficient, at column 16 of line 9.
        run.wait_until(lambda: cursor(run) == ["16", "8"], "the cursor is not behind the third row's 5")
        line_25 = run.screen_text().split("\n")[24]
        check(line_25.startswith(hint_line("Строка 3: коэффициент при X3")),
              "line 25 shows %r, not the field and the keys" % line_25)
        run.command("send-keys", "-t", "run", "BSpace", "3", "Tab", "Home", "DC", "<")
        run.type_lines([""] * 5)  # on from the sign past the free term and the objective's fields
        wait_for_request(run)
        line_9 = run.screen_text().split("\n")[8].ljust(80)
        check(line_9[15:17] == "3 " and line_9[27:30] == "<= " and line_9[33:36] == "12 ",
              "the third row shows %r" % line_9)
        run.type_lines([""])
        check(run.exit_status() == 0, "exit status %d" % run.exit_status())
    finally:
        run.close()
    mended = read_report(directory)
    with tempfile.TemporaryDirectory() as straight_directory:
        run = TmuxRun(program, straight_directory)
        try:
            type_answers(run)
            run.type_lines(corrected + [""])
            check(run.exit_status() == 0, "typed straight: exit status %d" % run.exit_status())
        finally:
            run.close()
        straight = read_report(straight_directory)
    check(mended is not None and mended == straight, "the mended report differs from the one typed straight")
    piped, status, _ = run_piped(program, keys("\n", answers, "N", corrected))
    check(status == 0 and piped == mended, "the mended report differs from the corrected one through a pipe")
    piped_mistyped, _, _ = run_piped(program, keys("\n", answers, "N", mistyped))
    check(piped_mistyped != mended, "the mistyped problem gives the same report")


def keys(title_key, answers, integer_key, form, line_end="\n"):
    return (title_key + "".join(a + line_end for a in answers) + integer_key +
            "".join(f + line_end for f in form)).encode()


def run_piped(program, input_bytes, stream="stdout", arguments=()):
    """The program with its standard input and output as pipes, in a fresh directory of its own; gives
    the report, the exit status and what the program wrote on `stream` (the error lines are on stderr)."""
    with tempfile.TemporaryDirectory() as directory:
        done = subprocess.run([program] + list(arguments), input=input_bytes, capture_output=True, cwd=directory,
                              timeout=TIMEOUT)
        return read_report(directory), done.returncode, getattr(done, stream).decode(errors="replace")


def read_report(directory):
    path = os.path.join(directory, "FileOut.lst")
    if not os.path.exists(path):
        return None
    with open(path, "rb") as report:
        return report.read()


def answer_of(report):
    """The report's lines from its last verdict on, or its closing sentence when no verdict leads to it."""
    lines = report.decode("cp866").split("\r\n")[:-1]
    for n in range(len(lines) - 1, -1, -1):
        if lines[n].startswith("В ") and "-й итерации" in lines[n]:
            return lines[n:]
        if lines[n].startswith("РЕШЕНИЙ НЕТ") and not lines[n - 1].startswith("т.к. при исследовании"):
            return lines[n:]
    raise Failure("the report states no outcome")


def wrapped(text, width):
    """A line as the end screen shows it at `width` columns: broken at a blank, a word cut only where it is
    longer than a line."""
    pieces = []
    while len(text) > width:
        cut = text.rfind(" ", 0, width + 1)
        if cut <= 0:
            cut = width
        pieces.append(text[:cut])
        text = text[cut + 1:] if text[cut:cut + 1] == " " else text[cut:]
    return pieces + [text]


def check_answer_on_screen(line, answer, width=80):
    """The answer's lines from the fourth screen line on, wrapped at `width` columns; returns the line
    below."""
    at = FIRST_ANSWER_LINE
    for text in answer:
        for piece in wrapped(text, width):
            check(line(at).rstrip() == piece.rstrip(), "line %d: %r, expected %r" % (at, line(at), piece))
            at += 1
    return at


def check_example_report(golden, report):
    with open(os.path.join(golden, "example_maximum.lst"), "rb") as file:
        expected = file.read()
    if report == expected:
        return
    got = (report or b"").split(b"\r\n")
    want = expected.split(b"\r\n")
    for n, (a, b) in enumerate(zip(want, got)):
        if a != b:
            raise Failure("report line %d:\n  expected: [%s]\n  actual:   [%s]" %
                          (n + 1, a.decode("cp866"), b.decode("cp866")))
    raise Failure("the report has %d lines, expected %d" % (len(got), len(want)))


def case_pipe_example(program, golden, directory):
    for line_end in ("\n", "\r\n"):
        report, status, _ = run_piped(program, keys("\n", EXAMPLE_ANSWERS, "N", EXAMPLE_FORM, line_end))
        check(status == 0, "exit status %d" % status)
        check_example_report(golden, report)


def case_pipe_bad_number(program, golden, directory):
    for input_bytes, where in ((b"\nabc\n", "rows question"), (b"\n2\n2.5\n", "columns question"),
                               (b"\n2\n2\n1,5\n", "direction question")):
        report, status, errors = run_piped(program, input_bytes, "stderr")
        check(status == 106, "%r: exit status %d" % (input_bytes, status))
        check(report == b"", "%r: the report is %r, not empty" % (input_bytes, report))
        check(errors == "Runtime error 106 at " + where + ".\n", "%r: no error line in %r" % (input_bytes, errors))


def case_pipe_input_ends(program, golden, directory):
    example = keys("\n", EXAMPLE_ANSWERS, "N", EXAMPLE_FORM)
    for cut in (0, 1, 3, 9):
        report, status, _ = run_piped(program, example[:cut])
        check(status == 100, "input cut after %d bytes: exit status %d" % (cut, status))
    # A last line without its line end arrived whole: it ends as Enter would end it.
    report, status, _ = run_piped(program, example[:-1])
    check(status == 0, "the example without its last line end: exit status %d" % status)
    check_example_report(golden, report)


def case_pipe_report_not_writable(program, golden, directory):
    """A report that cannot be created ends the run after the title, before the first question; the error
    lines, the second naming the file, go to standard error."""
    os.mkdir(os.path.join(directory, "FileOut.lst"))
    done = subprocess.run([program], input=b"\n", capture_output=True, cwd=directory, timeout=TIMEOUT)
    check(done.returncode == 21, "exit status %d, not EISDIR" % done.returncode)  # 100 would be a question
    check(done.stderr == b"Runtime error 021 at report file.\nsimplex: FileOut.lst: Is a directory\n",
          "standard error %r" % done.stderr)
    check(done.stdout == b"", "standard output %r" % done.stdout)


def case_pipe_second_run(program, golden, directory):
    """A run that ends in the dialogue leaves the earlier report of the directory as it was; a run that
    reaches the method holds nothing of it."""
    runs = [keys("\n", EXAMPLE_ANSWERS, "N", EXAMPLE_FORM), b"\n5\nabc\n"]
    statuses = [subprocess.run([program], input=r, capture_output=True, cwd=directory, timeout=TIMEOUT).returncode
                for r in runs]
    check(statuses == [0, 106], "exit statuses %r" % statuses)
    check_example_report(golden, read_report(directory))
    unbounded = problem_keys("unbounded")
    done = subprocess.run([program], input=unbounded, capture_output=True, cwd=directory, timeout=TIMEOUT)
    check(done.returncode == 0, "the third run: exit status %d" % done.returncode)
    check(read_report(directory) == run_piped(program, unbounded)[0], "the third report is not its own")


def problem_keys(name, line_end="\n"):
    answers, integer_key, form, _ = PROBLEMS[name]
    return keys("\n", answers, integer_key, form, line_end)


def type_problem(run, name):
    answers, integer_key, form, _ = PROBLEMS[name]
    run.type_lines(answers)
    to_the_form(run, integer_key.encode())
    run.type_lines(form)
    run.send(SOLVE)


def case_answer_on_terminal(program, golden, directory):
    """At the end the screen shows the answer as the report states it, for a solved, an inconsistent and an
    unbounded problem; the cursor is left below it."""
    for name, (_, _, _, answer) in PROBLEMS.items():
        with tempfile.TemporaryDirectory() as run_directory:
            run = start_at_rows_question(program, run_directory)
            try:
                type_problem(run, name)
                status = run.finish()
                check(status == 0, "%s: exit status %d" % (name, status))
                check_text(run, 1, 1, METHOD_ENDED + " " * 13, 15)
                check_text(run, 1, 2, WAIT_REPORT_NAME, 15)
                check(run.line(3).strip() == "", "%s: line 3 is not empty" % name)
                below = check_answer_on_screen(run.line, answer)
                check_left_terminal(run, run.stty(), check_closing_line(run.line, below))
                check(answer_of(read_report(run_directory)) == answer, "%s: not the report's answer" % name)
            finally:
                run.close()


def case_answer_piped(program, golden, directory):
    """When standard output is not a terminal, it carries the answer as plain UTF-8 lines, whether the keys
    come from a pipe or from a file."""
    for name, (_, _, _, answer) in PROBLEMS.items():
        report, status, output = run_piped(program, problem_keys(name))
        check(status == 0, "%s: exit status %d" % (name, status))
        check(output == "".join(line + "\n" for line in answer), "%s: standard output %r" % (name, output))
        check(answer_of(report) == answer, "%s: not the report's answer" % name)
    keys_file = os.path.join(directory, "problem.keys")
    with open(keys_file, "wb") as f:
        f.write(problem_keys("example"))
    with open(keys_file, "rb") as f:
        done = subprocess.run([program], stdin=f, capture_output=True, cwd=directory, timeout=TIMEOUT)
    check(done.returncode == 0, "from a file: exit status %d" % done.returncode)
    check(done.stdout.decode() == "".join(line + "\n" for line in PROBLEMS["example"][3]),
          "from a file: standard output %r" % done.stdout)


def case_escape_then_a_key(program, golden, directory):
    """Esc and the next key in one read (a paste, tmux's send-keys, a pipe): Esc empties the line, then the
    key counts. "5 Esc 2" answers 2 rows; "7 Esc Enter" is an empty line, not swallowed."""
    typed = b"5\x1b2\r" + b"7\x1b\r" + b"2\r" + b"1\r"
    form = "".join(f + "\r" for f in EXAMPLE_FORM).encode()
    run = start_at_rows_question(program, directory)
    try:
        run.send(typed)
        to_the_form(run)
        run.send(form + SOLVE)
        status = run.finish()
        check(status == 0, "exit status %d" % status)
    finally:
        run.close()
    check_example_report(golden, read_report(directory))
    report, status, _ = run_piped(program, b"\n" + typed.replace(b"\r", b"\n") + b"N" + form.replace(b"\r", b"\n"))
    check(status == 0, "through a pipe: exit status %d" % status)
    check_example_report(golden, report)


def case_last_line_without_line_end(program, golden, directory):
    """Keys from a file whose last line has no line end, the screen a terminal: the last number counts and
    the answer is on the screen."""
    keys_file = os.path.join(directory, "problem.keys")
    with open(keys_file, "wb") as f:
        f.write(problem_keys("example")[:-1])
    with open(keys_file, "rb") as f:
        run = TerminalRun(program, directory, stdin=f)
        try:
            status = run.finish()
            check(status == 0, "exit status %d" % status)
            check_answer_on_screen(run.line, PROBLEMS["example"][3])
        finally:
            run.close()
    check_example_report(golden, read_report(directory))


def check_typo_message(run, message):
    run.wait_for("the message on line 25", lambda: run.line(25).startswith(message))
    check_text(run, 1, 25, message, 12)


def case_typo_at_terminal(program, golden, directory):
    """At a terminal a typo is read again in place with a message in light red on line 25, gone at the next
    key; a decimal comma is a decimal point. Through a pipe the typo stays error 106."""
    run = start_at_rows_question(program, directory)
    try:
        run.type_lines(["2x"])
        check_typo_message(run, COUNT_TYPO)
        check(run.line(1).rstrip() == ROWS_QUESTION.rstrip(), "the field is not empty:\n" + run.dump())
        check(run.line(2).strip() == "", "line 2 is not empty:\n" + run.dump())
        check((run.screen.cursor.y + 1, run.screen.cursor.x + 1) == (1, 39), "the cursor left the field")
        run.send(b"2")
        run.wait_for("the message to go", lambda: run.line(25).strip() == "")
        run.type_lines(["", "2", "1"])  # the "2" before was the rows' answer, with its Enter now
        to_the_form(run)
        run.type_lines(["1", "1", "<=", "4,0", "3q"])
        check_typo_message(run, REAL_TYPO)
        # The field keeps what was typed, marked white on red, the cursor behind it to correct it.
        check_text(run, 4, 7, "3q", 15, 4)
        check((run.screen.cursor.y + 1, run.screen.cursor.x + 1) == (7, 6), "the cursor left the field")
        run.send(b"\x7f\x7f")  # Backspace twice
        run.wait_for("the field emptied", lambda: run.line(7)[3:9].strip() == "")
        run.type_lines(["2", "1", "<=", "6", "3", "-1"])
        run.send(SOLVE)
        status = run.finish()
        check(status == 0, "exit status %d" % status)
    finally:
        run.close()
    check_example_report(golden, read_report(directory))
    report, status, errors = run_piped(program, b"\n2x\n", "stderr")
    check(status == 106 and "Runtime error 106 at rows question." in errors, "piped typo: %d %r" % (status, errors))
    check(report == b"", "piped typo: the report is not empty")
    report, status, _ = run_piped(program, keys("\n", EXAMPLE_ANSWERS, "N",
                                                [f.replace("4", "4,0") for f in EXAMPLE_FORM]))
    check(status == 0, "piped decimal comma: exit status %d" % status)
    check_example_report(golden, report)


def run_piped_for_error(program, input_bytes):
    """The exit status and everything the program wrote, standard error included, for a run that ends with an
    error."""
    with tempfile.TemporaryDirectory() as directory:
        done = subprocess.run([program], input=input_bytes, capture_output=True, cwd=directory, timeout=TIMEOUT)
        return done.returncode, (done.stdout + done.stderr).decode(errors="replace")


def check_piped_error(program, input_bytes, line):
    status, output = run_piped_for_error(program, input_bytes)
    check(status == 106 and line in output, "%r: exit status %d, %r" % (input_bytes[:60], status, output))


def case_count_out_of_range(program, golden, directory):
    """A count outside its range (no 16-bit wrap: 65538 is not 2) is asked again at a terminal, the range named
    on line 25; through a pipe
    it ends the run with error 106 at its question, instead of taking the next line as the answer."""
    run = start_at_rows_question(program, directory)
    try:
        for answer in ("-2", "65538"):
            run.type_lines([answer])
            run.settle()
            check(run.line(1).rstrip() == ROWS_QUESTION.rstrip() and run.line(2).strip() == "",
                  "%s: the rows question is not asked again:\n%s" % (answer, run.dump()))
            check_typo_message(run, COUNT_TYPO)  # the range it wants
        type_problem(run, "example")
        check(run.finish() == 0, "exit status %d" % run.process.returncode)
    finally:
        run.close()
    check_example_report(golden, read_report(directory))
    for answer in ("10", "-3", "65538", "65536", "4294967298"):
        check_piped_error(program, keys("\n", [answer] + EXAMPLE_ANSWERS, "N", EXAMPLE_FORM),
                          "Runtime error 106 at rows question.")
    check_piped_error(program, keys("\n", ["2", "65545"] + EXAMPLE_ANSWERS[1:], "N", EXAMPLE_FORM),
                      "Runtime error 106 at columns question.")
    check_piped_error(program, keys("\n", ["2", "2", "65537"], "N", EXAMPLE_FORM),
                      "Runtime error 106 at direction question.")


def case_refused_sign(program, golden, directory):
    """After "<==long" is refused, with a message on line 25, the field keeps it, marked; emptied by Esc, "<="
    shows as "<=" in the sign field, in red: every cell of the refused answer is blank again. Through a pipe a
    refused sign ends the run at once with error 106."""
    run = start_at_rows_question(program, directory)
    try:
        run.type_lines(EXAMPLE_ANSWERS)
        to_the_form(run)
        run.type_lines(["1", "1", "<==long"])
        check_typo_message(run, SIGN_TYPO)
        run.wait_for("the sign field's end shown, with the mark that more is before it",
                     lambda: run.line(5)[21:27] == "◄long ")
        check_text(run, 22, 5, "◄long", 15, 4)
        run.send(ESC)
        run.wait_for("the field emptied", lambda: run.line(5)[21:27].strip() == "")
        run.type_lines(["<="])
        run.send(b"4")
        run.wait_for("the free term", lambda: run.line(5)[27] == "4")
        check(run.line(5)[21:27] == "<=    ", "the sign field shows %r" % run.line(5)[21:27])
        check_text(run, 22, 5, "<=", 4)
        check(run.line(25).rstrip() == hint_line("Строка 1: свободный член"), "the message stayed:\n" + run.dump())
        check_text(run, 1, 25, hint_line("Строка 1: свободный член"), 7)
        run.send(ENTER)
        run.type_lines(EXAMPLE_FORM[4:])
        run.send(SOLVE)
        check(run.finish() == 0, "exit status %d" % run.process.returncode)
    finally:
        run.close()
    check_example_report(golden, read_report(directory))
    # Before, the lines after a refused sign were read as signs until the input ended (error 100).
    for sign in ("<==", "= >", "-", "≤="):
        form = EXAMPLE_FORM[:2] + [sign] + EXAMPLE_FORM[2:]
        check_piped_error(program, keys("\n", EXAMPLE_ANSWERS, "N", form), "Runtime error 106 at sign.")


def case_long_field(program, golden, directory):
    """A number longer than the line (126 characters) is no number: at a terminal it is refused with the
    typo message and kept to be corrected, through a pipe it is error 106; it is never read as what fitted."""
    run = start_at_rows_question(program, directory)
    try:
        run.type_lines(EXAMPLE_ANSWERS)
        to_the_form(run)
        run.type_lines(["0" * 200 + "2"])
        check_typo_message(run, REAL_TYPO)
        run.wait_for("the field's end shown, with the mark that more is before it",
                     lambda: run.line(5)[3:9] == "◄0002 ")
        run.send(ESC)
        run.wait_for("the field emptied", lambda: run.line(5)[3:9].strip() == "")
        run.type_lines(EXAMPLE_FORM)
        run.send(SOLVE)
        check(run.finish() == 0, "exit status %d" % run.process.returncode)
    finally:
        run.close()
    check_example_report(golden, read_report(directory))
    for field in ("0" * 10000 + "2", "1.5" + "0" * 130 + "e3", " " * 125 + "12"):
        check_piped_error(program, keys("\n", EXAMPLE_ANSWERS, "N", [field] + EXAMPLE_FORM[1:]),
                          "Runtime error 106 at coefficient.")
    check_piped_error(program, keys("\n", ["0" * 130 + "2"] + EXAMPLE_ANSWERS[1:], "N", EXAMPLE_FORM),
                      "Runtime error 106 at rows question.")


# The example's form with its minus sign as documents write it.
DOCUMENT_MINUS_SIGNS = ("−", "–", "‒")


def case_pasted_minus(program, golden, directory):
    """The minus signs of documents (U+2212, U+2013, U+2012), pasted into a UTF-8 terminal or piped, are read
    as the minus sign: the example's objective "3 −1" is the example. Any other character outside a
    number's syntax makes the field no number, never a different number."""
    run = start_at_rows_question(program, directory)
    try:
        run.type_lines(EXAMPLE_ANSWERS)
        to_the_form(run)
        run.type_lines(EXAMPLE_FORM[:-1])
        run.send("−1".encode())
        run.wait_for("the pasted -1", lambda: run.line(10)[9:11] == "-1")
        run.send(ENTER)
        run.send(SOLVE)
        check(run.finish() == 0, "exit status %d" % run.process.returncode)
    finally:
        run.close()
    check_example_report(golden, read_report(directory))
    for minus in DOCUMENT_MINUS_SIGNS:
        report, status, _ = run_piped(program, keys("\n", EXAMPLE_ANSWERS, "N", EXAMPLE_FORM[:-1] + [minus + "1"]))
        check(status == 0, "%r: exit status %d" % (minus, status))
        check_example_report(golden, report)
    for other in ("—1", "1€", " 1", "1 "):  # an em dash, the euro sign, a no-break space
        check_piped_error(program, keys("\n", EXAMPLE_ANSWERS, "N", [other] + EXAMPLE_FORM[1:]),
                          "Runtime error 106 at coefficient.")


def case_number_forms(program, golden, directory):
    """".5", "5." and fractions p/q are numbers in the real fields and give the example itself; a count stays
    a whole number."""
    forms = [
        ["1.", "1", "<=", "8/2", "2", "1.", "<=", "6.", "3", "-1"],
        ["2/2", ".1e1", "<=", "4,", "+2", "1/1", "<=", "18/3", "3.", "-2/2"],
    ]
    for form in forms:
        report, status, _ = run_piped(program, keys("\n", EXAMPLE_ANSWERS, "N", form))
        check(status == 0, "%r: exit status %d" % (form, status))
        check_example_report(golden, report)
    for count in ("2.", "4/2", ".5"):
        check_piped_error(program, keys("\n", [count] + EXAMPLE_ANSWERS[1:], "N", EXAMPLE_FORM),
                          "Runtime error 106 at rows question.")


# A dense 9 x 9 integer problem with awkward data, found by a seeded search, whose exact intermediate values
# pass 1.7E38 (once "Runtime error 205 at pivot."): the method ends with the optimum glpsol finds.
AWKWARD_INTEGER_PROBLEM = (
    "int min: 0.0007 25332.909 33597.222 73384.186 91077 0.0004 0.0004 9478 -5; "
    "18552 95284.321 32780 9 8 6 0.0007 17868 -24711 <= 44919; "
    "0.0008 0.0001 4839 6 9 27461 -0.0008 0.0001 0.0003 <= 0.0002; "
    "-33304.504 0.0002 -0.0007 34110.198 0.0001 97705 40783 2 64152 <= 7; "
    "24353.662 -0.0007 0.0004 34983 0.0006 0.0005 21489.438 4 1 <= 0.0009; "
    "-4 0.0009 -0.0002 6999.306 0.0004 4 37838.225 0.0005 -0.0003 <= 0.0001; "
    "85058.990 0.0002 -11285.682 30245 49004 91745 79704.558 0.0006 58249 <= 53707; "
    "2 60268.218 6636.143 6 -3 85603.496 95619.751 8 33952 <= 52440; "
    "12234.915 0.0001 35774.875 -7 7 -32550 1 -23583 10043.459 <= 0.0001; "
    "-5304 38245 70401.413 0.0007 32942.558 49216 72638.570 -98526.325 0.0005 <= 0.0006")


def parse_problem(text):
    """"int min: c1 c2 ...; a11 a12 ... <= b1; ..." as (integer, direction, objective, rows)."""
    head, *rows = [part.strip() for part in text.split(";")]
    integer = head.startswith("int ")
    direction, objective = head[4 if integer else 0:].split(":")
    parsed = []
    for row in rows:
        *coefficients, sign, free_term = row.split()
        parsed.append((coefficients, sign, free_term))
    return integer, direction, objective.split(), parsed


def problem_as_keys(text):
    integer, direction, objective, rows = parse_problem(text)
    form = [item for coefficients, sign, free_term in rows for item in coefficients + [sign, free_term]]
    answers = [str(len(rows)), str(len(objective)), "1" if direction == "max" else "2"]
    return keys("\n", answers, "Y" if integer else "N", form + objective)


def glpsol_objective(text, directory):
    """The optimum glpsol finds for the problem, from the problem in CPLEX LP format."""
    integer, direction, objective, rows = parse_problem(text)
    def terms(coefficients):
        return " ".join(("- " if c.startswith("-") else "+ ") + c.lstrip("-") + " x%d" % (j + 1)
                        for j, c in enumerate(coefficients))
    lines = ["Maximize" if direction == "max" else "Minimize", " obj: " + terms(objective), "Subject To"]
    lines += [" r%d: %s %s %s" % (i + 1, terms(c), sign, b) for i, (c, sign, b) in enumerate(rows)]
    if integer:
        lines += ["General", " " + " ".join("x%d" % (j + 1) for j in range(len(objective)))]
    lines.append("End")
    lp, out = os.path.join(directory, "problem.lp"), os.path.join(directory, "glpsol.out")
    with open(lp, "w") as f:
        f.write("\n".join(lines) + "\n")
    subprocess.run(["glpsol", "--lp", lp, "-o", out], capture_output=True, check=True, timeout=120)
    with open(out) as f:
        solution = f.read()
    check("INTEGER OPTIMAL" in solution or "OPTIMAL" in solution, "glpsol: " + solution[:400])
    return float(solution.split("obj = ")[1].split()[0])


def case_pipe_awkward_integer(program, golden, directory):
    report, status, output = run_piped(program, problem_as_keys(AWKWARD_INTEGER_PROBLEM))
    check(status == 0, "exit status %d: %r" % (status, output[-300:]))
    answer = answer_of(report)
    check(answer[0].startswith("В ") and answer[2] == "Данное решение является целочисленым.", "%r" % answer)
    ours = float(next(line for line in answer if line.startswith("Fmin=")).split("=")[1])
    reference = glpsol_objective(AWKWARD_INTEGER_PROBLEM, directory)
    check(abs(ours - reference) <= 1e-6 * max(1.0, abs(reference)), "ours %r, glpsol %r" % (ours, reference))


def case_options(program, golden, directory):
    """--help (-h) and --version print and exit 0; an unknown option, a second problem file or a file the
    format of which is not told prints one line to standard error and exits 2 without starting the dialogue.
    None of them creates a report."""
    def run(*arguments):
        done = subprocess.run([program] + list(arguments), input=b"\n", capture_output=True, cwd=directory,
                              timeout=TIMEOUT)
        check(not os.path.exists(os.path.join(directory, "FileOut.lst")), "%r created a report" % (arguments,))
        return done.returncode, done.stdout.decode(), done.stderr.decode()
    for help_option in ("--help", "-h"):
        status, out, err = run(help_option)
        check(status == 0 and out.startswith("Usage: simplex") and "Russian" in out and "--utf8" in out
              and "--report" in out and "--rule" in out and "Exit status" in out and err == "",
              "%s: %d %r %r" % (help_option, status, out, err))
    status, out, err = run("--version")
    check((status, out, err) == (0, "simplex 1.0\n", ""), "--version: %d %r %r" % (status, out, err))
    for wrong in (["--bogus"], ["problem.keys"], ["--utf8", "-x"], ["a.lp", "b.lp", "-o", "no/such"], ["--quiet"]):
        status, out, err = run(*wrong)
        check(status == 2 and out == "" and err.startswith("simplex: ") and err.count("\n") == 1
              and err.endswith("\n"), "%r: %d %r %r" % (wrong, status, out, err))
    # At a terminal a wrong argument leaves the terminal as it was and draws no screen.
    run_at_terminal = TerminalRun(program, directory, arguments=["--bogus"])
    try:
        check(run_at_terminal.finish() == 2, "at a terminal: exit status %d" % run_at_terminal.process.returncode)
        check(run_at_terminal.stty() == run_at_terminal.stty_before, "the terminal's modes changed")
        shown = run_at_terminal.dump()
        check("simplex: " in shown and "--bogus" in shown and "Берёзов" not in shown, shown)
    finally:
        run_at_terminal.close()


def case_rule_option(program, golden, directory):
    """--rule dantzig reaches the method: maximise 2 X1 + 3 X2 subject to X1 + X2 <= 4 and X1 + 3 X2 <= 6
    gives Dantzig's report (X2 enters first); --rule usual and no option the usual one (X1 first)."""
    typed = keys("\n", ["2", "2", "1"], "N", ["1", "1", "<=", "4", "1", "3", "<=", "6", "2", "3"])
    for arguments, name in ((["--rule", "dantzig"], "rule_dantzig_maximum"),
                            (["--rule", "usual"], "rule_usual_maximum"), ([], "rule_usual_maximum")):
        report, status, _ = run_piped(program, typed, arguments=arguments)
        check(status == 0, "%r: exit status %d" % (arguments, status))
        with open(os.path.join(golden, name + ".lst"), "rb") as file:
            check(report == file.read(), "%r: the report is not %s.lst" % (arguments, name))
    for wrong in (["--rule"], ["--rule", "bland"]):
        done = subprocess.run([program] + wrong, input=typed, capture_output=True, cwd=directory, timeout=TIMEOUT)
        check(done.returncode == 2 and done.stderr.decode().startswith("simplex: "), "%r: %d" % (wrong, done.returncode))
        check(read_report(directory) is None, "%r created a report" % wrong)
# The example problem as a CPLEX LP file, with names of its own and a comment.
EXAMPLE_LP = """\\ maximise 3 x - y
Maximize
 profit: 3 x - y
Subject To
 wood: x + y <= 4
 time: 2 x + y <= 6
End
"""


# After the report's answer, a problem file's run gives it in the file's own variables.
EXAMPLE_FILE_ANSWER = "В переменных файла:\n  Fmax = 9\n  x (X1) = 3\n  y (X2) = 0\n"


def write_file(directory, name, text):
    path = os.path.join(directory, name)
    with open(path, "w") as f:
        f.write(text)
    return path


def check_file_example_report(golden, report):
    """The example's report from a file that names its variables: the typed example's, then the file's
    answer under its names, in code page 866."""
    block = EXAMPLE_FILE_ANSWER.replace("\n", "\r\n").encode("cp866")
    check(report is not None and report.endswith(block), "no file's answer after the result block: %r" %
          (report or b"")[-200:])
    check_example_report(golden, report[:-len(block)])


def case_file_piped(program, golden, directory):
    """A problem file instead of the dialogue: the same report as the typed example, the answer on standard
    output, the problem beside the report as FileOut.lp; -o names the report and puts the problem beside
    it; --quiet prints nothing."""
    problem = write_file(directory, "example.lp", EXAMPLE_LP)
    done = subprocess.run([program, problem], stdin=subprocess.DEVNULL, capture_output=True, cwd=directory,
                          timeout=TIMEOUT)
    check(done.returncode == 0 and done.stderr == b"", "exit status %d %r" % (done.returncode, done.stderr))
    check(done.stdout.decode() == "".join(line + "\n" for line in PROBLEMS["example"][3]) + EXAMPLE_FILE_ANSWER,
          "standard output %r" % done.stdout)
    check_file_example_report(golden, read_report(directory))
    with open(os.path.join(directory, "FileOut.lp")) as f:
        saved = f.read()
    check(" profit: 3 x - y\n" in saved and "\\ in the report's tables X1 = x, X2 = y\n" in saved
          and " time: 2 x + y <= 6\n" in saved,
          "FileOut.lp keeps the names: %r" % saved)
    os.mkdir(os.path.join(directory, "out"))
    done = subprocess.run([program, "--quiet", "-o", "out/p1.lst", "FileOut.lp"], stdin=subprocess.DEVNULL,
                          capture_output=True, cwd=directory, timeout=TIMEOUT)
    check((done.returncode, done.stdout, done.stderr) == (0, b"", b""), "--quiet -o: %r" % (done,))
    with open(os.path.join(directory, "out", "p1.lst"), "rb") as f:
        check_file_example_report(golden, f.read())
    with open(os.path.join(directory, "out", "p1.lp")) as f:
        check(f.read() == saved, "out/p1.lp is not the problem written before")
    # The problem file read is not overwritten when it is the one beside the report: an edited FileOut.lp
    # keeps its comment.
    edited = "\\ my note\n" + saved
    write_file(directory, "FileOut.lp", edited)
    done = subprocess.run([program, "FileOut.lp"], stdin=subprocess.DEVNULL, capture_output=True, cwd=directory,
                          timeout=TIMEOUT)
    check(done.returncode == 0, "simplex FileOut.lp: exit status %d" % done.returncode)
    with open(os.path.join(directory, "FileOut.lp")) as f:
        check(f.read() == edited, "the edited FileOut.lp was overwritten")
    # A problem file beside the report that is a symbolic link is not followed: the run ends with the
    # system's error before the method, the link's target untouched.
    os.remove(os.path.join(directory, "FileOut.lp"))
    os.symlink("example.lp", os.path.join(directory, "FileOut.lp"))
    done = subprocess.run([program, "out/p1.lp"], stdin=subprocess.DEVNULL, capture_output=True, cwd=directory,
                          timeout=TIMEOUT)
    check(done.returncode == 40 and b"Runtime error 040 at problem file." in done.stderr,
          "FileOut.lp a link: %d %r" % (done.returncode, done.stderr))
    with open(problem) as f:
        check(f.read() == EXAMPLE_LP, "the link's target was written")


FIXTURES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "fixtures")

# A fixed MPS file: names with blanks, no name of the right-hand side vector; free MPS cannot read it.
FIXED_MPS = """NAME          FIXED
ROWS
 N  COST
 L  LIM 1
 L  LIM 2
COLUMNS
    X ONE     COST                -1   LIM 1                1
    X ONE     LIM 2                1
    Y TWO     COST                -2   LIM 1                1
RHS
              LIM 1                4   LIM 2                3
ENDATA
"""


def glpsol_solution(arguments, directory):
    """glpsol's status line, objective and column values of a problem file ("-w": its plain solution)."""
    out = os.path.join(directory, "glpsol.sol")
    subprocess.run(["glpsol"] + arguments + ["-w", out], capture_output=True, check=True, cwd=directory,
                   timeout=120)
    with open(out) as f:
        lines = [line.split() for line in f]
    head = next(line for line in lines if line[0] == "s")
    value = 2 if head[1] == "mip" else 3  # "j COLUMN VALUE" for a MIP, "j COLUMN STATUS VALUE DUAL" else
    return float(head[-1]), [float(line[value]) for line in lines if line[0] == "j"]


def run_file(program, directory, arguments, input_bytes=None):
    done = subprocess.run([program] + arguments, input=input_bytes,
                          stdin=subprocess.DEVNULL if input_bytes is None else None, capture_output=True,
                          cwd=directory, timeout=TIMEOUT)
    return done.returncode, done.stdout.decode(), done.stderr.decode()


def case_teacher_files(program, golden, directory):
    """A course's problem files: the file's names kept in FileOut.lp and the solution file, checked
    against glpsol; a fixed MPS file and GLPK's own plan.mps read; a byte order mark skipped; standard
    input; --check; several files with one line each; a problem typed with fractions run again from its
    FileOut.lp to the same report."""
    # Names in another order than the report's: X1 is the file's y.
    write_file(directory, "names.lp", "Maximize\n obj: 2 y + 3 x\nSubject To\n cap: x + y <= 4\n"
               " c2: x + 3 y <= 6\nBounds\n x <= 3\nEnd\n")
    status, out, err = run_file(program, directory, ["names.lp", "-w", "names.json", "--no-html"])
    check(status == 0 and err == "", "names.lp: %d %r" % (status, err))
    with open(os.path.join(directory, "FileOut.lp")) as f:
        saved = f.read()
    check(" obj: 2 y + 3 x\n" in saved and " cap: y + x <= 4\n" in saved and " R3: 0 y + x <= 3\n" in saved,
          "FileOut.lp: %r" % saved)
    with open(os.path.join(directory, "names.json")) as f:
        solution = json.load(f)
    objective, values = glpsol_solution(["--lp", "names.lp"], directory)
    check(solution["status"] == "optimal" and solution["direction"] == "max" and solution["cuts"] == 0,
          "%r" % solution)
    check(float(solution["objective"]["decimal"]) == objective == 11, "%r %r" % (solution, objective))
    check([(v["name"], v["column"], float(v["decimal"])) for v in solution["variables"]]
          == [("y", "X1", values[0]), ("x", "X2", values[1])], "%r %r" % (solution["variables"], values))
    check([(r["name"], r["slack"]["exact"]) for r in solution["rows"]]
          == [("cap", "0"), ("c2", "0"), ("верхняя граница x", "0")], "%r" % solution["rows"])
    check("Fmax=   11.0000" in out and out.endswith("В переменных файла:\n  Fmax = 11\n  y (X1) = 1\n"
                                                   "  x (X2) = 3\n"), out)
    # The saved problem runs again to the same report.
    report = read_report(directory)
    status, _, _ = run_file(program, directory, ["FileOut.lp", "-o", "again.lst", "--no-html"])
    with open(os.path.join(directory, "again.lst"), "rb") as f:
        check(status == 0 and f.read() == report, "FileOut.lp gives another report")

    # Fixed MPS: read when free MPS fails, and said so; the optimum is glpsol's.
    write_file(directory, "fixed.mps", FIXED_MPS)
    status, out, err = run_file(program, directory, ["fixed.mps", "-w", "fixed.json", "--no-html"])
    check(status == 0 and err == "simplex: fixed.mps: read as fixed MPS\n", "fixed.mps: %d %r" % (status, err))
    with open(os.path.join(directory, "fixed.json")) as f:
        solution = json.load(f)
    objective, values = glpsol_solution(["--mps", "fixed.mps"], directory)
    check(float(solution["objective"]["decimal"]) == objective == -8
          and [v["name"] for v in solution["variables"]] == ["XONE", "YTWO"]  # GLPK drops the blanks
          and [float(v["decimal"]) for v in solution["variables"]] == values, "%r %r" % (solution, values))
    status, _, err = run_file(program, directory, ["--freemps", "fixed.mps"])
    check(status == 2 and err.startswith("simplex: fixed.mps:4: "), "--freemps: %d %r" % (status, err))
    # GLPK's example plan.mps reads (as fixed MPS) and is rewritten (BIN3 >= 400 ...); its upper bounds
    # are rows of their own, more than the method takes.
    status, _, err = run_file(program, directory, ["--check", os.path.join(FIXTURES, "plan.mps")])
    check(status == 2 and err.endswith("plan.mps:48: more than 9 rows: the upper bound BIN2 <= 2500 would be "
                                       "row 10, and the method takes at most 9 (an upper bound of a variable "
                                       "is a row of its own, a ranged row two)\n"), "plan.mps: %d %r" % (status, err))

    # The textbook's rewrites: a lower bound, a free variable, a fixed one, and in MathProg a variable
    # without a lower bound and the objective's constant; the answer in the file's variables is glpsol's.
    rewrites = (("rewrites.lp", "Minimize\n obj: 3 x - y + 2 z\nSubject To\n c1: x + y + z <= 10\n"
                 " c2: x - y >= -2\n c3: y <= 3\nBounds\n x >= 1\n y free\n z = 2\nEnd\n", ["--lp"]),
                ("rewrites.mod", "var x >= 0; var y; var w <= 3;\nmaximize f: 2 * x + y - w + 7;\n"
                 "s.t. a: x + y + w <= 4;\ns.t. b: y >= -1;\ns.t. c: w >= -2;\nend;\n", ["--math"]))
    for name, text, glpsol_format in rewrites:
        write_file(directory, name, text)
        status, _, err = run_file(program, directory, [name, "-w", "rewrites.json", "--no-html"])
        check(status == 0 and err == "", "%s: %d %r" % (name, status, err))
        with open(os.path.join(directory, "rewrites.json")) as f:
            solution = json.load(f)
        objective, values = glpsol_solution(glpsol_format + [name], directory)
        check(solution["status"] == "optimal" and float(solution["objective"]["decimal"]) == objective
              and [float(v["decimal"]) for v in solution["variables"]] == values,
              "%s: %r, glpsol %r %r" % (name, solution, objective, values))

    # A byte order mark, standard input, --check.
    write_file(directory, "bom.lp", "\ufeff" + EXAMPLE_LP)
    status, out, err = run_file(program, directory, ["bom.lp", "--no-html"])
    check(status == 0 and out == "".join(line + "\n" for line in PROBLEMS["example"][3]) + EXAMPLE_FILE_ANSWER, "bom.lp: %r" % err)
    check_file_example_report(golden, read_report(directory))
    os.remove(os.path.join(directory, "FileOut.lst"))
    status, out, err = run_file(program, directory, ["-", "--format", "lp", "--no-html"], EXAMPLE_LP.encode())
    check(status == 0 and out == "".join(line + "\n" for line in PROBLEMS["example"][3]) + EXAMPLE_FILE_ANSWER, "stdin: %r" % err)
    check_file_example_report(golden, read_report(directory))
    os.remove(os.path.join(directory, "FileOut.lst"))
    # A gzip file, unpacked as GLPK would unpack it by its name; a damaged one refused with a message.
    with open(os.path.join(directory, "Packed.LP.gz"), "wb") as f:
        f.write(gzip.compress(EXAMPLE_LP.encode()))
    status, out, err = run_file(program, directory, ["Packed.LP.gz", "--no-html", "-o", "packed.lst"])
    check(status == 0 and out == "".join(line + "\n" for line in PROBLEMS["example"][3]) + EXAMPLE_FILE_ANSWER, "gzip: %r" % err)
    with open(os.path.join(directory, "cut.lp.gz"), "wb") as f:
        f.write(gzip.compress(EXAMPLE_LP.encode())[:20])
    status, out, err = run_file(program, directory, ["cut.lp.gz", "--no-html", "-o", "cut.lst"])
    check((status, out, err) == (2, "", "simplex: cut.lp.gz: not a whole gzip file\n"), "cut gzip: %d %r" % (status, err))
    status, out, err = run_file(program, directory, ["--check", "bom.lp", "--wlp", "as-read.lp"])
    check((status, out, err) == (0, "", "") and read_report(directory) is None, "--check: %d %r" % (status, err))
    with open(os.path.join(directory, "as-read.lp")) as f:
        as_read = f.read()
    check(" profit: 3 x - y\n" in as_read and " wood: x + y <= 4\n" in as_read, "--wlp: %r" % as_read)

    # Several files: each its report beside it, one line each on standard output.
    os.mkdir(os.path.join(directory, "class"))
    write_file(directory, "class/v1.lp", EXAMPLE_LP)
    write_file(directory, "class/v2.lp", "Minimize\n obj: x\nSubject To\n c: x >= 2\n d: x <= 1\nEnd\n")
    write_file(directory, "class/v3.lp", "Maximize\n obj: x\nSubject To\n c: x - y <= 1\nEnd\n")
    write_file(directory, "class/v4.lp", "Maximize\n obj: x\nSubject To\n c: 2 x <= 3\nGeneral\n x\nEnd\n")
    write_file(directory, "class/v6.lp", "Minimize\n obj: - x\nSubject To\n c: 2 x <= 3\nEnd\n")
    # A refused call makes no directory; the README's example: -w names a directory that the call makes.
    status, out, err = run_file(program, directory, ["class/v1.lp", "class/v1.lp", "-w", "refused"])
    check(status == 2 and not os.path.exists(os.path.join(directory, "refused")), "refused call: %r" % err)
    status, out, err = run_file(program, directory,
                                ["class/v1.lp", "class/v2.lp", "class/v3.lp", "class/v4.lp", "class/v6.lp",
                                 "class/v5.lp", "-w", "results"])
    check(status == 2 and err == "simplex: class/v5.lp: No such file or directory\n", "%d %r" % (status, err))
    # The numbers of a summary line keep the ASCII minus, for the scripts that read them.
    check(out == "class/v1.lp\toptimal\t9\nclass/v2.lp\tinfeasible\t-\nclass/v3.lp\tunbounded\t-\n"
          "class/v4.lp\tinteger optimal\t1\nclass/v6.lp\toptimal\t-3/2 = -1.5\nclass/v5.lp\trefused\t-\n"
          "6 files: 2 optimal, 1 infeasible, 1 unbounded, 1 integer optimal, 1 refused\n", out)
    with open(os.path.join(directory, "class", "v1.lst"), "rb") as f:
        check_file_example_report(golden, f.read())
    for name, expected in (("v1", "optimal"), ("v2", "infeasible"), ("v4", "integer optimal")):
        with open(os.path.join(directory, "results", name + ".json")) as f:
            check(json.load(f)["status"] == expected, name)
    check(read_report(directory) is None, "a run of several files wrote FileOut.lst")

    # A problem typed with fractions: its FileOut.lp gives the same report.
    typed = keys("\n", ["2", "2", "1"], "N", ["1/3", "1", "<=", "5/3", "2/7", "1", "<=", "6", "1/3", "2/7"])
    fractions = os.path.join(directory, "fractions")
    os.mkdir(fractions)
    done = subprocess.run([program, "--no-html"], input=typed, capture_output=True, cwd=fractions,
                          timeout=TIMEOUT)
    check(done.returncode == 0, "typed: %d" % done.returncode)
    first = read_report(fractions)
    status, _, _ = run_file(program, fractions, ["FileOut.lp", "-o", "again.lst", "--no-html"])
    with open(os.path.join(fractions, "again.lst"), "rb") as f:
        check(status == 0 and f.read() == first, "the fractions' FileOut.lp gives another report")


def case_file_refused(program, golden, directory):
    """A problem file that does not read, or that the method does not take, or that is missing: one line
    "simplex: FILE:LINE: message" on standard error, exit status 2, nothing solved and no report touched."""
    write_file(directory, "FileOut.lst", "an earlier report")
    cases = [
        ("missing.lp", None, "simplex: missing.lp: No such file or directory\n"),
        ("syntax.lp", "Maximize\n obj: x +\nSubject To\n c: x <= 1\nEnd\n", "simplex: syntax.lp:3: "),
        ("mixed.lp", "Maximize\n obj: x + y\nSubject To\n c: x + y <= 1\nGeneral\n y\nEnd\n",
         "simplex: mixed.lp:2: a mixed-integer problem: y is integer, x is not; the cutting method needs every "
         "variable integer, or none (--method bb takes it)\n"),
    ]
    for name, text, message in cases:
        if text is not None:
            write_file(directory, name, text)
        done = subprocess.run([program, name], stdin=subprocess.DEVNULL, capture_output=True, cwd=directory,
                              timeout=TIMEOUT)
        err = done.stderr.decode()
        check(done.returncode == 2 and done.stdout == b"" and err.startswith(message) and err.count("\n") == 1,
              "%s: %d %r %r" % (name, done.returncode, done.stdout, err))
        check(read_report(directory) == b"an earlier report", "%s: the report was touched" % name)
        check(not os.path.exists(os.path.join(directory, "FileOut.lp")), "%s: a problem file was written" % name)


def case_file_at_terminal(program, golden, directory):
    """A problem file at a terminal: no title screen or questions, the wait screen and then the answer, as
    after the dialogue; once the terminal is left as it was, the answer in the file's own variables below
    the screen, as standard output gets it without one."""
    problem = write_file(directory, "example.lp", EXAMPLE_LP)
    run = TerminalRun(program, directory, arguments=[problem])
    try:
        status = run.finish()
        check(status == 0, "exit status %d" % status)
        check_text(run, 1, 1, METHOD_ENDED + " " * 13, 15)
        check_text(run, 1, 2, WAIT_REPORT_NAME, 15)
        below = check_answer_on_screen(run.line, PROBLEMS["example"][3] + EXAMPLE_FILE_ANSWER.splitlines())
        check_left_terminal(run, run.stty(), check_closing_line(run.line, below))
    finally:
        run.close()
    check_file_example_report(golden, read_report(directory))
    # --quiet at a terminal: nothing on it at all, and the same report.
    os.remove(os.path.join(directory, "FileOut.lst"))
    run = TerminalRun(program, directory, arguments=["--quiet", problem])
    try:
        check(run.finish() == 0, "--quiet: exit status %d" % run.process.returncode)
        check(run.dump().replace("|", "").split() == [str(n) for n in range(1, 26)], "--quiet:\n" + run.dump())
        check(run.stty() == run.stty_before, "--quiet: the terminal's modes changed")
    finally:
        run.close()
    check_file_example_report(golden, read_report(directory))


def case_utf8_report(program, golden, directory):
    """--utf8 writes the code page 866 report converted to UTF-8, byte for byte, with LF line ends."""
    problems = dict(PROBLEMS)
    # Two cutting rows: a long report with M costs and the integral statement.
    problems["integer"] = (["2", "2", "1"], "Y", ["5", "1", "<=", "17", "8", "-2", "<=", "17", "7", "-2"], None)
    for name, (answers, integer_key, form, _) in problems.items():
        typed = keys("\n", answers, integer_key, form)
        cp866, status, output = run_piped(program, typed)
        check(status == 0, "%s: exit status %d" % (name, status))
        with tempfile.TemporaryDirectory() as utf8_directory:
            done = subprocess.run([program, "--utf8"], input=typed, capture_output=True, cwd=utf8_directory,
                                  timeout=TIMEOUT)
            utf8 = read_report(utf8_directory)
        check(done.returncode == 0, "%s --utf8: exit status %d" % (name, done.returncode))
        check(utf8 == cp866.decode("cp866").replace("\r\n", "\n").encode("utf-8"), "%s: not converted" % name)
        check(b"\r" not in utf8 and utf8.count(b"\n") == cp866.count(b"\r\n"), "%s: line ends" % name)
        check(done.stdout.decode() == output, "%s: the answer differs" % name)


def case_resize(program, golden, directory):
    """A resize redraws the whole screen; while the terminal is smaller than 80 x 25 the line above its last
    says so, and the note goes once it is large enough again. The run and its report stay the same."""
    run = start_at_rows_question(program, directory)
    try:
        run.type_lines(["2"])
        run.wait_for_text(1, COLUMNS_QUESTION)
        run.resize(60, 20)
        run.wait_for("the note on line 19", lambda: run.line(19).startswith(SMALL_TERMINAL_NOTICE))
        check(run.line(1).startswith(COLUMNS_QUESTION), "not redrawn:\n" + run.dump())
        run.resize(50, 30)  # narrower still, though taller: the note is cut to the width, on line 24
        run.wait_for("the note on line 24", lambda: run.line(24) == SMALL_TERMINAL_NOTICE[:50])
        run.resize(100, 30)
        run.wait_for("the note to go", lambda: all("Окно терминала" not in run.line(n) for n in range(1, 31)))
        check(run.line(1).startswith(COLUMNS_QUESTION), "not redrawn:\n" + run.dump())
        run.type_lines(EXAMPLE_ANSWERS[1:])
        run.wait_for_text(1, INTEGER_QUESTION)
        run.send(b"N")
        run.type_lines(EXAMPLE_FORM)
        run.send(SOLVE)
        check(run.finish() == 0, "exit status %d" % run.process.returncode)
        check_answer_on_screen(run.line, PROBLEMS["example"][3])
    finally:
        run.close()
    check_example_report(golden, read_report(directory))


def case_first_run(program, golden, directory):
    """A newcomer's first run at 80 x 25: the integer key typed with an Enter after it (which confirms it,
    rather than landing in the form), line 25 naming each field beside the keys, the signs ≤ and =< typed as
    a document gives them and shown as "<=", and below the restored screen the line that says where the
    solution is."""
    run = start_at_rows_question(program, directory)
    try:
        run.type_lines(EXAMPLE_ANSWERS)
        run.wait_for_text(1, INTEGER_QUESTION)
        run.send(b"N" + ENTER)
        run.wait_for_text(1, FORM_HEADING)
        run.wait_for("the first field's name", lambda: run.line(25).startswith("Строка 1: коэффициент при X1  "))
        check_text(run, 1, 25, hint_line("Строка 1: коэффициент при X1"), 7)
        check(run.screen.buffer[4][3].bg == "black", "the first field is marked:\n" + run.dump())
        form = list(EXAMPLE_FORM)
        form[2], form[6] = "≤", "=<"
        for n, (key, label) in enumerate(zip(form, ["Строка 1: коэффициент при X2", "Строка 1: знак",
                                                    "Строка 1: свободный член", "Строка 2: коэффициент при X1"])):
            run.type_lines([key])
            run.wait_for(label, lambda: run.line(25).startswith(label + "  "))
        run.type_lines(form[4:-1])
        run.wait_for("the objective's last field", lambda: run.line(25).startswith("Целевая функция: X2  "))
        # Left, each sign shows as the form writes it, where the column of signs is.
        check([run.line(n)[21:27] for n in (5, 7)] == ["<=    "] * 2, "the signs shown:\n" + run.dump())
        run.type_lines(form[-1:])
        run.send(SOLVE)
        check(run.finish() == 0, "exit status %d" % run.process.returncode)
        below = check_answer_on_screen(run.line, PROBLEMS["example"][3])
        check_left_terminal(run, run.stty(), check_closing_line(run.line, below))
    finally:
        run.close()
    check_example_report(golden, read_report(directory))


def case_small_form(program, golden, directory):
    """At 70 x 20 a row of 9 variables: the view follows the cursor to the free term's field at column 70,
    the end screen's lines and the line below it are broken at a blank, not cut at column 70; the small
    terminal's note goes with the screen at the end."""
    run = TerminalRun(program, directory, columns=70, lines=20)
    try:
        wait_for_title(run)
        run.send(ENTER)
        run.wait_for_text(1, ROWS_QUESTION)
        run.type_lines(["1", "9", "1"])
        run.wait_for("the integer question", lambda: run.line(1).startswith(INTEGER_QUESTION[:70]))
        run.send(b"N")
        run.wait_for_text(1, FORM_HEADING)
        # The keys that do not fit give way whole, none cut in a word at column 70.
        fitting = "Строка 1: коэффициент при X1  Tab/Enter далее, Shift-Tab назад, ↑↓"
        run.wait_for("the first field's name and the keys that fit", lambda: run.line(20).rstrip() == fitting)
        run.type_lines(["1"] * 9 + ["<="])
        run.send(b"12")
        # The free term's field begins at the screen's column 70: shown, with the cursor behind the 12.
        # Waited for with the cursor, which the program places after drawing the field.
        run.wait_for("the free term in view with the cursor behind it",
                     lambda: "12" in run.line(5) and run.screen.cursor.y + 1 == 5 and
                     run.screen.cursor.x + 1 == run.line(5).index("12") + 3)
        check(run.line(19).startswith(SMALL_TERMINAL_NOTICE[:30]), "no note on line 19:\n" + run.dump())
        # The last line names the field from its start while the form's view is moved to the right.
        check(run.line(20).startswith("Строка 1: свободный член  "), "the last line:\n" + run.dump())
        run.send(ENTER)
        run.type_lines([str(j) for j in range(1, 10)])
        run.send(SOLVE)
        check(run.finish() == 0, "exit status %d" % run.process.returncode)
        report = read_report(directory)
        answer = answer_of(report)
        below = check_answer_on_screen(run.line, answer, width=70)
        check(all("Окно терминала" not in run.line(n) for n in range(1, 21)), "the note stayed:\n" + run.dump())
        shown = [run.line(n).rstrip() for n in range(1, 21)]
        check("отицательных элементов." in shown or "положительных элементов." in shown,
              "the verdict's line is not broken at a blank:\n" + run.dump())
        # The line that says where the solution is, broken at a blank as the answer is, no name cut.
        second = check_closing_line(run.line, below, CLOSING_LINE[:CLOSING_LINE.rindex(" ")])
        check_left_terminal(run, run.stty(), check_closing_line(run.line, second, "FileOut.lp"))
    finally:
        run.close()


CASES = {
    "first_run": case_first_run,
    "small_form": case_small_form,
    "title_screen": case_title_screen,
    "form_9x9": case_form_9x9,
    "ctrl_c": case_ctrl_c,
    "sigterm": ending_signal_case(signal.SIGTERM),
    "sighup": ending_signal_case(signal.SIGHUP),
    "sigquit": ending_signal_case(signal.SIGQUIT),
    "error_line": case_error_line,
    "cyrillic_yes_key": case_cyrillic_yes_key,
    "small_terminal": case_small_terminal,
    "own_background": case_own_background,
    "tmux_answer": case_tmux_answer,
    "tmux_mended_field": case_tmux_mended_field,
    "answer_on_terminal": case_answer_on_terminal,
    "answer_piped": case_answer_piped,
    "escape_then_a_key": case_escape_then_a_key,
    "last_line_without_line_end": case_last_line_without_line_end,
    "typo_at_terminal": case_typo_at_terminal,
    "count_out_of_range": case_count_out_of_range,
    "long_field": case_long_field,
    "pasted_minus": case_pasted_minus,
    "number_forms": case_number_forms,
    "pipe_awkward_integer": case_pipe_awkward_integer,
    "refused_sign": case_refused_sign,
    "options": case_options,
    "file_piped": case_file_piped,
    "file_refused": case_file_refused,
    "teacher_files": case_teacher_files,
    "file_at_terminal": case_file_at_terminal,
    "utf8_report": case_utf8_report,
    "rule_option": case_rule_option,
    "resize": case_resize,
    "pipe_example": case_pipe_example,
    "pipe_bad_number": case_pipe_bad_number,
    "pipe_input_ends": case_pipe_input_ends,
    "pipe_report_not_writable": case_pipe_report_not_writable,
    "pipe_second_run": case_pipe_second_run,
}


def main():
    program, golden, case = os.path.abspath(sys.argv[1]), sys.argv[2], sys.argv[3]
    with tempfile.TemporaryDirectory() as directory:
        try:
            CASES[case](program, golden, directory)
        except Failure as failure:
            print("FAILED:", failure)
            return 1
    print("passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
