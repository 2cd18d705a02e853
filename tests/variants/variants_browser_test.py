#!/usr/bin/env python3
"""A class's set in a real browser (Debian's chromium-headless-shell): the sheet printed to A4 PDF holds every
variant whole on one page, two or three to a page, and no answer (read back with pdftotext, Debian's
poppler-utils); the practice set worked through two variants, going on to the next and back, each keeping
its own score.

Usage: variants_browser_test.py <path of the simplex program> sheet|practice [chromium | firefox]
"""

import html
import json
import os
import re
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "page"))
import page_browser_test as page  # noqa: E402
import firefox_bidi  # noqa: E402
import practice_browser_test as practice  # noqa: E402

# Sizes whose sheets print three variants to a page (up to five rows) and two (more rows).
SHEETS = [("3x3", ["--artificial"], 3), ("7x4", [], 2)]

# Works the practice of one variant's frame with the right moves, as a student does, and reports where it
# ended and its score; in the outer page: the variant shown and the score line beside the buttons. The
# moves are those of the practice tests' driver, its functions up to its wrong moves.
HELPERS = practice.DRIVER[practice.DRIVER.index("  const log = "):practice.DRIVER.index("  function wrongMove")]
DRIVER = r"""
<script>
(function () {
  const frames = Array.from(document.querySelectorAll("iframe.variant"));
  const tick = () => new Promise((done) => setTimeout(done, 0));
  const nav = () => ({ current: document.getElementById("current").textContent,
                       score: document.getElementById("score").textContent,
                       shown: frames.map((f) => !f.hidden),
                       previous: document.getElementById("previous").disabled,
                       next: document.getElementById("next").disabled });
  function work(frame) {
    return frame.contentWindow.eval("(function () {\n" + PRACTICE_HELPERS + `
      const start = { where: where(), on: document.getElementById("practice").checked, hidden: !!panel().hidden };
      // The student chooses the key rule first: the program's, as the run made.
      if (where() === "rule@1") button('button.rule[data-rule="run"]');
      for (let step = 0; step < 500 && panel().getAttribute("data-phase") !== "done"; ++step) rightMove();
      log.end = { where: where(), text: panel().textContent, sections: sections(),
                  score: panel().querySelector(".practice-score").textContent,
                  summary: panel().querySelector(".practice-summary").textContent };
      return { start: start, log: log, data: data };
    })()`);
  }
  window.addEventListener("load", async () => {
    const log = { error: "", variants: [] };
    try {
      await tick();
      log.start = nav();
      log.variants.push(work(frames[0]));
      await tick();
      log.afterFirst = nav();
      document.getElementById("next").click();
      await tick();
      log.atSecond = nav();
      log.variants.push(work(frames[1]));
      await tick();
      log.afterSecond = nav();
      document.getElementById("previous").click();
      await tick();
      log.back = nav();
      log.firstAgain = frames[0].contentDocument.querySelector(".practice-panel").getAttribute("data-phase");
    } catch (e) {
      log.error = String(e && e.stack || e);
    }
    const pre = document.createElement("pre");
    pre.id = "variants-log";
    pre.textContent = JSON.stringify(log);
    document.body.append(pre);
  });
})();
</script>
"""


def make_set(program, directory, size, arguments, count=10):
    done = subprocess.run([program, "--variants", str(count), "-o", "set-" + size, "--seed", "4", "--size", size]
                          + arguments, cwd=directory, capture_output=True, timeout=60)
    page.check(done.returncode == 0 and done.stderr == b"", "set %s: %d %r" % (size, done.returncode, done.stderr))
    return os.path.join(directory, "set-" + size)


def variant_lines(sheet, number):
    """The lines of variant `number` as the sheet writes them: its heading, the objective, each row, the signs."""
    section = re.search(r'<section class="variant[^"]*" id="variant-%d">(.*?)</section>\n</section>' % number, sheet, re.S)
    lines = []
    for part in re.findall(r"<(?:h2|p|li)[^>]*>(.*?)</(?:h2|p|li)>", section.group(1), re.S):
        text = " ".join(html.unescape(re.sub(r"<[^>]+>", "", part)).split())
        if text and not text.startswith("Фамилия"):
            lines.append(text)
    return lines


