#!/usr/bin/env python3
"""The page's practice mode in real browsers, Debian's chromium-headless-shell and firefox-esr (headless, over
WebDriver BiDi): a driver script, added to a copy of the page, switches "Решать самому" on and works the
whole solution with the right moves (key column, key row, every entry of every next table, typed as
fractions, decimals and with the true minus, checked by Enter and by leaving the field; verdicts, cuts, the
answer), making the case's wrong moves on the way; each wrong move must leave the step where it was and say
its reason. The page's data block is checked against the listing of the same run, and the page without
script must show the whole solution. In Firefox the page itself is then worked once more by real key presses
alone, and any error on its console fails the test.

Usage: practice_browser_test.py <path of the simplex program> <case> [chromium | firefox]
"""

import html as html_text
import json
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import firefox_bidi  # noqa: E402
import page_browser_test as page  # noqa: E402

PROBLEMS = dict(page.PROBLEMS)
# Two negative index values, where the program's rule and Dantzig's choose differently.
PROBLEMS["dantzig_rule"] = "max: 2 3; 1 1 <= 4; 1 3 <= 6"
OPTIONS = {"dantzig_rule": ["--rule", "dantzig"]}
# Wrong moves: (phase, table, move, argument, a text the message must hold). A move "entry" types the
# argument (input number, text) into the table's inputs; "show" types a wrong value and asks for the right one.
WRONG = {
    "readme_example": [
        ("column", 1, "verdict", "optimal", "Таблица не оптимальна"),
        ("column", 1, "column", 2, "Для максимума берётся столбец с отрицательной оценкой Δ; у X₂ Δ = 1"),
        ("row", 1, "row", 1, "θ строки 2 меньше: θ = 3 против 4"),
        ("fill", 1, "entry", [1, "2"], "p — ключевой элемент): a − b·c / p = 4 − 1·6 / 2"),
        ("fill", 1, "entry", [3, "abc"], "не число"),
        ("fill", 1, "entry", [8, "2"], "Ключевая строка делится на ключевой элемент: 2 / 2"),
        ("fill", 1, "show", [5, "0"], ""),
        ("column", 2, "verdict", "unbounded", "Таблица оптимальна: ни одна оценка Δ не улучшает F"),
        ("column", 2, "column", 2, "ключевой столбец не выбирается"),
        ("answer", 2, "entry", [0, "8"], "F — число под H"),
    ],
    "maximum_ge_rows": [
        ("column", 1, "column", 2, "По правилу программы для минимума берётся наибольшая положительная оценка Δ "
                                   "(часть при M сравнивается первой)"),
        ("column", 1, "column", 6, "Искусственный столбец y₁ в базис не вводится"),
        ("row", 1, "row", 1, "θ строки 3 меньше"),
        ("fill", 1, "entry", [26, "3"], "Δ − Δₖ·a / p = 3 − 2·1 / 3 (без части при M)"),
        ("fill", 1, "entry", [26, "2.333"], "Число близко, но не точно"),
        ("fill", 1, "entry", [33, "1"], "Δ − Δₖ·a / p = 2 − 4·1 / 3 (часть при M)"),
        ("fill", 1, "entry", [16, "x5"], "В ключевой строке базисной становится переменная ключевого столбца"),
        ("row", 3, "row", 1, "В строке 1 элемент ключевого столбца"),
        ("column", 6, "verdict", "inconsistent", "Ни одна искусственная переменная не осталась положительной"),
    ],
    "integer_cuts": [
        ("column", 2, "verdict", "optimal", "Оптимум не целочисленный: в строке 1 H = 51/8 не целое"),
        ("cutRow", 2, "row", 2, "Источник отсечения — строка с наибольшей дробной частью"),
        ("cutParts", 2, "entry", [2, "3/4"], "Дробная часть {a} = a − ⌊a⌋"),
        ("column", 3, "column", 4, "для максимума берётся отрицательная оценка Δ, ближайшая к 0 (часть при M"),
        ("cutRow", 4, "row", 1, "H строки 1 целое"),
        ("row", 5, "row", 3, "θ равны (1)"),
        ("column", 6, "verdict", "cut", "Решение уже целочисленное"),
    ],
    "unbounded": [
        ("column", 2, "verdict", "unbounded", "Таблица не оптимальна"),
        ("row", 2, "row", 2, "В ключевом столбце нет ни одного положительного элемента"),
        ("row", 2, "verdict", "optimal", "В ключевом столбце нет ни одного положительного элемента"),
    ],
    "dantzig_rule": [
        ("column", 1, "column", 1, "По правилу Данцига для максимума берётся самая отрицательная оценка Δ, из равных — "
                                   "первая. У X₁ Δ = −2"),
        ("column", 1, "column", 3, "Для максимума берётся столбец с отрицательной оценкой Δ; у x₃ Δ = 0"),
    ],
    "inconsistent": [
        ("column", 2, "verdict", "optimal", "Искусственная переменная осталась положительной (строка 2, y₁ = 1)"),
        ("column", 2, "column", 1, "Искусственная переменная осталась положительной"),
    ],
}

