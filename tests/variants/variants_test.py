#!/usr/bin/env python3
"""A class's variants written by the real program (simplex --variants N -o DIR ...).

Usage: variants_test.py <path of the simplex program> <case>
"""

import csv
import json
import os
import re
import resource
import shutil
import subprocess
import sys
import tempfile
from fractions import Fraction

failures = []
TIMEOUT = 60
# The kinds of a set, each checked against glpsol.
KINDS = {
    "maximum": [],
    "minimum": ["--min", "--artificial"],
    "artificial": ["--artificial"],
    "integer": ["--integer", "--size", "2x3"],
    "two cuts": ["--cuts", "2", "--size", "2x2"],
    "degenerate": ["--degenerate"],
    "alternative": ["--alternative"],
    "unbounded": ["--unbounded"],
    "infeasible": ["--infeasible"],
    "dantzig": ["--rule", "dantzig", "--artificial", "--size", "4x4"],
}


def check(condition, message):
    if not condition:
        failures.append(message)
        print("FAILED: " + message)


def run(program, cwd, arguments):
    done = subprocess.run([program] + arguments, cwd=cwd, stdin=subprocess.DEVNULL, capture_output=True,
                          timeout=TIMEOUT)
    return done.returncode, done.stdout.decode(), done.stderr.decode()


def files_of(directory):
    """Every file of a directory by name, with its bytes."""
    result = {}
    for name in sorted(os.listdir(directory)):
        with open(os.path.join(directory, name), "rb") as f:
            result[name] = f.read()
    return result


def make_set(program, cwd, name, arguments):
    status, out, err = run(program, cwd, ["--variants", "10", "-o", name] + arguments)
    check(status == 0 and err == "", "%s: status %d, %r" % (arguments, status, err))
    return out


def case_same_bytes(program, directory):
    """The same command twice gives the same files byte for byte; without --seed the seed printed makes the
    same set again."""
    arguments = ["--seed", "42", "--artificial", "--integer", "--size", "3x2"]
    make_set(program, directory, "set", arguments)
    first = files_of(os.path.join(directory, "set"))
    shutil.rmtree(os.path.join(directory, "set"))
    make_set(program, directory, "set", arguments)
    second = files_of(os.path.join(directory, "set"))
    names = ["variant-%02d.%s" % (n, e) for n in range(1, 11) for e in ("lp", "lst", "html")]
    names += ["sheet.html", "key.html", "key.csv", "key.json", "practice.html"]
    check(sorted(first) == sorted(names), "the set's files: %s" % sorted(first))
    for name in first:
        check(first[name] == second.get(name), "%s differs between two runs of one command" % name)
    comment = first["variant-03.lp"].decode().splitlines()[0]
    check(comment == "\\ Variant 3 of 10, made by simplex --variants 10 --seed 42 --size 3x2 --max --artificial "
          "--integer --denominator 10", "variant-03.lp begins %r" % comment)
    out = make_set(program, directory, "drawn", ["--artificial"])
    seed = re.search(r"seed (\d+) \(the same set again: simplex --variants 10 -o DIR (--seed \d+ .*)\)$", out.strip())
    check(seed is not None, "no seed printed: %r" % out)
    if seed:
        shutil.rmtree(os.path.join(directory, "drawn"))
        make_set(program, directory, "drawn", seed.group(2).split())
        again = files_of(os.path.join(directory, "drawn"))
        make_set(program, directory, "seeded", ["--seed", seed.group(1), "--artificial"])
        check(files_of(os.path.join(directory, "seeded")) == again, "the printed seed made another set")


