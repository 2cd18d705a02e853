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

import json
import math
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
    # A region 3.5 high whose rows cross far away, and two rows whose labels met at one corner.
    "flat_region": "max: 7 10; -1 3 <= 6; 7 1 <= 35",
    # A minimum: the arrow is −c, the direction in which F falls.
    "minimum_picture": "min: 1 3; 1 1 >= 2; 2 1 >= 3; 1 0 <= 5",
    # Feasible regions without area: an equality row leaves a segment, two of them a point.
    "segment_region": "max: 1 2; 1 1 = 4; 1 0 <= 3",
    "point_region": "max: 1 1; 1 1 = 2; 1 -1 = 0",
    # Two parallel rows that exclude each other: both lines and the gap between them in the window.
    "parallel_contradiction": "max: 1 1; 1 1 <= 2; 1 1 >= 5",
    # The level line lies on row (1): every point of a segment is optimal.
    "second_optimum": "max: 2 2; 1 1 <= 4; 1 0 <= 3",
    "nine_by_nine": "int max: 3 9 2 3 7 5 7 5 5; 3 0 2 5 4 2 3 3 0 <= 39; 6 2 5 1 3 5 3 1 0 <= 28; "
                    "1 3 0 6 0 3 4 2 3 <= 39; 1 1 0 0 4 1 5 6 3 <= 17; 4 4 2 5 4 1 1 2 2 <= 20; "
                    "4 1 0 0 3 3 6 6 6 <= 40; 1 2 1 6 0 3 2 0 4 <= 35; 3 0 5 4 5 6 1 5 6 <= 22; "
                    "4 3 4 6 1 6 3 1 4 <= 21",
}
THIN_REGIONS = {"segment_region": "line", "point_region": "circle"}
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


def row_numbers(tr):
    """The numbers of a table row from H on: its cells but the cost of the basic variable."""
    return [t for td in tr if "c" not in (td.get("class") or "").split() for t in texts(td, "q")]


def compare_tables(dom, listing, name):
    passes = [s for s in dom.iter("section") if "pass" in (s.get("class") or "").split()]
    block = [e for e in dom.iter("script") if e.get("id") == "practice-data"]
    data_tables = {t["number"]: t for t in json.loads(block[0].text)["tables"]} if block else {}
    tables = listing_tables(listing)
    check(len(passes) == len(tables), "%s: %d tables on the page, %d in the listing" % (name, len(passes), len(tables)))
    if "Ключевая строка" in listing:
        check(redo_pivots(passes, name) > 0, "%s: no pivot redone from the page" % name)
    key_rows = listing.count("Ключевая строка")
    pivots = sum(len(texts(p, "pivot")) for p in passes)
    check(pivots == key_rows, "%s: %d pivots marked, %d key rows in the listing" % (name, pivots, key_rows))
    for number, (section, table) in enumerate(zip(passes, tables), 1):
        rows = [tr for tr in section.iter("tr") if "row" in (tr.get("class") or "").split()]
        check(len(rows) == len(table["rows"]), "%s table %d: %d rows" % (name, number, len(rows)))
        check(len(texts(section, "pivot")) <= 1, "%s table %d: more than one pivot" % (name, number))
        for tr, values in zip(rows, table["rows"]):
            shown = row_numbers(tr)
            check(len(shown) >= len(values), "%s table %d: a row has %d numbers" % (name, number, len(shown)))
            for text, decimal in zip(shown, values):
                check(near(exact(text)[1], decimal), "%s table %d: %s is not %s" % (name, number, text, decimal))
        index = [tr for tr in section.iter("tr") if tr.get("class") == "index"]
        check(len(index) == 1, "%s table %d: no index row" % (name, number))
        if not index:
            continue
        values = [exact(t) for t in texts(index[0], "q")]
        # Where the table has an M row, the index row holds the parts without M, the M row the parts with it,
        # as a textbook writes them and as the practice's data block has them.
        m_rows = [tr for tr in section.iter("tr") if tr.get("class") == "m-row"]
        if m_rows:
            check(all(m == 0 for m, _ in values), "%s table %d: the index row repeats the M row: %s"
                  % (name, number, texts(index[0], "q")))
            values = [(exact(m)[1], v) for (_, v), m in zip(values, texts(m_rows[0], "q"))]
            practice = data_tables.get(number)
            if practice:
                check([v for _, v in values] == [Fraction(x) for x in [practice["value"]] + practice["delta"]] and
                      [m for m, _ in values] == [Fraction(x) for x in [practice["valueM"]] + practice["deltaM"]],
                      "%s table %d: index and M rows %s, the practice data %s %s"
                      % (name, number, values, practice["delta"], practice["deltaM"]))
        check(len(values) == len(table["index"]), "%s table %d: index row of %d" % (name, number, len(values)))
        for (m, v), decimal in zip(values, table["index"]):
            check(near(v, decimal), "%s table %d: index value %s is not %s" % (name, number, v, decimal))
        for (m, v), decimal in zip(values, table["m"] or [0.0] * len(values)):
            check(near(m, decimal), "%s table %d: M part %s is not %s" % (name, number, m, decimal))
        # The decimal on hover is the listing's.
        for td in section.iter("td"):
            q = texts(td, "q")
            if td.get("title") and q and "M" not in q[0]:
                check(near(exact(q[0])[1], float(td.get("title").replace("−", "-"))), "%s: hover %s of %s" % (name, td.get("title"), q[0]))