DRIVER = r"""
<script>
(function () {
  const log = { moves: [], dropped: [], unlabelled: 0, widest: 0, overflow: 0, wrongFirst: 0, shows: 0, entries: 0, error: "" };
  const panel = () => document.querySelector(".practice-panel");
  const message = () => panel().querySelector(".practice-message").textContent;
  const where = () => panel().getAttribute("data-phase") + "@" + panel().getAttribute("data-table");
  const visible = (e) => { for (; e; e = e.parentElement) if (e.hidden) return false; return true; };
  const sections = () => Array.from(document.querySelectorAll('[id^="table-"], section.answer, section.ending, nav.contents'))
    .map((e) => (e.id || e.className) + (visible(e) ? "+" : "-"));
  const data = JSON.parse(document.getElementById("practice-data").textContent);
  const wrong = WRONG_MOVES;
  function button(selector) {
    const b = panel().querySelector(selector);
    if (!b) throw new Error("no " + selector + " at " + where());
    b.click();
  }
  // The right values in the order of the inputs: the true minus, decimals where exact, Enter or leaving.
  function typedForm(value, n) {
    let text = String(value);
    const [p, q] = text.split("/");
    if (q && n % 3 === 1 && /^(2|4|5|8|10|20|25|40|50)$/.test(q)) text = String(Number(p) / Number(q));
    if (n % 2 === 0) text = text.replace("-", "−");
    return text;
  }
  function enter(input, text, byEnter) {
    input.value = text;
    if (byEnter) input.dispatchEvent(new KeyboardEvent("keydown", { key: "Enter", bubbles: true }));
    else input.dispatchEvent(new Event("change", { bubbles: true }));
  }
  function fill(values) {
    const inputs = Array.from(panel().querySelectorAll("input"));
    // Keyboard and screen readers: every input labelled, none taken out of the Tab order.
    log.unlabelled += inputs.filter((i) => !i.getAttribute("aria-label") || i.hasAttribute("tabindex")).length;
    if (inputs.length !== values.length) throw new Error(inputs.length + " inputs for " + values.length + " values at " + where());
    log.entries += values.length;
    if (log.focusMoves === undefined && inputs.length > 1 && !inputs[0].readOnly) {
      // At the keyboard: a right entry by Enter moves the focus on to the next input.
      inputs[0].focus();
      enter(inputs[0], typedForm(values[0], 0), true);
      log.focusMoves = document.activeElement === inputs[1];
    }
    inputs.forEach((input, n) => { if (!input.readOnly) enter(input, typedForm(values[n], n), n % 2 === 0); });
  }
  function rightMove() {
    const phase = panel().getAttribute("data-phase");
    const t = Number(panel().getAttribute("data-table")) - 1;
    const x = data.tables[t];
    if (phase === "column") {
      if (x.keyColumn && x.ending !== "inconsistent") button('button[data-column="' + x.keyColumn + '"]');
      else button('button[data-verdict="' + x.ending + '"]');
    } else if (phase === "row") {
      if (x.ending === "unbounded") button('button[data-verdict="unbounded"]');
      else button('button[data-row="' + x.keyRow + '"]');
    } else if (phase === "fill") {
      const y = data.tables[t + 1];
      // The widest tables so far: the page must not scroll sideways, the tables' boxes do.
      const dropped = panel().querySelector(".practice-dropped");
      if (dropped) log.dropped.push(dropped.textContent);
      if (y.columns.length > log.widest) {
        log.widest = y.columns.length;
        const root = document.documentElement;
        log.overflow = Math.max(log.overflow, root.scrollWidth - root.clientWidth);
      }
      const values = [];
      y.basis.forEach((b, i) => values.push(b, y.h[i], ...y.entry[i]));
      values.push(y.value, ...y.delta);
      if (y.mRow) values.push(y.valueM, ...y.deltaM);
      fill(values);
    } else if (phase === "cutRow") {
      button('button[data-row="' + x.cut.row + '"]');
    } else if (phase === "cutParts") {
      fill([x.cut.h, ...x.cut.parts]);
    } else if (phase === "answer") {
      fill([data.answer.f, ...data.answer.x]);
    }
  }
  function wrongMove(move) {
    const [, , kind, argument] = move;
    const before = where();
    let invalid = null;
    if (kind === "column") button('button[data-column="' + argument + '"]');
    else if (kind === "row") button('button[data-row="' + argument + '"]');
    else if (kind === "verdict") button('button[data-verdict="' + argument + '"]');
    else {
      const input = panel().querySelectorAll("input")[argument[0]];
      if (!input) throw new Error("no input " + argument[0] + " at " + before);
      enter(input, argument[1], false);
      invalid = input.getAttribute("aria-invalid");
      if (kind === "show") {
        log.shows += 1;
        button("button.show");
      } else if (/\d/.test(argument[1])) {
        log.wrongFirst += input.getAttribute("data-counted") ? 0 : 1;
        input.setAttribute("data-counted", "1");
      }
      if (kind === "show") log.wrongFirst += 1;
    }
    log.moves.push({ move: move, before: before, after: where(), message: message(),
                     hint: !!panel().querySelector("button.show"), invalid: invalid });
  }
  try {
    log.before = { hidden: document.querySelectorAll("main [hidden]:not(.practice-panel)").length, switch: !!document.getElementById("practice") };
    document.getElementById("practice").click();
    log.start = { sections: sections(), canonical: visible(document.querySelector("section.canonical")),
                  problem: visible(document.querySelector("section.problem")), where: where() };
    const done = new Set();
    for (let step = 0; step < 500 && panel().getAttribute("data-phase") !== "done"; ++step) {
      const at = where();
      wrong.forEach((move, n) => {
        if (!done.has(n) && move[0] + "@" + move[1] === at) { done.add(n); wrongMove(move); }
      });
      rightMove();
      if (!log.afterFirst && where() === "column@2") log.afterFirst = sections();
    }
    log.unmade = wrong.filter((_, n) => !done.has(n));
    log.end = { where: where(), text: panel().textContent, sections: sections(),
                score: panel().querySelector(".practice-score").textContent };
    panel().querySelector("button.again").click();
    log.again = { where: where(), sections: sections(), score: panel().querySelector(".practice-score").textContent };
  } catch (e) {
    // Chromium's stack begins with the message, Firefox's leaves it out.
    const stack = String(e && e.stack || "");
    log.error = stack.startsWith(String(e)) ? stack : String(e) + "\n" + stack;
  }
  const pre = document.createElement("pre");
  pre.id = "practice-log";
  pre.textContent = JSON.stringify(log);
  document.querySelector("main").append(pre);
})();
</script>
"""


