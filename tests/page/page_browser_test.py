#!/usr/bin/env python3
"""The page FileOut.html of real runs of the program, in a real browser (Debian's chromium-headless-shell):
the DOM the browser builds, compared table by table and cell by cell with the listing FileOut.lst of the
same run; a screenshot at A4 width that is not blank; no horizontal scroll; and the HTML well formed by
html5lib's parser.

The README example's page is also compared with the screenshot checked in as docs/page_example.png, by a
pixel tolerance; after a change of the page, make it anew with
  page_browser_test.py <program> readme_example --update-reference

Usage: page_browser_test.py <path of the simplex program> <case> [--update-reference]
"""

import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib
from fractions import Fraction

import html5lib

PROBLEMS = {
    # The README's example: one pivot to an integral maximum.
    "readme_example": "max: 3 -1; 1 1 <= 4; 2 1 <= 6",
    # Two cutting rows in two variables.
    "integer_cuts": "int max: 7 -2; 5 1 <= 17; 8 -2 <= 17",
    # A maximum with >= rows, solved as the minimum of -F.
    "maximum_ge_rows": "max: 2 3; 1 1 >= 2; 1 2 <= 8; 3 1 >= 3",
    "inconsistent": "min: 1 1; 1 1 <= 2; 1 1 >= 3",
    "unbounded": "max: 1 1; -1 1 <= 2; 1 -2 <= 1",
    # The cutting rows fill the table; branch and bound finishes (X1 = 7, X2 = 3).
    "branch_and_bound": "int max: -56 -57; 38 -45 >= 97; -14 54 >= 47",
    # Nine rows and nine variables with cutting rows: the widest tables.
    "nine_by_nine": "int max: 3 9 2 3 7 5 7 5 5; 3 0 2 5 4 2 3 3 0 <= 39; 6 2 5 1 3 5 3 1 0 <= 28; "
                    "1 3 0 6 0 3 4 2 3 <= 39; 1 1 0 0 4 1 5 6 3 <= 17; 4 4 2 5 4 1 1 2 2 <= 20; "
                    "4 1 0 0 3 3 6 6 6 <= 40; 1 2 1 6 0 3 2 0 4 <= 35; 3 0 5 4 5 6 1 5 6 <= 22; "
                    "4 3 4 6 1 6 3 1 4 <= 21",
}
A4_WIDTH, A4_HEIGHT = 794, 1123  # CSS pixels of an A4 page at 96 dpi
REFERENCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "docs", "page_example.png")
REFERENCE_HEIGHT = 2280  # the whole page of the README's example
# At most this share of the pixels may differ, each by more than a shade, from the reference: font hinting
# and antialiasing vary a little between machines, a changed layout moves far more.
REFERENCE_TOLERANCE = 0.02
failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
        print("FAILED: " + message)


def keys(problem):
    """The keys a user types for the problem text: title key, the four answers, the form."""
    head, *rows = [part.split() for part in problem.split(";")]
    integer = head[0] == "int"
    if integer:
        head = head[1:]
    direction, objective = head[0], head[1:]
    typed = "\n%d\n%d\n%d\n%s" % (len(rows), len(objective), 1 if direction == "max:" else 2, "Y" if integer else "N")
    for row in rows:
        typed += "".join(field + "\n" for field in row)
    return typed + "".join(c + "\n" for c in objective)


def browser():
    for name in ("chromium-headless-shell", "chromium"):
        path = shutil.which(name)
        if path:
            return [path, "--headless"] if name == "chromium" else [path]
    sys.exit("FAILED: no chromium-headless-shell (Debian: chromium-headless-shell)")


def run_browser(arguments, cwd, height=A4_HEIGHT):
    command = browser() + ["--no-sandbox", "--disable-gpu", "--hide-scrollbars", "--no-first-run",
                           "--user-data-dir=" + os.path.join(cwd, "profile"),
                           "--window-size=%d,%d" % (A4_WIDTH, height)] + arguments
    done = subprocess.run(command, cwd=cwd, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, timeout=120)
    return done.stdout.decode("utf-8")


