#!/usr/bin/env python3
"""The answers a teacher reads from problem files. The answer of a problem file whose variables or objective the method rewrites (a lower, an upper and a
fixed bound, a free variable, a constant in the objective), in LP, free MPS and MathProg: the objective on
standard output, in the page's headline and in the solution file is glpsol's on the file as written, and
the tables' F, where it differs, is labelled as the tables'. A class's call with its summary file, and the
solution file's fields a key needs.

Usage: file_answer_test.py <program> <case>
"""

import csv
import html
import json
import os
import re
import subprocess
import sys
import tempfile
from fractions import Fraction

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
        if maximum:
            # The OBJSENSE section (which GLPK's readers refuse) tells the program the maximum itself.
            with open(os.path.join(directory, rewrite + ".mps")) as f:
                lines = f.read().splitlines(True)
            at = next(n for n, line in enumerate(lines) if line.startswith("NAME")) + 1
            with open(os.path.join(directory, rewrite + "_sense.mps"), "w") as f:
                f.write("".join(lines[:at]) + "OBJSENSE\n    MAX\n" + "".join(lines[at:]))
            check_answer(program, directory, rewrite + "_sense", rewrite + "_sense.mps", [], expected)


def case_minus_and_words(program, directory):
    """The lower bound's answer as the issue's example gives it, in Russian with the true minus sign."""
    with open(os.path.join(directory, "free.lp"), "w") as f:
        f.write(REWRITES["free"][0])
    done = subprocess.run([program, "free.lp", "--no-html"], capture_output=True, cwd=directory, timeout=TIMEOUT,
                          stdin=subprocess.DEVNULL)
    out = done.stdout.decode()
    check("  x = −3\n" in out and "x = X1 − X2" in out, "the free variable's answer:\n" + out)
    check("In the file" not in out and " - X" not in out, "English or a hyphen for a minus:\n" + out)


def variant(k):
    """The k-th of a class's variants: maxima and minima with <=, >= and = rows, some infeasible, some
    unbounded, some with a fractional optimum, and the names of a workshop's problem."""
    a, b, c = 1 + k % 4, 2 + k % 3, 3 + k % 5
    if k % 10 == 7:  # infeasible
        return "Minimize\n cost: x + y\nSubject To\n low: x + y >= %d\n high: x + y <= %d\nEnd\n" % (c + 2, c)
    if k % 10 == 9:  # unbounded
        return "Maximize\n profit: %d x + y\nSubject To\n c1: x - %d y <= %d\nEnd\n" % (a, b, c)
    if k % 2 == 0:
        return ("Maximize\n profit: %d x + %d y\nSubject To\n wood: %d x + %d y <= %d\n time: x + 2 y <= %d\n"
                "End\n" % (a + 1, b, b, a, 7 * c, 5 + k))
    return ("Minimize\n cost: %d x + %d y\nSubject To\n need: %d x + y >= %d\n mix: x + %d y = %d\n"
            "Bounds\n x >= 1\nEnd\n" % (b, a, a, c, b, 2 * c + k))


def glpsol_values(path, directory):
    """glpsol's status, objective and column values by name (from its plain solution and its names)."""
    out = os.path.join(directory, "glpsol.sol")
    done = subprocess.run(["glpsol", "--lp", path, "-w", out, "-o", out + ".txt"], capture_output=True,
                          cwd=directory, timeout=TIMEOUT)
    check(done.returncode == 0, "glpsol on %s: %r" % (path, done.stdout[-300:]))
    with open(out) as f:
        lines = [line.split() for line in f]
    head = next(line for line in lines if line[0] == "s")
    said = done.stdout.decode()
    status = ("optimal" if "OPTIMAL LP SOLUTION FOUND" in said or "OPTIMAL SOLUTION FOUND" in said else
              "infeasible" if "NO PRIMAL FEASIBLE SOLUTION" in said else
              "unbounded" if "UNBOUNDED PRIMAL SOLUTION" in said else said[-200:])
    with open(out + ".txt") as f:
        text = f.read()
    names = re.findall(r"^\s+\d+ (\S+)\s+(?:B|NL|NU|NF|NS|\*)", text.split("Column name")[1], re.M)
    values = [float(line[3]) for line in lines if line[0] == "j"]
    return status, float(head[-1]), dict(zip(names, values))


def shown_number(exact):
    """An exact number as standard output shows it: "95/2 = 47.5", "1/3 ≈ 0.3333333333", "-" for none."""
    if not exact:
        return "-"
    shown = exact
    if "/" in exact:
        decimal = "%.10g" % float(Fraction(exact))
        shown += (" = " if Fraction(decimal) == Fraction(exact) else " ≈ ") + decimal
    return shown.replace("-", "−")