def inputs_expected(data):
    """The entries a whole solution types: every next table after a pivot, the cuts' parts, the answer."""
    count = 0
    for t, x in enumerate(data["tables"]):
        if x["ending"] == "pivot" and t + 1 < len(data["tables"]):
            y = data["tables"][t + 1]
            count += len(y["basis"]) * (2 + len(y["columns"])) + (1 + len(y["columns"])) * (2 if y["mRow"] else 1)
        if "cut" in x:
            count += 1 + len(x["cut"]["parts"])
    if "answer" in data:
        count += 1 + len(data["answer"]["x"])
    return count


def check_data(data, listing, case):
    """The data block's tables are the listing's, number by number."""
    tables = page.listing_tables(listing)
    page.check(len(tables) == len(data["tables"]), "%s: %d tables in the data, %d in the listing"
               % (case, len(data["tables"]), len(tables)))
    for number, (x, table) in enumerate(zip(data["tables"], tables), 1):
        rows = [[x["h"][i]] + x["entry"][i] for i in range(len(x["basis"]))]
        for row, values in zip(rows, table["rows"]):
            page.check(all(page.near(page.Fraction(a), b) for a, b in zip(row, values)) and len(row) == len(values),
                       "%s table %d: data row %s, listing %s" % (case, number, row, values))
        index = [x["value"]] + x["delta"]
        page.check(all(page.near(page.Fraction(a), b) for a, b in zip(index, table["index"])),
                   "%s table %d: data index row %s, listing %s" % (case, number, index, table["index"]))
    if "answer" in data:
        value = re.search(r"F(?:max|min)=\s*(\S+)", listing).group(1)
        page.check(page.near(page.Fraction(data["answer"]["f"]), float(value)), "%s: answer %s" % (case, value))