def listing_tables(listing):
    """Each table of the listing: its rows, index row and M row as lists of numbers (costs left out)."""
    tables, table = [], None
    for line in listing.splitlines():
        fields = line.split()
        if line.startswith("     C      Б"):
            table = {"rows": [], "index": None, "m": None}
            tables.append(table)
        elif table is not None and fields and line.startswith("     M  "):
            table["m"] = [float(f) for f in fields[1:]]
        elif table is not None and fields and line.startswith("                ") and table["index"] is None:
            table["index"] = [float(f) for f in fields]
        elif table is not None and table["index"] is None and len(fields) >= 3:
            table["rows"].append([float(f) for f in fields[2:]])
    return tables


def exact(text):
    """A fraction as the page writes it, or v ± mM as (m, v)."""
    text = text.strip().replace("−", "-")
    match = re.fullmatch(r"(?:(-?[0-9/]+) ([+-]) )?(-?)([0-9/]*)·?M", text)
    if match:
        value = Fraction(match.group(1)) if match.group(1) else Fraction(0)
        m = Fraction(match.group(4)) if match.group(4) else Fraction(1)
        negative = (match.group(2) == "-") if match.group(1) else match.group(3) == "-"
        return (-m if negative else m), value
    return Fraction(0), Fraction(text)


def near(value, decimal):
    return abs(float(value) - decimal) <= 0.00005 + 1e-10 * abs(decimal)


def texts(element, cls):
    return ["".join(e.itertext()) for e in element.iter() if cls in (e.get("class") or "").split()]


def compare_tables(dom, listing, name):
    passes = [s for s in dom.iter("section") if s.get("class") == "pass"]
    tables = listing_tables(listing)
    check(len(passes) == len(tables), "%s: %d tables on the page, %d in the listing" % (name, len(passes), len(tables)))
    key_rows = listing.count("Ключевая строка")
    pivots = sum(len(texts(p, "pivot")) for p in passes)
    check(pivots == key_rows, "%s: %d pivots marked, %d key rows in the listing" % (name, pivots, key_rows))
    for number, (section, table) in enumerate(zip(passes, tables), 1):
        rows = [tr for tr in section.iter("tr") if "row" in (tr.get("class") or "").split()]
        check(len(rows) == len(table["rows"]), "%s table %d: %d rows" % (name, number, len(rows)))
        check(len(texts(section, "pivot")) <= 1, "%s table %d: more than one pivot" % (name, number))
        for tr, values in zip(rows, table["rows"]):
            shown = texts(tr, "q")
            check(len(shown) >= len(values), "%s table %d: a row has %d numbers" % (name, number, len(shown)))
            for text, decimal in zip(shown, values):
                check(near(exact(text)[1], decimal), "%s table %d: %s is not %s" % (name, number, text, decimal))
        index = [tr for tr in section.iter("tr") if tr.get("class") == "index"]
        check(len(index) == 1, "%s table %d: no index row" % (name, number))
        if not index:
            continue
        values = [exact(t) for t in texts(index[0], "q")]
        check(len(values) == len(table["index"]), "%s table %d: index row of %d" % (name, number, len(values)))
        for (m, v), decimal in zip(values, table["index"]):
            check(near(v, decimal), "%s table %d: index value %s is not %s" % (name, number, v, decimal))
        for (m, v), decimal in zip(values, table["m"] or [0.0] * len(values)):
            check(near(m, decimal), "%s table %d: M part %s is not %s" % (name, number, m, decimal))
        # The decimal on hover is the listing's.
        for td in section.iter("td"):
            q = texts(td, "q")
            if td.get("title") and q and "M" not in q[0]:
                check(near(exact(q[0])[1], float(td.get("title"))), "%s: hover %s of %s" % (name, td.get("title"), q[0]))