def case_class_summary(program, directory):
    """A call of 30 variants with -o and -w naming folders that do not exist yet and --summary: the summary
    file, read by Python's csv, has one line per file with glpsol's status, objective and values; with
    --quiet too. Standard output's lines give F exact and as a decimal, and a last line counts the outcomes."""
    os.mkdir(os.path.join(directory, "class"))
    paths = []
    for k in range(30):
        paths.append("class/v%02d.lp" % k)
        with open(os.path.join(directory, paths[-1]), "w") as f:
            f.write(variant(k))
    done = subprocess.run([program, "--quiet"] + paths + ["-o", "reports", "-w", "results", "--summary",
                                                          "key.csv"],
                          capture_output=True, cwd=directory, timeout=TIMEOUT, stdin=subprocess.DEVNULL)
    check((done.returncode, done.stdout, done.stderr) == (0, b"", b""), "--quiet call: %r" % (done,))
    with open(os.path.join(directory, "key.csv"), newline="") as f:
        rows = list(csv.DictReader(f))
    check(len(rows) == 30 and [row["file"] for row in rows] == paths, "the summary's files: %r" %
          [row["file"] for row in rows])
    check(list(rows[0].keys())[:6] == ["file", "outcome", "F_exact", "F_decimal", "unique", "degenerate"],
          "the header: %r" % list(rows[0].keys()))
    counts = {}
    for path, row in zip(paths, rows):
        status, objective, values = glpsol_values(path, directory)
        check(row["outcome"] == status, "%s: %s, glpsol %s" % (path, row["outcome"], status))
        counts[status] = counts.get(status, 0) + 1
        check(os.path.exists(os.path.join(directory, "results", os.path.basename(path)[:-3] + ".json")),
              path + ": no solution file in results/")
        check(os.path.exists(os.path.join(directory, "reports", os.path.basename(path)[:-3] + ".lst")),
              path + ": no report in reports/")
        if status != "optimal":
            check(row["F_exact"] == row["F_decimal"] == "", "%s: %r" % (path, row))
            continue
        check(abs(float(Fraction(row["F_exact"])) - objective) < 1e-9 and abs(float(row["F_decimal"]) - objective)
              < 1e-9, "%s: F %s / %s, glpsol %s" % (path, row["F_exact"], row["F_decimal"], objective))
        check(row["unique"] in ("true", "false") and row["degenerate"] in ("true", "false"), "%s: %r" % (path, row))
        # Where the optimum is not unique, glpsol may stop at another optimal vertex.
        for name, value in values.items() if row["unique"] == "true" else ():
            check(abs(float(Fraction(row[name])) - value) < 1e-9, "%s: %s = %s, glpsol %s" %
                  (path, name, row[name], value))
    # Without --quiet: a line for each file, F exact and as a decimal, and the count.
    done = subprocess.run([program] + paths + ["-o", "reports", "--no-html"], capture_output=True, cwd=directory,
                          timeout=TIMEOUT, stdin=subprocess.DEVNULL)
    lines = done.stdout.decode().splitlines()
    check(len(lines) == 31, "standard output:\n" + done.stdout.decode())
    for line, row in zip(lines, rows):
        fields = line.split("\t")
        check(fields == [row["file"], row["outcome"], shown_number(row["F_exact"])], "%r against %r" % (fields, row))
    expected = "30 files: " + ", ".join("%d %s" % (n, status) for status, n in
                                        sorted(counts.items(), key=lambda item: [r["outcome"] for r in rows]
                                               .index(item[0])))
    check(lines[-1] == expected, "the last line %r, expected %r" % (lines[-1], expected))