def check_practice(log, data, case):
    page.check(log["error"] == "", "%s: the driver failed: %s" % (case, log["error"]))
    page.check(log["before"] == {"hidden": 0, "switch": True}, "%s: before the switch %s" % (case, log["before"]))
    start = log.get("start", {})
    page.check(start.get("problem") and start.get("canonical"), "%s: problem or canonical form hidden" % case)
    page.check(start.get("sections") and all(s.endswith("-") for s in start["sections"]),
               "%s: in practice the tables show at once: %s" % (case, start.get("sections")))
    page.check(start.get("where") == "column@1", "%s: practice starts at %s" % (case, start.get("where")))
    first = log.get("afterFirst")
    if first and len(data["tables"]) > 1:
        page.check("table-1+" in first and all(s.endswith("-") for s in first if s != "table-1+"),
                   "%s: after the first step %s" % (case, first))
    for move in log["moves"]:
        expected = move["move"][4]
        page.check(move["before"] == move["after"], "%s: wrong move %s advanced to %s" % (case, move["move"], move["after"]))
        page.check(expected in move["message"], "%s: wrong move %s says %r" % (case, move["move"], move["message"]))
        if move["move"][2] == "entry" and re.search(r"\d", move["move"][3][1]):
            page.check(move["hint"] and move["invalid"] == "true", "%s: %s without its hint" % (case, move["move"]))
    dropped = [t for t in range(len(data["tables"]) - 1) if data["tables"][t]["ending"] == "pivot"
               and set(data["tables"][t]["columns"]) - set(data["tables"][t + 1]["columns"])]
    page.check(len(log["dropped"]) == len(dropped) and all("искусственная переменная вышла" in d for d in log["dropped"]),
               "%s: dropped columns said %s for tables %s" % (case, log["dropped"], dropped))
    page.check(log["overflow"] <= 0, "%s: in practice the page scrolls across by %d px" % (case, log["overflow"]))
    page.check(log.get("focusMoves") is True, "%s: Enter on a right entry leaves the focus where it was" % case)
    page.check(log["unlabelled"] == 0, "%s: %d inputs without a label or out of the Tab order" % (case, log["unlabelled"]))
    page.check(log.get("unmade") == [], "%s: wrong moves never reached: %s" % (case, log.get("unmade")))
    end = log.get("end", {})
    page.check(end.get("where", "").startswith("done@"), "%s: the solution ends at %s" % (case, end.get("where")))
    final = "Ответ верный" if "answer" in data else "Верно:"
    page.check(final in end.get("text", ""), "%s: the end says %r" % (case, end.get("text", "")[:200]))
    page.check(end.get("sections") and all(s.endswith("+") for s in end["sections"]),
               "%s: at the end %s" % (case, end.get("sections")))
    entries = inputs_expected(data)
    page.check(log["entries"] == entries, "%s: %d entries typed, %d in the solution" % (case, log["entries"], entries))
    score = re.search(r"Записей верно с первого раза: (\d+) из (\d+)\. Подсказок взято: (\d+)", end.get("score", ""))
    page.check(score is not None, "%s: score %r" % (case, end.get("score")))
    if score:
        page.check((int(score.group(1)), int(score.group(2)), int(score.group(3))) ==
                   (entries - log["wrongFirst"], entries, log["shows"]),
                   "%s: score %s, expected %d of %d, %d hints" % (case, score.group(0), entries - log["wrongFirst"],
                                                                 entries, log["shows"]))
    again = log.get("again", {})
    page.check(again.get("where") == "column@1" and all(s.endswith("-") for s in again.get("sections", ["+"]))
               and "Шагов сделано: 0." in again.get("score", ""), "%s: start again gives %s" % (case, again))