def listing_bases(listing):
    """Each table of the listing: its basis as (name, free term) pairs."""
    bases, basis = [], None
    for line in listing.splitlines():
        fields = line.split()
        if fields[:3] == ["C", "Б", "H"]:
            basis = []
            bases.append(basis)
        elif basis is not None and len(fields) >= 3 and re.match(r"^[xXy]\d+$", fields[1]):
            basis.append((fields[1], float(fields[2])))
        elif fields and basis is not None and not re.match(r"^[xXy]\d+$", fields[1] if len(fields) > 1 else ""):
            basis = None
    return bases


def header_names(section):
    head = [tr for tr in section.iter("tr") if tr.get("class") != "costs" and tr.find("th") is not None]
    names = ["".join(th.itertext()).replace("↓", "").strip() for th in head[0].iter("th")]
    return names[3:len(names) - (1 if names[-1] == "θ" else 0)]


def redo_pivots(passes, name):
    """Each pivot redone from the page's own numbers: in every column the next table keeps (an artificial
    one may leave), the key row is divided by the pivot and every other row loses its key-column entry
    times that."""
    def numbers(section):
        columns = header_names(section)
        rows = [tr for tr in section.iter("tr") if "row" in (tr.get("class") or "").split()]
        values = [[exact(t)[1] for t in row_numbers(tr)][:1 + len(columns)] for tr in rows]
        return ["H"] + columns, values, rows
    redone = 0
    for before, after in zip(passes, passes[1:]):
        if not texts(before, "pivot"):
            continue
        old_names, old, rows = numbers(before)
        new_names, new, _ = numbers(after)
        if len(old) != len(new):
            continue  # a cutting row came in
        r = [k for k, tr in enumerate(rows) if "key-row" in (tr.get("class") or "").split()][0]
        # The row's cells are C, Б, H and the columns: the pivot's cell gives its column.
        cells = list(rows[r].iter("td"))
        s = [i for i, td in enumerate(cells) if "pivot" in (td.get("class") or "").split()][0] - 2
        pivot = old[r][s]
        for k, column in enumerate(old_names):
            if column not in new_names:
                continue
            n = new_names.index(column)
            for i, row in enumerate(old):
                expected = row[k] / pivot if i == r else row[k] - row[s] * old[r][k] / pivot
                check(new[i][n] == expected, "%s: %s, row %d, column %s is %s, the pivot gives %s"
                      % (name, after.get("id"), i + 1, column, new[i][n], expected))
        redone += 1
    return redone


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