def case_as_a_file_run(program, directory):
    """Each variant's report, kept problem and page are those of `simplex -o DIR/variant-NN.lst
    DIR/variant-NN.lp` (with the set's rule)."""
    for arguments in (["--seed", "5", "--cuts", "1", "--size", "2x2"], ["--seed", "6", "--rule", "dantzig"]):
        shutil.rmtree(os.path.join(directory, "set"), ignore_errors=True)
        shutil.rmtree(os.path.join(directory, "again"), ignore_errors=True)
        make_set(program, directory, "set", arguments)
        made = files_of(os.path.join(directory, "set"))
        os.mkdir(os.path.join(directory, "again"))
        os.rename(os.path.join(directory, "set"), os.path.join(directory, "again", "set"))
        for n in range(1, 11):
            lp = "set/variant-%02d" % n
            for extension in ("lst", "html"):
                os.remove(os.path.join(directory, "again", lp + "." + extension))
            rule = ["--rule", "dantzig"] if "dantzig" in arguments else []
            status, _, err = run(program, os.path.join(directory, "again"), ["-o", lp + ".lst", lp + ".lp"] + rule)
            check(status == 0 and err == "", "%s: %d %r" % (lp, status, err))
        solved = files_of(os.path.join(directory, "again", "set"))
        for name, data in made.items():
            if name.startswith("variant-"):
                check(solved.get(name) == data, "%s %s is not what a run of its file writes" % (arguments, name))


def case_refusals(program, directory):
    """A directory that holds anything, a request that cannot be met and wrong options: exit 2, one line,
    nothing written."""
    os.mkdir(os.path.join(directory, "full"))
    with open(os.path.join(directory, "full", "notes.txt"), "w") as f:
        f.write("mine\n")
    status, out, err = run(program, directory, ["--variants", "3", "-o", "full"])
    check(status == 2 and out == "" and "is not empty" in err and err.count("\n") == 1, "full: %d %r" % (status, err))
    check(os.listdir(os.path.join(directory, "full")) == ["notes.txt"], "something written into a full directory")
    status, out, err = run(program, directory, ["--variants", "30", "--size", "1x1", "--cuts", "5", "-o", "none"])
    check(status == 2 and out == "" and err.count("\n") == 1 and re.match(
        r"simplex: found \d+ of 30 variants of this kind \(\d+ candidates tried, the last 20000 without a new one\): "
        r"ask for fewer variants, a larger --size, a larger --denominator, fewer --cuts\n$", err),
        "impossible: %d %r" % (status, err))
    check(not os.path.exists(os.path.join(directory, "none")), "the directory of an impossible set was made")
    for arguments, said in [(["--artificial"], "--artificial goes with --variants"),
                            (["--variants", "3"], "--variants needs -o DIR"),
                            (["--variants", "100", "-o", "d"], "--variants 100: from 1 to 99"),
                            (["--variants", "3", "-o", "d", "--size", "3x10"], "--size 3x10"),
                            (["--variants", "3", "-o", "d", "--unbounded", "--integer"], "--unbounded has no optimum"),
                            (["--variants", "3", "-o", "d", "--min", "--max"], "--min and --max exclude each other"),
                            (["--variants", "3", "-o", "d", "--no-html"], "without --no-html"),
                            (["--variants", "3", "-o", "d", "x.lp"], "it takes no PROBLEM")]:
        status, out, err = run(program, directory, arguments)
        check(status == 2 and said in err and err.count("\n") == 1, "%s: %d %r" % (arguments, status, err))
        check(not os.path.exists(os.path.join(directory, "d")), "%s wrote the directory" % arguments)


def glpsol(lp):
    """glpsol's outcome of a problem file: ("optimal", F, X), ("unbounded",) or ("infeasible",)."""
    out = lp + ".sol"
    done = subprocess.run(["glpsol", "--lp", lp, "-w", out], capture_output=True, timeout=TIMEOUT)
    said = done.stdout.decode()
    # The presolver says an unbounded primal so: a feasible problem whose dual has no solution.
    if "UNBOUNDED" in said or "NO DUAL FEASIBLE" in said:
        return ("unbounded",)
    if "NO PRIMAL FEASIBLE" in said or "NO INTEGER FEASIBLE" in said:
        return ("infeasible",)
    with open(out) as f:
        lines = [line.split() for line in f]
    head = next(line for line in lines if line[0] == "s")
    value = 2 if head[1] == "mip" else 3
    return ("optimal", float(head[-1]), [float(line[value]) for line in lines if line[0] == "j"])