def page_dom(browser, directory, name, script=True, then=None):
    """The DOM the browser built from the page `name` in `directory`, once it has loaded and its scripts have
    run. Without script, Chromium is given a copy of the page whose policy forbids every script, Firefox a
    profile whose settings turn script off. Firefox then does `then(firefox)`, in the same browser."""
    path = os.path.join(directory, name)
    if browser == "firefox":
        prefs = {} if script else {"javascript.enabled": False}
        try:
            with firefox_bidi.Firefox(directory, prefs=prefs, width=page.A4_WIDTH, height=page.A4_HEIGHT) as firefox:
                firefox.navigate("file://" + path)
                dom = firefox.evaluate("document.documentElement.outerHTML")
                if then:
                    then(firefox)
                # An error in an event handler of the page does not reach the driver: the console has it.
                page.check(firefox.script_errors == [],
                           "%s in Firefox: script errors %s" % (name, firefox.script_errors))
                return dom
        except (firefox_bidi.BidiError, OSError, firefox_bidi.websocket.WebSocketException) as error:
            page.check(False, "%s in Firefox: %s" % (name, error))
            return ""
    if not script:
        html = open(path, encoding="utf-8").read()
        path = os.path.join(directory, "no_script_" + name)
        with open(path, "w", encoding="utf-8") as f:
            f.write(html.replace("<head>", "<head><meta http-equiv=\"Content-Security-Policy\" "
                                           "content=\"script-src 'none'\">"))
    return page.run_browser(["--dump-dom", "file://" + path], directory)


def driver_log(browser, directory, html, case, then=None):
    """The driver's log from a copy of the page that runs it with the case's wrong moves, or None."""
    driver = DRIVER.replace("WRONG_MOVES", json.dumps(WRONG.get(case, []), ensure_ascii=False))
    with open(os.path.join(directory, "practice.html"), "w", encoding="utf-8") as f:
        f.write(html.replace("</body>", driver + "</body>"))
    dom = page_dom(browser, directory, "practice.html", then=then)
    found = re.search(r'<pre id="practice-log">(.*?)</pre>', dom, re.S)
    return json.loads(html_text.unescape(found.group(1))) if found else None


def next_table_values(y):
    """The entries of a next table in the order of its inputs: each row's basis name, H and entries, then
    the index row and the M row."""
    values = []
    for i, name in enumerate(y["basis"]):
        values += [name, y["h"][i]] + y["entry"][i]
    values += [y["value"]] + y["delta"]
    if y["mRow"]:
        values += [y["valueM"]] + y["deltaM"]
    return values