def measure(directory, name, script, width, height=A4_HEIGHT, print_layout=False):
    """Runs `script` (JavaScript that ends in a string) on a copy of the page in a window `width` wide and
    returns its result; `print_layout` lays the page out by its print rules, as on paper."""
    page = open(os.path.join(directory, "FileOut.html"), encoding="utf-8").read()
    if print_layout:
        page = page.replace("@media print", "@media all")
    probe = ("<script>document.body.insertAdjacentHTML('beforeend', '<pre id=\"measure\">' + "
             "encodeURIComponent((function () {" + script + "})()) + '</pre>');</script>")
    with open(os.path.join(directory, "measure.html"), "w", encoding="utf-8") as f:
        f.write(page.replace("</body>", probe + "</body>"))
    command = browser() + ["--no-sandbox", "--disable-gpu", "--hide-scrollbars", "--no-first-run",
                           "--user-data-dir=" + os.path.join(directory, "profile"),
                           "--window-size=%d,%d" % (width, height), "--dump-dom",
                           "file://" + os.path.join(directory, "measure.html")]
    dom = subprocess.run(command, cwd=directory, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                         timeout=120).stdout.decode("utf-8")
    # The result, not the script's own text of the element.
    found = re.search(r'<pre id="measure">([^<\']*)</pre>', dom)
    check(found is not None, "%s: not measured at %d px" % (name, width))
    from urllib.parse import unquote
    return unquote(found.group(1)) if found else ""


# Every cell whose text takes more than one line, by the line boxes of its contents, and every table wider
# than the window; of the tables on landscape pages (a section.wide-pass) or the others, by GROUP.
WRAPPED_CELLS = """
var group = GROUP;
function counted(element) {
  var landscape = element.closest('.wide-pass') !== null;
  return group === 'all' || (group === 'landscape') === landscape;
}
var wrapped = [], wide = [];
document.querySelectorAll('td, th').forEach(function (cell) {
  if (!counted(cell)) return;
  var range = document.createRange();
  range.selectNodeContents(cell);
  var lines = {};
  Array.prototype.forEach.call(range.getClientRects(), function (r) {
    if (r.width > 0) lines[Math.round(r.bottom)] = true;
  });
  if (Object.keys(lines).length > 1) wrapped.push(cell.textContent);
});
if (FITS) document.querySelectorAll('table').forEach(function (t) {
  var right = t.getBoundingClientRect().right;
  if (counted(t) && right > document.documentElement.clientWidth + 1) wide.push(Math.round(right));
});
return JSON.stringify({wrapped: wrapped, wide: wide});
"""


def check_no_cell_wraps(directory, name):
    """No number or name in a table cell spans two lines: on a wide screen, a phone, and on A4 paper (the
    print rules: portrait pages, 186 mm of text, and landscape ones, 277 mm, for the widest tables), where
    also every table fits its page."""
    import json
    layouts = [("1280 px", 1280, False, "all"), ("390 px", 390, False, "all"),
               ("A4", 703, True, "portrait"), ("A4 landscape", 1047, True, "landscape")]
    for label, width, on_paper, group in layouts:
        script = WRAPPED_CELLS.replace("GROUP", json.dumps(group)).replace("FITS", "true" if on_paper else "false")
        result = json.loads(measure(directory, name, script, width, print_layout=on_paper) or "{}")
        check(result.get("wrapped") == [], "%s at %s: cells wrap: %s" % (name, label, result.get("wrapped", [])[:5]))
        check(result.get("wide", []) == [], "%s at %s: tables wider than the paper, to %s px"
              % (name, label, result.get("wide", [])[:5]))


# Each switch at the top and the first line of its words: a box left at the end of one line, its words on
# the next, is a switch a reader cannot tell.
SWITCHES = """
var apart = [], found = 0;
document.querySelectorAll('label.switch[for]').forEach(function (label) {
  found++;
  var box = document.getElementById(label.htmlFor).getBoundingClientRect();
  var range = document.createRange();
  range.selectNodeContents(label);
  var words = Array.prototype.filter.call(range.getClientRects(), function (r) { return r.width > 0; })
      .filter(function (r) { return r.left >= box.right - 1 || r.right <= box.left + 1; });
  var first = words[0];
  var middle = (box.top + box.bottom) / 2;
  if (!first || middle < first.top || middle > first.bottom) apart.push(label.textContent.trim());
});
return JSON.stringify({found: found, apart: apart});
"""