def case_sheet(program, directory, browser):
    for size, arguments, per_page in SHEETS:
        folder = make_set(program, directory, size, arguments)
        with open(os.path.join(folder, "sheet.html"), encoding="utf-8") as f:
            sheet = f.read()
        # No answer: no table, no script or data, no value of F or of an X, no word of the solution.
        page.check(not re.search(r"<table|<script|practice-data|Ответ|Fmax|Fmin|Итог", sheet),
                   "%s: the sheet holds a part of the solution" % size)
        text = html.unescape(re.sub(r"<[^>]+>", "\n", sheet))
        values = [line for line in text.splitlines() if re.match(r"\s*[FX][₀-₉]* = [−-]?[\d/]+\s*$", line)]
        page.check(values == [], "%s: values on the sheet: %s" % (size, values[:3]))
        pdf = os.path.join(directory, "sheet-%s.pdf" % size)
        page.run_browser(["--no-pdf-header-footer", "--print-to-pdf=" + pdf, "file://" + os.path.join(folder, "sheet.html")],
                         directory)
        printed = subprocess.run(["pdftotext", "-enc", "UTF-8", pdf, "-"], stdout=subprocess.PIPE, check=True,
                                 timeout=120).stdout.decode("utf-8")
        pages = [" ".join(p.split()) for p in printed.split("\f")[:-1]]
        counts = [len(re.findall(r"Вариант \d+", p)) for p in pages]
        print("%s: variants per printed page %s" % (size, counts))
        page.check(counts == [per_page] * (10 // per_page) + ([10 % per_page] if 10 % per_page else []),
                   "%s: variants per printed page %s" % (size, counts))
        for number in range(1, 11):
            lines = [" ".join(line.split()) for line in variant_lines(sheet, number)]
            holding = [n for n, p in enumerate(pages, 1) if all(line in p for line in lines)]
            page.check(len(lines) >= 4 and len(holding) == 1, "%s: variant %d is not whole on one page (%s)"
                       % (size, number, lines[:2]))


def driven_dom(browser, directory, name):
    """The DOM of the page `name` once its driver has written its log."""
    if browser == "chromium":
        return page.run_browser(["--virtual-time-budget=60000", "--dump-dom", "file://" + os.path.join(directory, name)],
                                directory)
    try:
        with firefox_bidi.Firefox(directory, width=page.A4_WIDTH, height=page.A4_HEIGHT) as firefox:
            firefox.navigate("file://" + os.path.join(directory, name))
            for _ in range(300):
                dom = firefox.evaluate("document.getElementById('variants-log') ? document.documentElement.outerHTML : ''")
                if dom:
                    page.check(firefox.script_errors == [], "script errors in Firefox: %s" % firefox.script_errors)
                    return dom
                time.sleep(0.1)
    except (firefox_bidi.BidiError, OSError, firefox_bidi.websocket.WebSocketException) as error:
        page.check(False, "in Firefox: %s" % error)
    return ""


def case_practice(program, directory, browser):
    folder = make_set(program, directory, "2x3", ["--artificial", "--integer"])
    with open(os.path.join(folder, "practice.html"), encoding="utf-8") as f:
        document = f.read()
    page.check(not re.search(r'<(?:script|link|img|iframe)[^>]* src=', document), "the practice set is not self-contained")
    driver = DRIVER.replace("PRACTICE_HELPERS", json.dumps(HELPERS.replace("WRONG_MOVES", "[]")))
    with open(os.path.join(directory, "driven.html"), "w", encoding="utf-8") as f:
        f.write(document.replace("</body>", driver + "</body>"))
    dom = driven_dom(browser, directory, "driven.html")
    found = re.search(r'<pre id="variants-log">(.*?)</pre>', dom, re.S)
    page.check(found is not None, "the driver wrote no log")
    if not found:
        return
    log = json.loads(html.unescape(found.group(1)))
    page.check(log["error"] == "", "the driver failed: %s" % log["error"])
    if log["error"]:
        return
    alone = lambda n: [i == n for i in range(10)]  # noqa: E731
    page.check(log["start"]["current"] == "Вариант 1 из 10" and log["start"]["shown"] == alone(0)
               and log["start"]["previous"] and not log["start"]["next"], "at the start %s" % log["start"])
    for number, worked in enumerate(log["variants"], 1):
        case, end, data = "variant %d" % number, worked["log"]["end"], worked["data"]
        page.check(worked["start"] == {"where": "rule@1", "on": True, "hidden": False},
                   "%s: its practice does not start on: %s" % (case, worked["start"]))
        page.check(end["where"].startswith("done@") and "Ответ верный" in end["text"],
                   "%s ends at %s: %r" % (case, end["where"], end["text"][:200]))
        entries = worked["log"]["entries"] + len(worked["log"]["prefilled"])
        page.check(entries == practice.inputs_expected(data), "%s: %d entries of %d" % (case, entries,
                                                                                   practice.inputs_expected(data)))
        practice.check_prefilled(worked["log"], data, case)
        practice.check_score(worked["log"], data, case)
    first, second = (worked["log"]["end"]["score"] for worked in log["variants"])
    page.check(first != second, "both variants score %r" % first)
    page.check(log["afterFirst"]["score"] == first, "after variant 1 the line says %r" % log["afterFirst"]["score"])
    page.check(log["atSecond"]["current"] == "Вариант 2 из 10" and log["atSecond"]["shown"] == alone(1)
               and not log["atSecond"]["previous"] and "Шагов сделано: 0." in log["atSecond"]["score"],
               "at variant 2 %s" % log["atSecond"])
    page.check(log["afterSecond"]["score"] == second, "after variant 2 the line says %r" % log["afterSecond"]["score"])
    page.check(log["back"]["current"] == "Вариант 1 из 10" and log["back"]["shown"] == alone(0)
               and log["back"]["score"] == first and log["firstAgain"] == "done",
               "back at variant 1 %s, its practice %s" % (log["back"], log["firstAgain"]))


def main():
    program, case = os.path.abspath(sys.argv[1]), sys.argv[2]
    browser = sys.argv[3] if len(sys.argv) > 3 else "chromium"
    with tempfile.TemporaryDirectory() as directory:
        globals()["case_" + case](program, directory, browser)
    if page.failures:
        sys.exit(1)
    print("passed: " + case)


if __name__ == "__main__":
    main()
