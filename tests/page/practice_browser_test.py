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
# The same problem under the program's rule, which the student leaves for the textbook's, Dantzig's, at the start.
PROBLEMS["textbook_rule"] = PROBLEMS["dantzig_rule"]
OPTIONS = {"dantzig_rule": ["--rule", "dantzig"]}
FOLLOW = {"textbook_rule": "other"}
# Wrong moves: (phase, table, move, argument, a text the message must hold). A move "entry" types the
# argument (entry number, text) into the table's inputs; "show" types a wrong value and asks for the right one;
# "oneclick" types a wrong value and Enter, then clicks "Показать верное значение" as a mouse does (the field
# is left first), which must take one click and leave the focus on the next entry. Texts a student types as
# they mean them: "accept" must take the text as the right entry, "refuse" must say the message without
# counting the text as a mistake.
WRONG = {
    "readme_example": [
        ("column", 1, "verdict", "optimal", "Таблица не оптимальна"),
        ("column", 1, "column", 2, "Для максимума берётся столбец с отрицательной оценкой Δ; у X₂ Δ = 1"),
        ("row", 1, "row", 1, "θ строки 2 меньше: θ = 3 против 4"),
        ("fill", 1, "entry", [1, "2"], "p — ключевой элемент): a − b·c / p = 4 − 1·6 / 2"),
        ("fill", 1, "entry", [3, "abc"], "не число"),
        ("fill", 1, "entry", [8, "2"], "Ключевая строка делится на ключевой элемент: 2 / 2"),
        ("fill", 1, "show", [5, "0"], ""),
        ("fill", 1, "accept", [6, "Х₁"], ""),
        ("fill", 1, "refuse", [0, "ч3"], "латинской буквой"),
        ("fill", 1, "accept", [0, "х 03"], ""),
        ("fill", 1, "accept", [14, "2 1/2"], ""),
        ("fill", 1, "accept", [16, "1 1/2"], ""),
        ("fill", 1, "oneclick", [11, "2"], ""),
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
        ("fill", 1, "accept", [16, "Х_1"], ""),
        ("fill", 1, "refuse", [29, "2/3M"], "часть при M — в строке M"),
        ("fill", 1, "accept", [33, "2/3M"], ""),
        ("fill", 1, "accept", [36, "1/3 M"], ""),
        ("fill", 1, "refuse", [9, "7M"], "в строках ограничений M не встречается"),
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

# The cases measured on a phone: the README example and the M method with its wider tables.
PHONE_CASES = ("readme_example", "maximum_ge_rows")

DRIVER = r"""
<script>
(function () {
  const log = { moves: [], dropped: [], unlabelled: 0, widest: 0, overflow: 0, wrongFirst: 0, shows: 0, entries: 0,
                typed: [], prefilled: [], rules: [], error: "" };
  const panel = () => document.querySelector(".practice-panel");
  const message = () => panel().querySelector(".practice-message").textContent;
  const where = () => panel().getAttribute("data-phase") + "@" + panel().getAttribute("data-table");
  const visible = (e) => { for (; e; e = e.parentElement) if (e.hidden) return false; return true; };
  const sections = () => Array.from(document.querySelectorAll('[id^="table-"], section.answer, section.ending, nav.contents'))
    .map((e) => (e.id || e.className) + (visible(e) ? "+" : "-"));
  // The run the case follows: the page's own, or the method run again under the other rule.
  const follow = /* FOLLOW */ "run";
  const data = JSON.parse(document.getElementById(follow === "other" ? "practice-data-other" : "practice-data").textContent);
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
  // The entries of the step, each an input or a number filled in (with "только изменяющиеся"), by their
  // place in the whole table; each input gets its value in one of the typed forms.
  function fill(values) {
    const inputs = Array.from(panel().querySelectorAll("input[data-entry]"));
    const given = Array.from(panel().querySelectorAll("[data-entry]:not(input)")).filter((e) => !e.querySelector("input"));
    // Keyboard and screen readers: every input labelled, none taken out of the Tab order.
    log.unlabelled += inputs.filter((i) => !i.getAttribute("aria-label") || i.hasAttribute("tabindex")).length;
    if (inputs.length + given.length !== values.length) {
      throw new Error(inputs.length + " inputs and " + given.length + " given for " + values.length + " values at " + where());
    }
    given.forEach((e) => log.prefilled.push([where(), Number(e.getAttribute("data-entry")), e.textContent]));
    log.entries += inputs.length;
    inputs.forEach((input) => log.typed.push([where(), Number(input.getAttribute("data-entry"))]));
    const value = (input) => values[Number(input.getAttribute("data-entry"))];
    if (log.focusMoves === undefined && inputs.length > 1 && !inputs[0].readOnly) {
      // At the keyboard: a right entry by Enter moves the focus on to the next input.
      inputs[0].focus();
      enter(inputs[0], typedForm(value(inputs[0]), 0), true);
      log.focusMoves = document.activeElement === inputs[1];
    }
    inputs.forEach((input, n) => { if (!input.readOnly) enter(input, typedForm(value(input), n), n % 2 === 0); });
  }
  function rightMove() {
    const phase = panel().getAttribute("data-phase");
    const t = Number(panel().getAttribute("data-table")) - 1;
    const x = data.tables[t];
    const rule = panel().querySelector(".practice-rule");
    log.rules.push([where(), rule ? rule.textContent : ""]);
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
      const input = panel().querySelector('input[data-entry="' + argument[0] + '"]');
      if (!input) throw new Error("no input " + argument[0] + " at " + before);
      if (kind === "oneclick") {
        input.focus();
        enter(input, argument[1], true);
        const show = panel().querySelector("button.show");
        input.dispatchEvent(new Event("change", { bubbles: true }));
        const kept = !!show && show.isConnected;
        if (show) show.click();
        const focused = document.activeElement;
        log.moves.push({ move: move, before: before, after: where(), message: message(), hint: kept, invalid: "true",
                         oneClick: kept && input.readOnly,
                         focusNext: focused && focused.matches("input[data-entry]") && focused !== input && !focused.readOnly });
        log.shows += 1;
        log.wrongFirst += 1;
        return;
      }
      enter(input, argument[1], false);
      invalid = input.getAttribute("aria-invalid");
      if (kind === "accept" || kind === "refuse") {
        log.moves.push({ move: move, before: before, after: where(), message: message(), invalid: invalid,
                         accepted: input.readOnly && input.classList.contains("right") });
        return;
      }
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
    // The rule is chosen first, each said with its tie rule.
    log.ruleChoice = where() === "rule@1" ? Array.from(panel().querySelectorAll("button.rule")).map((b) => b.textContent + ": " +
      b.nextElementSibling.textContent) : null;
    if (log.ruleChoice) button('button.rule[data-rule="' + follow + '"]');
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
                score: panel().querySelector(".practice-score").textContent,
                summary: panel().querySelector(".practice-summary").textContent,
                tables: panel().querySelectorAll(".practice-box table").length };
    // "Начать заново" asks first; "Нет" keeps the work.
    button("button.again");
    const asked = !!panel().querySelector("button.confirm-again") && where() === log.end.where;
    button("button.keep");
    log.asked = asked && where() === log.end.where && !panel().querySelector("button.confirm-again");
    button("button.again");
    button("button.confirm-again");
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


SUBSCRIPTS = str.maketrans("0123456789", "₀₁₂₃₄₅₆₇₈₉")


def next_table_layout(x, y):
    """Each entry of the table y that follows x by a pivot, in the order of the inputs: its value, the
    number in its place in x, whether it stands in a unit column of y (a variable basic in y), and its kind
    of mistake."""
    column = {c: j for j, c in enumerate(x["columns"])}
    layout = []
    for row, name in enumerate(y["basis"]):
        layout.append((name, x["basis"][row], False, "basis"))
        layout.append((y["h"][row], x["h"][row], False, "rectangle"))
        layout += [(y["entry"][row][j], x["entry"][row][column[c]], c in y["basis"], "rectangle")
                   for j, c in enumerate(y["columns"])]
    for m, kind in ((False, "index"), (True, "mRow"))[:2 if y["mRow"] else 1]:
        delta = "deltaM" if m else "delta"
        layout.append((y["valueM" if m else "value"], x["valueM" if m else "value"], False, kind))
        layout += [(y[delta][j], x[delta][column[c]], c in y["basis"], kind) for j, c in enumerate(y["columns"])]
    return layout


def same_entry(a, b):
    if isinstance(a, str) and re.match(r"^[A-Za-z]", a):
        return a == b
    return page.Fraction(a) == page.Fraction(b)


def shown_number(text):
    """A number as the panel writes it, "−7/2", as a fraction."""
    return page.Fraction(text.replace("−", "-"))


def check_prefilled(log, data, case):
    """The entries filled in by "только изменяющиеся" are the next table's own numbers, each one the pivot
    leaves as it was or one of a unit column; every unit column is filled in; the first table is the
    student's whole."""
    fills = {}
    for where, entry, text in log["prefilled"]:
        fills.setdefault(where, []).append((entry, text))
    page.check("fill@1" not in fills, "%s: the first next table comes filled in: %s" % (case, fills.get("fill@1")))
    later = [t for t in range(1, len(data["tables"]) - 1) if data["tables"][t]["ending"] == "pivot"]
    for t in later:
        layout = next_table_layout(data["tables"][t], data["tables"][t + 1])
        given = dict(fills.get("fill@%d" % (t + 1), []))
        for entry, text in given.items():
            value, before, unit, kind = layout[entry]
            right = (text == value.translate(SUBSCRIPTS)) if kind == "basis" else shown_number(text) == page.Fraction(value)
            page.check(right and (unit or same_entry(value, before)),
                       "%s table %d: entry %d filled in as %r, the table has %s (before %s)"
                       % (case, t + 2, entry, text, value, before))
        units = [n for n, (_, _, unit, _) in enumerate(layout) if unit]
        page.check(all(n in given for n in units), "%s table %d: unit column entries %s not filled in"
                   % (case, t + 2, [n for n in units if n not in given]))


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


def check_other_rule(other, program, directory):
    """The page's second data block is the method run under Dantzig's rule: the very tables of the run the
    program makes with --rule dantzig."""
    page.check(other is not None, "textbook_rule: no data block of the other rule")
    if other is None:
        return
    dantzig = os.path.join(directory, "dantzig")
    os.mkdir(dantzig)
    subprocess.run([program, "--utf8", "--rule", "dantzig"], input=page.keys(PROBLEMS["textbook_rule"]).encode(),
                   cwd=dantzig, stdout=subprocess.DEVNULL, timeout=60)
    html = open(os.path.join(dantzig, "FileOut.html"), encoding="utf-8").read()
    own = json.loads(re.search(r'<script type="application/json" id="practice-data">(.*?)</script>', html).group(1))
    page.check(other == own, "textbook_rule: the other rule's block is not the run under --rule dantzig")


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
        # Under the other rule the page's own tables are another run's: none is opened on the way.
        opened = set() if FOLLOW.get(case) == "other" else {"table-1+"}
        page.check(opened <= set(first) and all(s.endswith("-") for s in first if s not in opened),
                   "%s: after the first step %s" % (case, first))
    for move in log["moves"]:
        expected = move["move"][4]
        kind = move["move"][2]
        page.check(move["before"] == move["after"], "%s: wrong move %s advanced to %s" % (case, move["move"], move["after"]))
        page.check(expected in move["message"], "%s: wrong move %s says %r" % (case, move["move"], move["message"]))
        if kind == "accept":
            page.check(move["accepted"], "%s: %r not taken as it is meant: %r" % (case, move["move"][3], move["message"]))
        if kind == "refuse":
            page.check(not move["accepted"] and move["invalid"] != "true",
                       "%s: %r counted as a wrong entry" % (case, move["move"][3]))
        if kind == "oneclick":
            page.check(move["oneClick"], "%s: one click on \"Показать верное значение\" after Enter shows nothing" % case)
            page.check(move["focusNext"], "%s: after a hint the focus is not on the next entry" % case)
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
    if FOLLOW.get(case) == "other":
        page.check("Решение: правило Данцига" in end.get("text", "") and
                   end.get("tables") == len(data["tables"]),
                   "%s: the end shows %s of the chosen rule's %d tables" % (case, end.get("tables"), len(data["tables"])))
    final = "Ответ верный" if "answer" in data else "Верно:"
    page.check(final in end.get("text", ""), "%s: the end says %r" % (case, end.get("text", "")[:200]))
    page.check(end.get("sections") and all(s.endswith("+") for s in end["sections"]),
               "%s: at the end %s" % (case, end.get("sections")))
    entries = inputs_expected(data)
    page.check(log["entries"] + len(log["prefilled"]) == entries, "%s: %d entries typed and %d filled in, %d in the solution"
               % (case, log["entries"], len(log["prefilled"]), entries))
    check_prefilled(log, data, case)
    check_rules_shown(log, data, case)
    check_score(log, data, case)
    page.check(log.get("asked") is True, "%s: \"Начать заново\" wipes the work without asking" % case)
    again = log.get("again", {})
    page.check(again.get("where") == "rule@1" and all(s.endswith("-") for s in again.get("sections", ["+"]))
               and "Шагов сделано: 0." in again.get("score", ""), "%s: start again gives %s" % (case, again))


RULE_WORDS = {"usual": "По правилу программы", "dantzig": "По правилу Данцига", "bland": "По правилу Бленда"}


def check_rules_shown(log, data, case):
    """Before each choice of a key column the panel says the rule in force with its tie rule, and before
    each key row the θ rule; where a maximum is worked as the minimum of −F, why the minimum's rules apply."""
    for where, text in log["rules"]:
        phase, t = where.split("@")[0], int(where.split("@")[1]) - 1
        x = data["tables"][t]
        if phase == "column" and x.get("rule"):
            page.check(RULE_WORDS[x["rule"]] in text and "из равных" in text,
                       "%s: at %s the rule in force is not said: %r" % (case, where, text))
        if phase == "row":
            page.check("наименьшим θ" in text and "из равных" in text, "%s: at %s no θ rule: %r" % (case, where, text))
        if phase in ("column", "row"):
            converted = data["maximum"] and not x["maximum"]
            page.check(("как минимум −F" in text) == converted,
                       "%s: at %s the minimum of −F %s: %r" % (case, where, "unexplained" if converted else "said", text))


def copied_entries(log, data):
    """The typed entries of next tables that are the previous table's own number in their place."""
    copied = set()
    for where, entry in log["typed"]:
        phase, t = where.split("@")[0], int(where.split("@")[1]) - 1
        if phase == "fill":
            value, before, _, _ = next_table_layout(data["tables"][t], data["tables"][t + 1])[entry]
            if same_entry(value, before):
                copied.add((where, entry))
    return copied


# The summary's word for each kind of mistake.
KIND_WORDS = {"column": "ключевой столбец", "row": "ключевая строка", "verdict": "вердикт",
              "basis": "базисная переменная", "rectangle": "правило прямоугольника", "index": "индексная строка",
              "mRow": "строка M", "cut": "отсечение", "answer": "ответ"}


def mistake_kind(move, data):
    """The kind of mistake a wrong move is, or None for one that is not counted (a text that is no number)."""
    phase, table, kind, argument = move[:4]
    if kind in ("accept", "refuse"):
        return None
    if kind == "column" or kind == "verdict":
        return kind
    if kind == "row":
        return "cut" if phase == "cutRow" else "row"
    if not re.search(r"\d", argument[1]) and kind == "entry":
        return None
    if phase == "fill":
        return next_table_layout(data["tables"][table - 1], data["tables"][table])[argument[0]][3]
    return "cut" if phase == "cutParts" else "answer"


def check_score(log, data, case):
    """The score counts every wrong choice; the entries right the first time leave out those copied from the
    previous table, which it counts apart; the summary names each kind of mistake made."""
    end = log.get("end", {})
    score = re.search(r"Неверных выборов: (\d+)\. Записей верно с первого раза: (\d+) из (\d+)\. "
                      r"Переписано без изменений: (\d+)\. Подсказок взято: (\d+)", end.get("score", ""))
    page.check(score is not None, "%s: score %r" % (case, end.get("score")))
    if not score:
        return
    kinds = [mistake_kind(move["move"], data) for move in log["moves"]]
    choices = sum(1 for k in kinds if k in ("column", "row", "verdict")) + sum(
        1 for move in log["moves"] if move["move"][0] == "cutRow")
    wrong_copied = {(m["before"], m["move"][3][0]) for m in log["moves"]
                    if m["move"][2] in ("entry", "show", "oneclick") and m["move"][0] == "fill"}
    copied = len(copied_entries(log, data) - wrong_copied)
    typed = log["entries"]
    expected = (choices, typed - copied - log["wrongFirst"], typed - copied, copied, log["shows"])
    page.check(tuple(int(g) for g in score.groups()) == expected,
               "%s: score %s, expected %s" % (case, score.group(0), expected))
    counts = {}
    for k in kinds:
        if k:
            counts[k] = counts.get(k, 0) + 1
    words = [KIND_WORDS[k] + " — %d" % counts[k] for k in KIND_WORDS if k in counts]
    summary = "Ошибки по видам: " + ", ".join(words) + "." if words else "Ошибок не было."
    page.check(end.get("summary") == summary, "%s: summary %r, expected %r" % (case, end.get("summary"), summary))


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
    driver = DRIVER.replace("WRONG_MOVES", json.dumps(WRONG.get(case, []), ensure_ascii=False)).replace(
        '/* FOLLOW */ "run"', json.dumps(FOLLOW.get(case, "run")))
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
    on to the next. Halfway the page is loaded again: the switch offers to go on, and the work goes on
    where it was. After the verdict "cut" the focus is on the rows' names, for the choice of the source."""
    url = "file://" + os.path.join(directory, "FileOut.html")
    firefox.navigate(url)
    panel = 'document.querySelector(".practice-panel")'
    reloaded = False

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
    if where() == "rule@1" and not press('button.rule[data-rule="run"]'):
        return
    for _ in range(100):
        at = where()
        phase, t = at.split("@")[0], int(at.split("@")[1]) - 1
        x = data["tables"][t]
        if phase == "done":
            break
        if not reloaded and phase == "fill":
            reloaded = True
            firefox.navigate(url)
            if not press("#practice"):
                return
            page.check(where() == "resume@1", "%s by keyboard: after a reload the switch offers %s" % (case, where()))
            if not press("button.resume"):
                return
            page.check(where() == at, "%s by keyboard: after a reload the work goes on at %s, not %s" % (case, where(), at))
            if where() != at:
                return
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
            wanted = json.loads(firefox.evaluate(
                'JSON.stringify(Array.from(%s.querySelectorAll("input[data-entry]")).map((i) => +i.dataset.entry))' % panel))
            firefox.keys("".join(values[n] + firefox_bidi.ENTER for n in wanted))
            chosen = True
        if phase == "column" and x["ending"] == "cut" and chosen:
            page.check(firefox.evaluate('document.activeElement.matches("button[data-row]")'),
                       "%s by keyboard: after the verdict \"cut\" the focus is not on a row's name" % case)
        page.check(not chosen or where() != at, "%s by keyboard: the step at %s does not advance" % (case, at))
        if not chosen or where() == at:
            return
    score = firefox.evaluate(panel + '.querySelector(".practice-score").textContent')
    counts = re.search(r"Неверных выборов: 0\. Записей верно с первого раза: (\d+) из (\d+)\.", score)
    page.check(where().startswith("done@") and counts and counts.group(1) == counts.group(2),
               "%s by keyboard: ends at %s with %r" % (case, where(), score))


# On a phone: the practice switched on and the first key column and row chosen, the table to fill below the
# given one. Every target of a touch (the switches, the panel's buttons and inputs) is measured; both tables
# are scrolled to their right end, by the table being filled, and their first two columns must stay at the
# left of their boxes, the columns of both under each other. Then the page's decimals switch is turned on:
# the panel's given numbers are the report's decimals.
PHONE = """
var panel = document.querySelector('.practice-panel');
var data = JSON.parse(document.getElementById('practice-data').textContent);
document.getElementById('practice').click();
if (panel.getAttribute('data-phase') === 'resume') panel.querySelector('button.fresh').click();
if (panel.getAttribute('data-phase') === 'rule') panel.querySelector('button.rule').click();
var x = data.tables[0];
panel.querySelector('button[data-column="' + x.keyColumn + '"]').click();
panel.querySelector('button[data-row="' + x.keyRow + '"]').click();
function rect(e) { return e.getBoundingClientRect(); }
var small = [];
Array.prototype.forEach.call(panel.querySelectorAll('button, input'), function (e) {
  var r = rect(e);
  if (r.width < 39.5 || r.height < 39.5) small.push(e.textContent || e.getAttribute('aria-label') || e.type);
});
['practice', 'decimals'].forEach(function (id) {
  var r = rect(document.getElementById(id));
  if (r.width < 39.5 || r.height < 39.5) small.push('#' + id + ' ' + Math.round(r.width) + 'x' + Math.round(r.height));
});
var boxes = panel.querySelectorAll('.practice-box');
var given = boxes[0], filled = boxes[1];
var scrolls = filled.scrollWidth > filled.clientWidth;
filled.scrollLeft = filled.scrollWidth;
filled.dispatchEvent(new Event('scroll'));
var together = Math.abs(given.scrollLeft - filled.scrollLeft) <= 1 && filled.scrollLeft > 0;
var heads = function (box) { return Array.prototype.slice.call(box.querySelectorAll('thead th')); };
var apart = [];
heads(given).forEach(function (th, n) {
  var other = heads(filled)[n];
  if (!other || Math.abs(rect(th).left - rect(other).left) > 1.5) apart.push(th.textContent);
});
if (heads(given).length !== heads(filled).length) apart.push('columns ' + heads(given).length + ' and ' + heads(filled).length);
var away = [];
[given, filled].forEach(function (box) {
  var left = rect(box).left;
  Array.prototype.forEach.call(box.querySelectorAll('tr'), function (tr) {
    var first = rect(tr.children[0]), second = rect(tr.children[1]);
    if (Math.abs(first.left - left) > 1.5 || Math.abs(second.left - first.right) > 1.5) away.push(tr.children[1].textContent);
  });
});
document.getElementById('decimals').click();
var fractions = 0, decimals = 0;
Array.prototype.forEach.call(panel.querySelector('.practice-box').querySelectorAll('td'), function (td) {
  if (/\\d\\/\\d/.test(td.textContent)) fractions++;
  if (/^−?\\d+\\.\\d{4}$/.test(td.textContent)) decimals++;
});
return JSON.stringify({small: small, scrolls: scrolls, together: together, apart: apart, away: away,
                       fractions: fractions, decimals: decimals});
"""


def check_phone(browser, directory, case, firefox=None):
    """The practice on a phone 390 px wide: targets at least 40 × 40 px, the rows' labels in view and the two
    tables column under column while they scroll; the decimals switch writes the panel's numbers too."""
    if firefox:
        firefox.call("browsingContext.setViewport", {"context": firefox.context, "viewport": {"width": 390, "height": 844}})
        firefox.navigate("file://" + os.path.join(directory, "FileOut.html"))
        result = firefox.evaluate("(function () {" + PHONE + "})()")
    else:
        result = page.measure(directory, "FileOut.html", PHONE, 390)
    result = json.loads(result or "{}")
    where = "%s at 390 px in %s" % (case, browser)
    page.check(result.get("small") == [], "%s: targets under 40 × 40 px: %s" % (where, result.get("small")))
    page.check(result.get("scrolls") and result.get("together"), "%s: the tables do not scroll together: %s" % (where, result))
    page.check(result.get("apart") == [], "%s: columns not under each other: %s" % (where, result.get("apart")))
    page.check(result.get("away") == [], "%s: row labels scrolled out of view: %s" % (where, result.get("away")))
    page.check(result.get("fractions") == 0 and result.get("decimals", 0) > 0,
               "%s: with the decimals switch the panel writes %s fractions, %s decimals"
               % (where, result.get("fractions"), result.get("decimals")))


# A step made, then the page loaded again (the browser keeps its storage): the switch offers to go on, and
# the work goes on where it was.
RELOAD = """<script>
(function () {
  var panel = document.querySelector('.practice-panel');
  var where = function () { return panel.getAttribute('data-phase') + '@' + panel.getAttribute('data-table'); };
  var data = JSON.parse(document.getElementById('practice-data').textContent);
  document.getElementById('practice').click();
  if (!sessionStorage.getItem('left at')) {
    if (where() === 'rule@1') panel.querySelector('button.rule[data-rule="run"]').click();
    panel.querySelector('button[data-column="' + data.tables[0].keyColumn + '"]').click();
    sessionStorage.setItem('left at', where());
    location.reload();
    return;
  }
  var offered = where();
  if (offered === 'resume@1') panel.querySelector('button.resume').click();
  var pre = document.createElement('pre');
  pre.id = 'reloaded';
  pre.textContent = JSON.stringify([sessionStorage.getItem('left at'), offered, where()]);
  document.body.append(pre);
})();
</script>"""


def check_reload_in_chromium(directory, html, case):
    """The progress kept in the browser's storage over a reload, in Chromium (Firefox's keyboard walk reloads
    its page halfway)."""
    with open(os.path.join(directory, "reload.html"), "w", encoding="utf-8") as f:
        f.write(html.replace("</body>", RELOAD + "</body>"))
    command = page.browser() + ["--no-sandbox", "--disable-gpu", "--no-first-run", "--virtual-time-budget=5000",
                                "--user-data-dir=" + os.path.join(directory, "reload-profile"), "--dump-dom",
                                "file://" + os.path.join(directory, "reload.html")]
    dom = subprocess.run(command, cwd=directory, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                         timeout=120).stdout.decode("utf-8")
    found = re.search(r'<pre id="reloaded">([^<]*)</pre>', dom)
    result = json.loads(html_text.unescape(found.group(1))) if found else None
    page.check(result is not None and result[1] == "resume@1" and result[2] == result[0] == "row@1",
               "%s: after a reload in Chromium (left at, offered, goes on at): %s" % (case, result))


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
        other = re.search(r'<script type="application/json" id="practice-data-other">(.*?)</script>', html)
        if block:
            data = json.loads(block.group(1))
            check_data(data, listing, case)
            if case == "textbook_rule":
                check_other_rule(json.loads(other.group(1)) if other else None, program, directory)
            if FOLLOW.get(case) == "other" and other:
                data = json.loads(other.group(1))
            # In Firefox the solution is also worked by real key presses.
            def keyboard(firefox):
                check_keyboard(firefox, directory, data, case)
                if case in PHONE_CASES:
                    check_phone(browser, directory, case, firefox)
            log = driver_log(browser, directory, html, case, then=keyboard if browser == "firefox" else None)
            page.check(log is not None, "%s: the driver wrote no log" % case)
            if log is not None:
                check_practice(log, data, case)
                offered = " ".join(log.get("ruleChoice") or [])
                page.check("правило программы" in offered and "правило Данцига" in offered and
                           offered.count("из равных") == 2,
                           "%s: the rules offered at the start: %s" % (case, log.get("ruleChoice")))
            if browser == "chromium" and case in PHONE_CASES:
                check_phone(browser, directory, case)
                check_reload_in_chromium(directory, html, case)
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