def check_switches(directory, name):
    """The decimals switch and the practice switch each keep their box beside their words, on a phone and
    on a narrower one."""
    import json
    for width in (390, 300):
        result = json.loads(measure(directory, name, SWITCHES, width) or "{}")
        check(result.get("found") == 2, "%s at %d px: %s switches, not 2" % (name, width, result.get("found")))
        check(result.get("apart") == [], "%s at %d px: a box apart from its words: %s"
              % (name, width, result.get("apart")))


# With the decimals switch on and every folded table opened, the visible text that still holds a fraction
# p/q: text nodes that are laid out, and the numbers the switch writes in their place; the problem as typed
# keeps its own notation.
DECIMALS = """
document.getElementById('decimals').checked = true;
document.querySelectorAll('details').forEach(function (d) { d.open = true; });
var fraction = /\\d+\\/\\d+/, decimal = /^−?\\d+\\.\\d{4}/;
function shown(e) { return e.getClientRects().length > 0 && getComputedStyle(e).visibility !== 'hidden'; }
var left = [], switched = 0;
var walker = document.createTreeWalker(document.querySelector('main'), NodeFilter.SHOW_TEXT);
for (var n = walker.nextNode(); n; n = walker.nextNode()) {
  var e = n.parentElement;
  if (e.closest('section.problem, style, script') || !shown(e)) continue;
  if (fraction.test(n.nodeValue)) left.push(n.nodeValue.trim().slice(0, 80));
}
document.querySelectorAll('main [title]').forEach(function (e) {
  if (e.closest('section.problem') || !shown(e)) return;
  var after = getComputedStyle(e, '::after').content.replace(/^"|"$/g, '');
  if (fraction.test(after)) left.push(after);
  if (decimal.test(after)) switched++;
});
return JSON.stringify({left: left, switched: switched});
"""


def check_decimals_switch(directory, name):
    """The switch shows every number the page computed as the report's decimal: in tables, sentences and
    formulas, the M parts too."""
    import json
    result = json.loads(measure(directory, name, DECIMALS, 1280) or "{}")
    check(result.get("switched", 0) > 0, "%s: the switch shows no decimals" % name)
    check(result.get("left") == [], "%s: fractions left with the decimals switch on: %s"
          % (name, result.get("left", [])[:5]))


def check_pdf_headings(directory, dom, name):
    """On A4 paper, as chromium prints the page, no page but the last ends with a heading: the text of each
    page (pdftotext, Debian's poppler-utils) against the page's headings; and every folded part prints, its
    first and last sentences in the text."""
    pdf = os.path.join(directory, "page.pdf")
    run_browser(["--no-pdf-header-footer", "--print-to-pdf=" + pdf, "file://" + os.path.join(directory, "FileOut.html")],
                directory)
    check(os.path.exists(pdf), "%s: no PDF printed" % name)
    if not os.path.exists(pdf):
        return
    text = subprocess.run(["pdftotext", "-enc", "UTF-8", pdf, "-"], stdout=subprocess.PIPE, check=True,
                          timeout=120).stdout.decode("utf-8")
    headings = {" ".join("".join(h.itertext()).split()) for tag in ("h1", "h2", "h3") for h in dom.iter(tag)}
    pages = text.split("\f")[:-1]
    check(len(pages) > 0, "%s: the PDF has no text" % name)
    for number, page in enumerate(pages[:-1], 1):
        lines = [" ".join(line.split()) for line in page.splitlines() if line.strip()]
        check(not lines or lines[-1] not in headings, "%s: page %d of the PDF ends with the heading %r"
              % (name, number, lines[-1] if lines else ""))
    # Every fold opens for print: the text of each folded part (a node's tables and sentences) is on paper.
    printed = " ".join(text.split())
    for details in dom.iter("details"):
        inside = [" ".join("".join(p.itertext()).split()) for p in details.iter("p")]
        for sentence in inside[:1] + inside[-1:]:
            check(sentence in printed, "%s: the folded %r does not print" % (name, sentence[:60]))