def check_keyboard(firefox, directory, data, case):
    """The whole solution by the keyboard alone, in real key presses on the page itself: Tab to the switch
    and Space; Tab to each choice and Enter; each entry typed and Enter, which checks it and moves the focus
    on to the next."""
    firefox.navigate("file://" + os.path.join(directory, "FileOut.html"))
    panel = 'document.querySelector(".practice-panel")'

    def where():
        return firefox.evaluate('(p => p.getAttribute("data-phase") + "@" + p.getAttribute("data-table"))(%s)' % panel)

    def press(selector):
        """Tab until the focus is on the element (it may be there already), then Enter (Space for the
        switch); False if Tab never gets there. After a choice the focus stays in the panel, on the next
        step, for a keyboard and a screen reader."""
        for _ in range(60):
            if firefox.evaluate("document.activeElement.matches(%s)" % json.dumps(selector)):
                firefox.keys(" " if selector == "#practice" else firefox_bidi.ENTER)
                kept = firefox.evaluate(panel + ".contains(document.activeElement)")
                page.check(selector == "#practice" or kept,
                           "%s by keyboard: after %s the focus leaves the panel" % (case, selector))
                return True
            firefox.keys(firefox_bidi.TAB)
        page.check(False, "%s by keyboard: Tab does not reach %s at %s" % (case, selector, where()))
        return False

    if not press("#practice"):
        return
    for _ in range(100):
        at = where()
        phase, t = at.split("@")[0], int(at.split("@")[1]) - 1
        x = data["tables"][t]
        if phase == "done":
            break
        if phase == "column":
            pivot = x["keyColumn"] and x["ending"] != "inconsistent"
            chosen = press('button[data-column="%d"]' % x["keyColumn"] if pivot
                           else 'button[data-verdict="%s"]' % x["ending"])
        elif phase == "row":
            chosen = press('button[data-verdict="unbounded"]' if x["ending"] == "unbounded"
                           else 'button[data-row="%d"]' % x["keyRow"])
        elif phase == "cutRow":
            chosen = press('button[data-row="%d"]' % x["cut"]["row"])
        else:
            values = {"fill": lambda: next_table_values(data["tables"][t + 1]),
                      "cutParts": lambda: [x["cut"]["h"]] + x["cut"]["parts"],
                      "answer": lambda: [data["answer"]["f"]] + data["answer"]["x"]}[phase]()
            firefox.keys("".join(value + firefox_bidi.ENTER for value in values))
            chosen = True
        page.check(not chosen or where() != at, "%s by keyboard: the step at %s does not advance" % (case, at))
        if not chosen or where() == at:
            return
    entries = inputs_expected(data)
    score = firefox.evaluate(panel + '.querySelector(".practice-score").textContent')
    all_right = "Записей верно с первого раза: %d из %d." % (entries, entries)
    page.check(where().startswith("done@") and all_right in score,
               "%s by keyboard: ends at %s with %r" % (case, where(), score))


def check_without_script(browser, directory, case):
    """With script disabled the page is the worked solution: nothing hidden, no switch."""
    dom = re.sub(r"<script.*?</script>", "", page_dom(browser, directory, "FileOut.html", script=False), flags=re.S)
    page.check('id="table-1"' in dom, "%s: without script no table" % case)
    page.check(" hidden" not in dom and 'id="practice"' not in dom and "practice-panel" not in dom,
               "%s: without script the page hides something or shows the switch" % case)


def main():
    program, case = sys.argv[1], sys.argv[2]
    browser = sys.argv[3] if len(sys.argv) > 3 else "chromium"
    if browser not in ("chromium", "firefox"):
        sys.exit("FAILED: no browser %r" % browser)
    # Killed at its time limit, the test still closes the browser it started and removes its files.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit("FAILED: %s: terminated" % case))
    directory = tempfile.mkdtemp(prefix="simplex-practice-")
    try:
        done = subprocess.run([program, "--utf8"] + OPTIONS.get(case, []), input=page.keys(PROBLEMS[case]).encode(), cwd=directory,
                              stdout=subprocess.DEVNULL, timeout=60)
        page.check(done.returncode == 0, "%s: exit status %d" % (case, done.returncode))
        listing = open(os.path.join(directory, "FileOut.lst"), encoding="utf-8").read()
        html = open(os.path.join(directory, "FileOut.html"), encoding="utf-8").read()
        block = re.search(r'<script type="application/json" id="practice-data">(.*?)</script>', html)
        page.check(block is not None, "%s: no data block" % case)
        if block:
            data = json.loads(block.group(1))
            check_data(data, listing, case)
            # In Firefox the solution is also worked by real key presses.
            def keyboard(firefox):
                check_keyboard(firefox, directory, data, case)
            log = driver_log(browser, directory, html, case, then=keyboard if browser == "firefox" else None)
            page.check(log is not None, "%s: the driver wrote no log" % case)
            if log is not None:
                check_practice(log, data, case)
        # A page without script is plain HTML, the same for every problem: Firefox, slower to start, is shown
        # one of them.
        if browser == "chromium" or case == "readme_example":
            check_without_script(browser, directory, case)
    finally:
        shutil.rmtree(directory, ignore_errors=True)
    print("FAILED" if page.failures else "passed: practice %s in %s" % (case, browser))
    sys.exit(1 if page.failures else 0)


if __name__ == "__main__":
    main()
