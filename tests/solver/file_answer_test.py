#!/usr/bin/env python3
"""The answer of a problem file whose variables or objective the method rewrites (a lower, an upper and a
fixed bound, a free variable, a constant in the objective), in LP, free MPS and MathProg: the objective on
standard output, in the page's headline and in the solution file is glpsol's on the file as written, and
the tables' F, where it differs, is labelled as the tables'.

Usage: file_answer_test.py <program> <case>
"""

import html
import json
import os
import re
import subprocess
import sys
import tempfile

TIMEOUT = 60

# Each rewrite as an LP file (or a free MPS file) and a MathProg model of the same problem; the MPS file of
# an LP file is glpsol's own rewriting of it.
REWRITES = {
    "lower": ("Minimize\n obj: x + y\nSubject To\n c1: x + 2 y >= 4\nBounds\n x >= 2\nEnd\n",
              "var x >= 2;\nvar y >= 0;\nminimize obj: x + y;\ns.t. c1: x + 2 * y >= 4;\nend;\n"),
    "upper": ("Maximize\n profit: 3 red + 2 blue\nSubject To\n paint: 2 red + blue <= 12\n"
              " time: red + blue <= 8\nBounds\n 1 <= red <= 4\nEnd\n",
              "var red >= 1, <= 4;\nvar blue >= 0;\nmaximize profit: 3 * red + 2 * blue;\n"
              "s.t. paint: 2 * red + blue <= 12;\ns.t. time: red + blue <= 8;\nend;\n"),
    "upper_alone": ("Maximize\n obj: 2 x + y\nSubject To\n c1: x + y <= 6\n c2: x + y >= -10\nBounds\n"
                    " -inf <= x <= 4\nEnd\n",
                    "var x <= 4;\nvar y >= 0;\nmaximize obj: 2 * x + y;\ns.t. c1: x + y <= 6;\n"
                    "s.t. c2: x + y >= -10;\nend;\n"),
    "fixed": ("Minimize\n cost: 2 x + y\nSubject To\n c: x + y >= 5\nBounds\n x = 3\nEnd\n",
              "var x = 3;\nvar y >= 0;\nminimize cost: 2 * x + y;\ns.t. c: x + y >= 5;\nend;\n"),
    "free": ("Minimize\n obj: x + 2 y\nSubject To\n c1: y - x >= 0\n c2: x >= -3\nBounds\n x free\nEnd\n",
             "var x;\nvar y >= 0;\nminimize obj: x + 2 * y;\ns.t. c1: y - x >= 0;\ns.t. c2: x >= -3;\nend;\n"),
    # GLPK's LP reader takes no constant in the objective: the MPS file gives it as the objective's RHS,
    # as GLPK reads it.
    "constant": ("NAME constant\nROWS\n N obj\n G c\nCOLUMNS\n x obj 1 c 1\n y obj 1 c 1\nRHS\n"
                 " RHS obj 10 c 2\nENDATA\n",
                 "var x >= 0;\nvar y >= 0;\nminimize obj: x + y + 10;\ns.t. c: x + y >= 2;\nend;\n"),
}


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def glpsol_objective(arguments, directory):
    out = os.path.join(directory, "glpsol.sol")
    subprocess.run(["glpsol"] + arguments + ["-w", out], capture_output=True, check=True, cwd=directory,
                   timeout=TIMEOUT)
    with open(out) as f:
        head = next(line.split() for line in f if line.startswith("s "))
    return float(head[-1])


def page_text(path):
    with open(path, encoding="utf-8") as f:
        text = re.sub(r"<[^>]+>", "", f.read())
    return html.unescape(text)


def number(text):
    """A number as the program writes it: "95/2", "−3", "1/3 ≈ 0.3333333333" (the exact part counts)."""
    exact = text.split()[0].replace("−", "-")
    numerator, _, denominator = exact.partition("/")
    return float(numerator) / float(denominator or 1)