# A region without area (a segment or a point) as the browser paints it: its stroke on the screen and, at
# points just inside its painted edge, along it or round it, the element on top there.
THIN_REGION = """
var svg = document.querySelector('section.picture svg');
var thin = svg && svg.querySelector('.region.thin');
if (!thin) return JSON.stringify(null);
thin.scrollIntoView({block: 'center'});
var m = thin.getScreenCTM(), scale = Math.hypot(m.a, m.b);
function on(x, y) {
  var p = svg.createSVGPoint();
  p.x = x; p.y = y;
  p = p.matrixTransform(m);
  var e = document.elementFromPoint(p.x, p.y);
  return e === thin ? 'region' : e ? e.tagName + '.' + (e.getAttribute('class') || '') : 'nothing';
}
var probes = [], result = {shape: thin.tagName};
if (thin.tagName === 'line') {
  var x1 = +thin.getAttribute('x1'), y1 = +thin.getAttribute('y1');
  var x2 = +thin.getAttribute('x2'), y2 = +thin.getAttribute('y2');
  var length = Math.hypot(x2 - x1, y2 - y1), half = +thin.getAttribute('stroke-width') / 2;
  var nx = -(y2 - y1) / length, ny = (x2 - x1) / length;
  [0.2, 0.4, 0.6, 0.8].forEach(function (t) {
    [1, -1].forEach(function (side) {
      probes.push(on(x1 + t * (x2 - x1) + side * nx * (half - 1), y1 + t * (y2 - y1) + side * ny * (half - 1)));
    });
  });
  result.width = 2 * half * scale;
  result.length = length * scale;
} else {
  var cx = +thin.getAttribute('cx'), cy = +thin.getAttribute('cy'), r = +thin.getAttribute('r');
  [[1, 0], [0, 1], [-1, 0], [0, -1]].forEach(function (d) { probes.push(on(cx + d[0] * (r - 0.5), cy + d[1] * (r - 0.5))); });
  result.width = 2 * r * scale;
}
result.probes = probes;
return JSON.stringify(result);
"""


def check_thin_region(directory, name, shape):
    """A feasible region that is a segment (`line`) or a point (`circle`) is drawn so that it is seen: a
    stroke several pixels wide (a segment as long as it is), on top at most points just inside its edge,
    not covered by the row it lies on, the path of the tables or the optimum's ring."""
    import json
    result = json.loads(measure(directory, name, THIN_REGION, 1280) or "null")
    check(result is not None, "%s: no region drawn as a %s" % (name, shape))
    if result is None:
        return
    check(result["shape"] == shape, "%s: the region is a %s, not a %s" % (name, result["shape"], shape))
    check(result["width"] >= 6, "%s: the region is drawn %.1f px wide" % (name, result["width"]))
    if shape == "line":
        check(result["length"] >= 20, "%s: the segment is %.1f px long" % (name, result["length"]))
    seen = result["probes"].count("region")
    check(seen * 4 >= len(result["probes"]) * 3, "%s: the region is covered: on top are %s" % (name, result["probes"]))


PICTURE = """
var svg = document.querySelector('section.picture svg');
if (!svg) return JSON.stringify(null);
function ends(sel) {
  var l = svg.querySelector(sel);
  if (!l) return null;
  return [+l.getAttribute('x1'), +l.getAttribute('y1'), +l.getAttribute('x2'), +l.getAttribute('y2')];
}
var boxes = [], marks = [];
svg.querySelectorAll('text.label, text.vertex-label').forEach(function (t) {
  var b = t.getBoundingClientRect();
  boxes.push([b.left, b.top, b.right, b.bottom, t.textContent]);
});
// What a label may not cover either: the axes' names and the points' markers.
svg.querySelectorAll('text.axis-name, circle.vertex, circle.optimum, circle.second-optimum').forEach(function (e) {
  var b = e.getBoundingClientRect();
  marks.push([b.left, b.top, b.right, b.bottom, e.textContent || e.getAttribute('class')]);
});
var points = [];
svg.querySelectorAll('circle.vertex').forEach(function (c) {
  points.push({tables: c.getAttribute('data-tables'), hollow: c.getAttribute('fill') === 'none' || c.getAttribute('fill') === '#fff'});
});
function drawn(sel) {
  return Array.prototype.map.call(svg.querySelectorAll(sel), function (l) {
    return [+l.getAttribute('x1'), +l.getAttribute('y1'), +l.getAttribute('x2'), +l.getAttribute('y2'),
            l.getAttribute('stroke-dasharray'), +l.getAttribute('stroke-width')];
  });
}
var second = svg.querySelector('circle.second-optimum');
var tables = [];
svg.querySelectorAll('text.vertex-label').forEach(function (t) { tables.push(t.getAttribute('data-tables')); });
var view = svg.viewBox.baseVal;
return JSON.stringify({gradient: ends('line.gradient'), level: ends('line.level-line'), boxes: boxes,
                       tables: tables, marks: marks, points: points, rows: drawn('line.row-line'),
                       levels: drawn('line.level-line'), segment: drawn('line.optimal-segment'),
                       second: second && [+second.getAttribute('cx'), +second.getAttribute('cy')],
                       optimum: svg.querySelector('circle.optimum') !== null,
                       caption: document.querySelector('section.picture figcaption').textContent,
                       vertexText: (document.querySelector('p.second-vertex') || {}).textContent || '',
                       window: [view.width, view.height],
                       // The picture follows the method to the start of branch and bound; a node's own tables
                       // are in its part of the page.
                       passes: Array.from(document.querySelectorAll('section.pass'))
                                    .filter(function (s) { return !s.closest('details.node'); }).length});
"""