def check_key_files(folder, rows, where):
    """key.json and key.html say what key.csv says: each variant's outcome and values (the JSON's decimals
    beside), its tables one more than its pivots and cuts, each pivot in the page's key."""
    with open(os.path.join(folder, "key.json")) as f:
        key = json.load(f)
    with open(os.path.join(folder, "key.html"), encoding="utf-8") as f:
        page = f.read()
    check(len(key["variants"]) == len(rows) - 1, "%s: %d variants in key.json" % (where, len(key["variants"])))
    html_rows = re.findall(r"<tr><td>(\d+)</td><td>[^<]*</td>(.*?)</tr>", page)
    check(len(html_rows) == len(rows) - 1, "%s: %d variants in key.html" % (where, len(html_rows)))
    for row, variant, (number, cells) in zip(rows[1:], key["variants"], html_rows):
        check(str(variant["variant"]) == row[0] == number and variant["outcome"] == row[1],
              "%s: key.json %s, key.csv %s" % (where, variant, row))
        if row[1] == "optimal":
            check(variant["F"] == row[2] and variant["X"] == row[3:-2] and
                  abs(variant["F_decimal"] - float(Fraction(row[2]))) < 1e-9,
                  "%s: key.json values %s, key.csv %s" % (where, variant, row))
            check("<td>%s</td>" % row[2].replace("-", "−") in cells, "%s: key.html %s lacks F %s" % (where, cells, row[2]))
        check(variant["tables"] == int(row[-2]) == len(variant["pivots"]) + variant["cuts"] + 1
              and variant["cuts"] == int(row[-1]), "%s: tables, pivots and cuts %s" % (where, variant))
        check(cells.count("стр.") == len(variant["pivots"]), "%s: key.html pivots %s" % (where, cells))


def case_glpsol_agrees(program, directory):
    """glpsol agrees with key.csv on every variant of a set of each kind: the outcome, F, and X where the
    optimum is unique (an integer optimum need not be: there X is whole and gives F); the other keys agree
    with key.csv."""
    for seed, (kind, arguments) in enumerate(KINDS.items(), 1):
        name = "set-%d" % seed
        make_set(program, directory, name, ["--seed", str(seed)] + arguments)
        with open(os.path.join(directory, name, "key.csv")) as f:
            rows = list(csv.reader(f))
        header = rows[0]
        check(header[:3] == ["variant", "outcome", "F"] and header[-2:] == ["tables", "cuts"],
              "%s: key.csv header %s" % (kind, header))
        check(len(rows) == 11, "%s: %d lines in key.csv" % (kind, len(rows)))
        check_key_files(os.path.join(directory, name), rows, kind)
        for row in rows[1:]:
            theirs = glpsol(os.path.join(directory, name, "variant-%02d.lp" % int(row[0])))
            where = "%s, variant %s" % (kind, row[0])
            check(row[1] == theirs[0], "%s: key %s, glpsol %s" % (where, row[1], theirs[0]))
            if row[1] != "optimal" or theirs[0] != "optimal":
                check(row[2:-2] == [""] * (len(header) - 4), "%s: values for no optimum %s" % (where, row))
                continue
            f, x = Fraction(row[2]), [Fraction(v) for v in row[3:-2]]
            check(abs(float(f) - theirs[1]) < 1e-7, "%s: F %s, glpsol %s" % (where, f, theirs[1]))
            if "--integer" in arguments or "--cuts" in arguments:
                check(all(v.denominator == 1 for v in x) and int(row[-1]) >= (2 if "--cuts" in arguments else 1),
                      "%s: integer answer %s" % (where, row))
            elif kind != "alternative":
                check(all(abs(float(a) - b) < 1e-7 for a, b in zip(x, theirs[2])), "%s: X %s, glpsol %s"
                      % (where, row[3:-2], theirs[2]))


def case_cost(program, directory):
    """Thirty variants of 3 x 3 with --artificial, their pages included, within 5 s of processor time."""
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    status, out, err = run(program, directory, ["--variants", "30", "-o", "class", "--artificial", "--seed", "1"])
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    seconds = (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)
    check(status == 0 and err == "", "status %d %r" % (status, err))
    print("30 variants of 3 x 3 with --artificial: %.3f s of processor time; %s" % (seconds, out.strip()))
    check(seconds < 5, "%.2f s of processor time" % seconds)


def main():
    program, case = os.path.abspath(sys.argv[1]), sys.argv[2]
    with tempfile.TemporaryDirectory() as directory:
        globals()["case_" + case](program, directory)
    if failures:
        sys.exit(1)
    print("passed: " + case)


if __name__ == "__main__":
    main()