def compare_answer(dom, listing, problem, name):
    variables = len(problem.split(";")[0].split()) - (2 if problem.startswith("int") else 1)
    rows = problem.count(";")
    answer = [s for s in dom.iter("section") if s.get("class") == "answer"]
    solved = "При этом:" in listing
    check(len(answer) == (1 if solved else 0), "%s: answer section present %d times" % (name, len(answer)))
    if solved:
        names = [e.get("data-name") for e in answer[0].iter() if e.get("class") == "variable"]
        check(names == ["X%d" % j for j in range(1, variables + 1)], "%s: answer variables %s" % (name, names))
        lines = texts(answer[0], "check-line")
        check(len(lines) == rows + 1 and all("✓" in line for line in lines), "%s: check lines %s" % (name, lines))
        value = re.search(r"F(?:max|min)=\s*(\S+)", listing).group(1)
        shown = [texts(e, "q")[0] for e in answer[0].iter() if e.get("class") == "value"][0]
        check(near(exact(shown)[1], float(value)), "%s: F %s, listing %s" % (name, shown, value))
    pictures = [svg for svg in list(dom.iter("{http://www.w3.org/2000/svg}svg")) + list(dom.iter("svg"))
                if svg.get("class") != "search-tree"]
    check(len(pictures) == (1 if variables == 2 else 0), "%s: %d pictures for %d variables" % (name, len(pictures), variables))


def check_search(dom, listing, name):
    """Branch and bound: a row of the tree table and a circle of the tree picture for every node of the
    listing, every child node's tables folded in a details element of its own, and in the plane two
    branching lines for every node branched."""
    children = re.findall(r"^Узел (\d+) \(из узла (\d+)\): (X\d) (<=|>=) (\d+)$", listing, re.M)
    branched = re.findall(r"^Узел \d+: ветвление по ", listing, re.M)
    if "методом ветвей и границ" not in listing:
        return
    rows = [tr for tr in dom.iter("tr") if (tr.get("id") or "").startswith("tree-node-")]
    check(len(rows) == len(children) + 1, "%s: %d rows in the tree table, %d nodes" % (name, len(rows), len(children) + 1))
    circles = [e for e in dom.iter() if e.get("class") == "tree-node"]
    check(len(circles) == len(children) + 1, "%s: %d nodes drawn" % (name, len(circles)))
    folded = [d for d in dom.iter("details") if d.get("class") == "node"]
    check(len(folded) == len(children), "%s: %d folded nodes, %d child nodes" % (name, len(folded), len(children)))
    for details, (number, parent, variable, sign, bound) in zip(folded, children):
        summary = "".join(details.find("summary").itertext())
        check(summary.startswith("Узел %s (из узла %s)" % (number, parent)), "%s: summary %r" % (name, summary))
        check(details.get("open") is None, "%s: node %s is not folded" % (name, number))
    lines = [e for e in dom.iter() if e.get("class") == "branch-line"]
    check(len(lines) == 2 * len(branched), "%s: %d branching lines for %d branchings" % (name, len(lines), len(branched)))


def check_structure(dom, name):
    body = dom.find("body")
    check([child.tag for child in body] == ["main"], "%s: body holds %s" % (name, [c.tag for c in body]))
    loose = (body.text or "") + "".join(child.tail or "" for child in body)
    check(loose.strip() == "", "%s: text outside the page's structure: %r" % (name, loose.strip()[:80]))
    check(dom.get("lang") == "ru", "%s: the page's language is %r" % (name, dom.get("lang")))


def png_pixels(path):
    """Width, height and rows of RGB(A) bytes of a PNG that chromium writes (8 bits, no interlace)."""
    data = open(path, "rb").read()
    width, height, depth, color = struct.unpack(">IIBB", data[16:26])
    chunks, at = b"", 8
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        if kind == b"IDAT":
            chunks += data[at + 8:at + 8 + length]
        at += 12 + length
    raw = zlib.decompress(chunks)
    channels = {2: 3, 6: 4}[color]
    stride = width * channels
    rows, previous, at = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[at], bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up, corner = previous[i], previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append(bytes(line))
        previous = line
    return width, height, channels, rows