def case_key_fields(program, directory):
    """The solution file's fields a key needs, against the page: a second vertex where the page finds one,
    the degenerate flag where the page warns, the ray of an unbounded problem, the ranges; a ranged row once."""
    problems = {
        # Two optimal vertices, (5/2, 3/2) and (3, 1); a ranged row r.
        "segment.mod": "var x >= 0; var y >= 0;\nmaximize obj: x + y;\ns.t. c1: x + y <= 4;\ns.t. c2: x <= 3;\n"
                       "s.t. r: 1 <= x - y <= 2;\nend;\n",
        # A degenerate optimum at (2, 2): three rows meet there.
        "degenerate.lp": "Maximize\n obj: x + y\nSubject To\n a: x + y <= 4\n b: x <= 2\n c: y <= 2\nEnd\n",
        "unbounded.lp": "Maximize\n obj: x\nSubject To\n c: x - y <= 1\nBounds\n y >= 2\nEnd\n",
    }
    for name, text in problems.items():
        with open(os.path.join(directory, name), "w") as f:
            f.write(text)
        stem = name.split(".")[0]
        done = subprocess.run([program, name, "-w", stem + ".json", "-o", stem + ".lst"], capture_output=True,
                              cwd=directory, timeout=TIMEOUT, stdin=subprocess.DEVNULL)
        check(done.returncode == 0, "%s: %r" % (name, done.stderr))
    with open(os.path.join(directory, "segment.json")) as f:
        segment = json.load(f)
    page = page_text(os.path.join(directory, "segment.html"))
    check(segment["unique"] is False and "Оптимум не единственный" in page, "segment: %r" % segment.get("unique"))
    second = {v["name"]: Fraction(v["exact"]) for v in segment["second_vertex"]}
    found = re.search(r"X² = \(([^)]*)\)", page)
    check(found and [Fraction(t.replace("−", "-")) for t in found.group(1).split(", ")] == [second["x"], second["y"]],
          "the second vertex %r, the page's %r" % (second, found and found.group(1)))
    names = [row["name"] for row in segment["rows"]]
    check(names == ["c1", "c2", "r"], "each row once: %r" % names)
    ranged = segment["rows"][2]
    check(ranged["sign"] == "range" and ranged["low"]["exact"] == "1" and ranged["high"]["exact"] == "2",
          "the ranged row: %r" % ranged)
    # The ranges are glpsol's: the objective coefficients' ranges of x and y, the free term's of c1.
    check([(v["cost_range"]["low"] and v["cost_range"]["low"]["exact"],
            v["cost_range"]["high"] and v["cost_range"]["high"]["exact"]) for v in segment["variables"]]
          == [("-1", "1"), ("1", None)], "the cost ranges: %r" % segment["variables"])
    check((segment["rows"][0]["range"]["low"]["exact"], segment["rows"][0]["range"]["high"]["exact"]) == ("1", "5"),
          "the range of c1's free term: %r" % segment["rows"][0])
    with open(os.path.join(directory, "degenerate.json")) as f:
        degenerate = json.load(f)
    check(degenerate["degenerate"] is True and "Оптимум вырожден" in page_text(
        os.path.join(directory, "degenerate.html")), "degenerate: %r" % degenerate.get("degenerate"))
    check(segment["degenerate"] is False and "Оптимум вырожден" not in page, "segment is not degenerate")
    with open(os.path.join(directory, "unbounded.json")) as f:
        ray = json.load(f)["ray"]
    point = {v["name"]: Fraction(v["exact"]) for v in ray["point"]}
    direction = {v["name"]: Fraction(v["exact"]) for v in ray["direction"]}
    # Along the ray every row holds and F grows at its rate.
    for t in (0, 1, 10):
        x, y = point["x"] + t * direction["x"], point["y"] + t * direction["y"]
        check(x - y <= 1 and y >= 2, "the ray leaves the rows at t = %d: %r" % (t, ray))
        check(x == Fraction(ray["value"]["exact"]) + t * Fraction(ray["rate"]["exact"]), "F along the ray")
    check(Fraction(ray["rate"]["exact"]) > 0, "F does not grow: %r" % ray)


BREAD = """set P := {"bread", "cake"};
set R := {"flour", "sugar"};
param a{R, P}; param b{R}; param c{P};
var make{P} >= 0;
maximize income: sum{p in P} c[p] * make[p];
s.t. limit{r in R}: sum{p in P} a[r, p] * make[p] <= b[r];
data;
param a: bread cake := flour 2 3 sugar 1 2;
param b := flour 12 sugar 7;
param c := bread 3 cake 5;
end;
"""