def check_answer(program, directory, name, problem, arguments, expected):
    """The program's objective on standard output, on the page and in the solution file against glpsol's;
    returns standard output."""
    done = subprocess.run([program, problem, "-w", name + ".json", "-o", name + ".lst"] + arguments,
                          capture_output=True, cwd=directory, timeout=TIMEOUT, stdin=subprocess.DEVNULL)
    check(done.returncode == 0, "%s: exit status %d, %r" % (name, done.returncode, done.stderr))
    out = done.stdout.decode()
    lines = out.splitlines()
    check("В переменных файла:" in lines, "%s: no answer in the file's variables:\n%s" % (name, out))
    # The file's objective leads, right under the verdicts; no bare second objective line of the tables.
    at = lines.index("В переменных файла:")
    found = re.fullmatch(r"  F(max|min) = (.*)", lines[at + 1])
    check(found and abs(number(found.group(2)) - expected) < 1e-9,
          "%s: standard output gives %r, glpsol %s" % (name, lines[at + 1], expected))
    check(not any(re.match(r"F(max|min)=", line) for line in lines), "%s: a bare Fmax=/Fmin= line:\n%s" %
          (name, out))
    tables = [line for line in lines if line.startswith("в таблицах: F")]
    check(len(tables) == 1, "%s: the tables' F is not labelled as theirs:\n%s" % (name, out))
    with open(os.path.join(directory, name + ".json")) as f:
        solution = json.load(f)
    check(abs(solution["objective"]["decimal"] - expected) < 1e-9, "%s: the solution file gives %r, glpsol %s" %
          (name, solution["objective"], expected))
    headline = re.search(r"Оптимум найден: F(max|min) = ([^ (]+)", page_text(os.path.join(directory,
                                                                                           name + ".html")))
    check(headline and abs(number(headline.group(2)) - expected) < 1e-9,
          "%s: the page's headline gives %r, glpsol %s" % (name, headline and headline.group(0), expected))
    # The report keeps its result block and adds the file's answer after it.
    with open(os.path.join(directory, name + ".lst"), "rb") as f:
        report = f.read().decode("cp866")
    check("При этом:" in report and report.index("При этом:") < report.index("В переменных файла:"),
          "%s: the report's result block and the file's answer:\n%s" % (name, report[-600:]))
    return out


def case_rewrites(program, directory):
    """Every rewrite in LP, free MPS (written by glpsol from the LP file) and MathProg."""
    for rewrite, (lp, model) in REWRITES.items():
        mps = lp.startswith("NAME")
        for form, text in (("mps" if mps else "lp", lp), ("mod", model)):
            with open(os.path.join(directory, rewrite + "." + form), "w") as f:
                f.write(text)
        if not mps:
            subprocess.run(["glpsol", "--lp", rewrite + ".lp", "--wfreemps", rewrite + ".mps"],
                           capture_output=True, check=True, cwd=directory, timeout=TIMEOUT)
        expected = glpsol_objective(["--math", rewrite + ".mod"], directory)
        maximum = lp.startswith("Maximize")
        if not mps:
            check(glpsol_objective(["--lp", rewrite + ".lp"], directory) == expected, rewrite + ": the LP file")
            check_answer(program, directory, rewrite + "_lp", rewrite + ".lp", [], expected)
        check_answer(program, directory, rewrite + "_mod", rewrite + ".mod", [], expected)
        # An MPS file has no direction of its own: glpsol and the program are told it.
        sense = ["--max"] if maximum else []
        check(glpsol_objective(["--freemps", rewrite + ".mps"] + sense, directory) == expected, rewrite + ": MPS")
        check_answer(program, directory, rewrite + "_mps", rewrite + ".mps", sense, expected)


def case_minus_and_words(program, directory):
    """The lower bound's answer as the issue's example gives it, in Russian with the true minus sign."""
    with open(os.path.join(directory, "free.lp"), "w") as f:
        f.write(REWRITES["free"][0])
    done = subprocess.run([program, "free.lp", "--no-html"], capture_output=True, cwd=directory, timeout=TIMEOUT,
                          stdin=subprocess.DEVNULL)
    out = done.stdout.decode()
    check("  x = −3\n" in out and "x = X1 − X2" in out, "the free variable's answer:\n" + out)
    check("In the file" not in out and " - X" not in out, "English or a hyphen for a minus:\n" + out)


CASES = {"rewrites": case_rewrites, "minus_and_words": case_minus_and_words}


def main():
    program, case = sys.argv[1], sys.argv[2]
    with tempfile.TemporaryDirectory() as directory:
        try:
            CASES[case](os.path.abspath(program), directory)
        except Failure as failure:
            print("FAILED: %s" % failure)
            return 1
    print("passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