def check_picture(directory, problem, name):
    """In the drawn coordinates the arrow is parallel to c (−c for a minimum) and perpendicular to the level
    line; every table's point carries its number; no two labels overlap."""
    import json
    result = json.loads(measure(directory, name, PICTURE, 1280) or "null")
    if result is None:
        return
    head = problem.split(";")[0].split()
    c = [float(v) for v in head[-2:]]
    sign = 1 if "max:" in head else -1
    g = result["gradient"]
    # Up on the page is −y in SVG.
    arrow = (g[2] - g[0], -(g[3] - g[1]))
    norm = (arrow[0] ** 2 + arrow[1] ** 2) ** 0.5 * (c[0] ** 2 + c[1] ** 2) ** 0.5
    cross = (arrow[0] * c[1] - arrow[1] * c[0]) / norm
    along = (arrow[0] * c[0] + arrow[1] * c[1]) * sign / norm
    check(abs(cross) < 0.01 and along > 0.99, "%s: the arrow %s is not along %sc %s" % (name, arrow, "" if sign > 0 else "−", c))
    level = result["level"]
    if level:
        line = (level[2] - level[0], -(level[3] - level[1]))
        cosine = (line[0] * arrow[0] + line[1] * arrow[1]) / ((line[0] ** 2 + line[1] ** 2) ** 0.5 * (arrow[0] ** 2 + arrow[1] ** 2) ** 0.5)
        check(abs(cosine) < 0.01, "%s: the arrow meets the level line at %.1f°" % (name, math.degrees(math.acos(abs(cosine)))))
    numbers = sorted(int(t) for label in result["tables"] for t in label.split(","))
    check(numbers == list(range(1, result["passes"] + 1)), "%s: the points carry tables %s of %d" % (name, numbers, result["passes"]))
    boxes = result["boxes"]

    def overlap(p, q):
        return p[0] < q[2] and q[0] < p[2] and p[1] < q[3] and q[1] < p[3]
    for a in range(len(boxes)):
        for b in range(a + 1, len(boxes)):
            check(not overlap(boxes[a], boxes[b]), "%s: the labels %r and %r overlap" % (name, boxes[a][4], boxes[b][4]))
        for mark in result["marks"]:
            check(not overlap(boxes[a], mark), "%s: the label %r covers %r" % (name, boxes[a][4], mark[4]))
    check_points_outside(result, problem, directory, name)
    rows = len(problem.split(";")) - 1
    check(len(result["rows"]) == rows, "%s: %d of the %d rows drawn" % (name, len(result["rows"]), rows))
    if name == "parallel_contradiction":
        check_empty_region(result, name)
    if result["vertexText"]:
        check_second_optimum(result, name)