def check_screenshot(directory, name):
    shot = os.path.join(directory, "page.png")
    run_browser(["--screenshot=" + shot, "file://" + os.path.join(directory, "FileOut.html")], directory)
    check(os.path.exists(shot), "%s: no screenshot" % name)
    if not os.path.exists(shot):
        return
    width, height, channels, rows = png_pixels(shot)
    check(width == A4_WIDTH, "%s: screenshot %d wide" % (name, width))
    dark = sum(1 for row in rows for i in range(0, len(row), channels * 4) if sum(row[i:i + 3]) < 300)
    check(dark > 1000, "%s: the screenshot is blank (%d dark pixels sampled)" % (name, dark))


def compare_with_reference(directory, update):
    shot = os.path.join(directory, "whole.png")
    run_browser(["--screenshot=" + shot, "file://" + os.path.join(directory, "FileOut.html")], directory,
                REFERENCE_HEIGHT)
    if update:
        shutil.copy(shot, REFERENCE)
        return
    width, height, channels, rows = png_pixels(shot)
    ref_width, ref_height, ref_channels, ref_rows = png_pixels(REFERENCE)
    check((width, height) == (ref_width, ref_height), "the screenshot is %dx%d, the reference %dx%d"
          % (width, height, ref_width, ref_height))
    differing = 0
    for row, ref_row in zip(rows, ref_rows):
        for x in range(min(width, ref_width)):
            a = row[x * channels:x * channels + 3]
            b = ref_row[x * ref_channels:x * ref_channels + 3]
            if max(abs(p - q) for p, q in zip(a, b)) > 48:
                differing += 1
    share = differing / float(width * height)
    check(share <= REFERENCE_TOLERANCE, "%.1f%% of the pixels differ from the reference docs/page_example.png"
          % (100 * share))


def check_no_horizontal_scroll(directory, name):
    """A copy of the page with a measuring script at its end: the document's scroll width against the
    window's."""
    page = open(os.path.join(directory, "FileOut.html"), encoding="utf-8").read()
    script = ("<script>document.body.insertAdjacentHTML('beforeend', '<p id=\"measure\">' + "
              "document.documentElement.scrollWidth + ' ' + window.innerWidth + '</p>');</script>")
    with open(os.path.join(directory, "measure.html"), "w", encoding="utf-8") as f:
        f.write(page.replace("</body>", script + "</body>"))
    dom = run_browser(["--dump-dom", "file://" + os.path.join(directory, "measure.html")], directory)
    measured = re.search(r'id="measure">(\d+) (\d+)<', dom)
    check(measured is not None, "%s: not measured" % name)
    if measured:
        scroll, window = int(measured.group(1)), int(measured.group(2))
        check(scroll <= window, "%s: the page scrolls across: %d wider than %d" % (name, scroll, window))


def main():
    program, case = sys.argv[1], sys.argv[2]
    update = "--update-reference" in sys.argv[3:]
    problem = PROBLEMS[case]
    directory = tempfile.mkdtemp(prefix="simplex-page-")
    try:
        done = subprocess.run([program, "--utf8"], input=keys(problem).encode(), cwd=directory,
                              stdout=subprocess.DEVNULL, timeout=60)
        check(done.returncode == 0, "%s: exit status %d" % (case, done.returncode))
        listing = open(os.path.join(directory, "FileOut.lst"), encoding="utf-8").read()
        html = open(os.path.join(directory, "FileOut.html"), "rb").read()
        parser = html5lib.HTMLParser(strict=False)
        parser.parse(html)
        check(parser.errors == [], "%s: html5lib finds %s" % (case, parser.errors[:3]))
        dumped = run_browser(["--dump-dom", "file://" + os.path.join(directory, "FileOut.html")], directory)
        dom = html5lib.parse(dumped, namespaceHTMLElements=False)
        check_structure(dom, case)
        compare_tables(dom, listing, case)
        compare_answer(dom, listing, problem, case)
        check_search(dom, listing, case)
        check_screenshot(directory, case)
        check_no_horizontal_scroll(directory, case)
        if case == "readme_example":
            compare_with_reference(directory, update)
    finally:
        shutil.rmtree(directory, ignore_errors=True)
    print("FAILED" if failures else "passed: " + case)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