def case_kept_names(program, directory):
    """FileOut.lp keeps a MathProg model's names as glpsol's --wlp writes them, with the report's X1... in a
    comment, and glpsol reads it to the model's optimum."""
    with open(os.path.join(directory, "bread.mod"), "w") as f:
        f.write(BREAD)
    done = subprocess.run([program, "bread.mod", "--no-html"], capture_output=True, cwd=directory,
                          timeout=TIMEOUT, stdin=subprocess.DEVNULL)
    check(done.returncode == 0, "bread.mod: %r" % done.stderr)
    with open(os.path.join(directory, "FileOut.lp")) as f:
        kept = f.read()
    for part in (" income: 3 make(bread) + 5 make(cake)\n", " limit(flour): 2 make(bread) + 3 make(cake) <= 12\n",
                 "\\ in the report's tables X1 = make(bread), X2 = make(cake)\n"):
        check(part in kept, "FileOut.lp has no %r:\n%s" % (part, kept))
    check(" = make(bread)\n" not in kept.replace("X1 = make(bread), ", ""), "a comment for a name kept:\n" + kept)
    check(glpsol_objective(["--lp", "FileOut.lp"], directory) == glpsol_objective(["--math", "bread.mod"], directory),
          "glpsol on FileOut.lp")


ZERO_ONE = """NAME          INT
ROWS
 N  obj
 G  c
COLUMNS
    MARKER                 'MARKER'                 'INTORG'
    x         obj       1              c         1
    y         obj       2              c         1
    MARKER                 'MARKER'                 'INTEND'
RHS
    RHS       c         3
BOUNDS
 UP BND       y         5
ENDATA
"""


def case_zero_one(program, directory):
    """An integer MPS column without a bound is a 0/1 variable, as GLPK reads it: standard error and the
    page say so, with the way out; a column with its own bound is not named, and glpsol agrees."""
    with open(os.path.join(directory, "int.mps"), "w") as f:
        f.write(ZERO_ONE)
    done = subprocess.run([program, "int.mps", "-w", "int.json"], capture_output=True, cwd=directory,
                          timeout=TIMEOUT, stdin=subprocess.DEVNULL)
    err = done.stderr.decode()
    check(done.returncode == 0 and "the integer columns without a bound (x) are 0/1 variables" in err
          and "UP BND x 7" in err, "standard error: %r" % err)
    page = page_text(os.path.join(directory, "FileOut.html"))
    check("Целые столбцы x файла MPS" in page and "UP BND x 7" in page, "the page says nothing of x")
    with open(os.path.join(directory, "int.json")) as f:
        check(json.load(f)["objective"]["decimal"] == glpsol_objective(["--freemps", "int.mps"], directory) == 5,
              "the objective with x <= 1")
    quiet = subprocess.run([program, "--quiet", "int.mps"], capture_output=True, cwd=directory, timeout=TIMEOUT,
                           stdin=subprocess.DEVNULL)
    check(quiet.stderr == b"", "--quiet: %r" % quiet.stderr)


def case_page_rewrites(program, directory):
    """The page writes the problem as the file states it, then each rewrite with its numbers."""
    expected = {
        "upper": ["profit = 3·red + 2·blue → max", "paint: 2·red + blue ≤ 12", "1 ≤ red ≤ 4, blue ≥ 0",
                  "red = 1 + X1, поэтому red ≤ 4 становится строкой X1 ≤ 4 − 1 = 3",
                  "В строке paint свободный член 12 − 2·1 = 10", "В строке time свободный член 8 − 1·1 = 7",
                  "Постоянная целевой функции 3·1 = 3 не входит в таблицы: F файла = 3 + F таблиц"],
        "fixed": ["cost = 2·x + y → min", "c: x + y ≥ 5", "x = 3, y ≥ 0", "В строке c свободный член 5 − 1·3 = 2",
                  "Постоянная целевой функции 2·3 = 6"],
        "upper_alone": ["x ≤ 4, y ≥ 0", "В строке c1 свободный член 6 − 1·4 = 2"],
        "free": ["x — свободная", "x = X1 − X2"],
    }
    for rewrite, parts in expected.items():
        with open(os.path.join(directory, rewrite + ".lp"), "w") as f:
            f.write(REWRITES[rewrite][0])
        done = subprocess.run([program, rewrite + ".lp", "-o", rewrite + ".lst"], capture_output=True,
                              cwd=directory, timeout=TIMEOUT, stdin=subprocess.DEVNULL)
        check(done.returncode == 0, "%s: %r" % (rewrite, done.stderr))
        text = re.sub(r"\s+", " ", page_text(os.path.join(directory, rewrite + ".html")))
        for part in parts:
            check(part in text, "%s: the page has no %r" % (rewrite, part))
        check(text.index(parts[0]) < text.index("Каноническая форма"), rewrite + ": the file's problem comes late")


CASES = {"rewrites": case_rewrites, "page_rewrites": case_page_rewrites, "zero_one": case_zero_one, "kept_names": case_kept_names, "minus_and_words": case_minus_and_words,
         "class_summary": case_class_summary, "key_fields": case_key_fields}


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