def check_points_outside(result, problem, directory, name):
    """A table's point outside the feasible region (an artificial variable still positive) is drawn hollow
    and said so in the caption; the region's vertices are drawn filled. Each point is found from the listing's
    basis and tested against the rows as typed."""
    head, *rows = [[float(v) if re.match(r"^-?[\d.]+$", v) else v for v in part.split()] for part in problem.split(";")]
    listing = open(os.path.join(directory, "FileOut.lst"), encoding="utf-8").read()

    def outside(basis):
        x = {name: value for name, value in basis}
        x1, x2 = x.get("X1", 0.0), x.get("X2", 0.0)
        for a, b, sign, c in rows:
            # The listing's four decimals leave each value within 0.00005.
            left, near = a * x1 + b * x2, (abs(a) + abs(b)) * 1e-4 + 1e-9
            if (sign == "<=" and left > c + near) or (sign == ">=" and left < c - near) or (sign == "=" and abs(left - c) > near):
                return True
        return False
    bases = listing_bases(listing)
    for point in result["points"]:
        tables = [int(t) for t in (point["tables"] or "0").split(",")]
        check(all(0 < t <= len(bases) for t in tables), "%s: a point of tables %s" % (name, point["tables"]))
        if all(0 < t <= len(bases) for t in tables):
            away = outside(bases[tables[0] - 1])
            check(point["hollow"] == away, "%s: the point of tables %s is drawn %s" %
                  (name, point["tables"], "hollow" if point["hollow"] else "filled"))
    if any(p["hollow"] for p in result["points"]):
        check("Полые точки" in result["caption"], "%s: the caption does not say what a hollow point is" % name)


def check_empty_region(result, name):
    """Both parallel lines are in the window with the gap between them; the caption speaks of an empty
    region, names the rows that contradict each other, and of no level line or optimum."""
    check(len(result["rows"]) == 2 and not result["optimum"] and not result["levels"],
          "%s: rows %s, optimum %s, level line %s" % (name, result["rows"], result["optimum"], result["levels"]))
    if len(result["rows"]) == 2:
        a, b = result["rows"]
        # The lines X1 + X2 = 2 and = 5 are parallel: their distance in the picture is 3/2 of the first's
        # distance from the origin's corner, which both segments show if both are inside the window.
        length = lambda l: math.hypot(l[2] - l[0], l[3] - l[1])
        check(length(b) > length(a) > 0, "%s: the lines drawn %.0f and %.0f long" % (name, length(a), length(b)))
    caption = result["caption"]
    check("линия уровня" not in caption and "пуста" in caption and "(1) и (2)" in caption,
          "%s: the caption of an empty region says %r" % (name, caption))


def check_second_optimum(result, name):
    """The second optimal vertex the answer names is drawn, the segment of optima between it and the optimum
    drawn thick, and the level line, lying on a row, dashed over it and wider, so that it is seen."""
    check(result["second"] is not None and len(result["segment"]) == 1,
          "%s: second vertex %s, segment %s" % (name, result["second"], result["segment"]))
    level = result["levels"][0] if result["levels"] else None
    under = [r for r in result["rows"] if level and max(abs(r[k] - level[k]) for k in range(4)) < 1]
    check(level is not None and level[4] and (not under or level[5] > under[0][5]),
          "%s: the level line %s hidden under the row %s" % (name, level, under))
    if result["segment"]:
        segment = result["segment"][0]
        check(segment[5] >= 4, "%s: the segment of optima is %.1f wide" % (name, segment[5]))
        ends = [(segment[0], segment[1]), (segment[2], segment[3])]
        check(result["second"] and any(math.hypot(e[0] - result["second"][0], e[1] - result["second"][1]) < 1
                                       for e in ends), "%s: the segment %s does not end at the second vertex %s"
              % (name, segment, result["second"]))
    check("отрезок" in result["caption"], "%s: the caption does not name the segment of optima" % name)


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
        check_no_cell_wraps(directory, case)
        check_picture(directory, problem, case)
        if case in THIN_REGIONS:
            check_thin_region(directory, case, THIN_REGIONS[case])
        check_decimals_switch(directory, case)
        check_pdf_headings(directory, dom, case)
        if case == "readme_example":
            compare_with_reference(directory, update)
            check_switches(directory, case)
    finally:
        shutil.rmtree(directory, ignore_errors=True)
    print("FAILED" if failures else "passed: " + case)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
