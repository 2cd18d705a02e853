// The practice mode of the page: with the switch "Решать самому" the student works the solution step by
// step (the key column, the key row, the next table, the verdict, the cut, the answer) and each step is
// checked against the page's own data block, the same run's exact numbers. The script never computes the
// method: it compares, and explains by the rule in force. Without script the page is the worked solution.
(function () {
  "use strict";
  const block = document.getElementById("practice-data");
  const main = document.querySelector("main");
  if (!block || !main) return;
  // The run's own numbers, and where the page has them, the same method run again under the other chosen
  // rule (the program's or Dantzig's): the student chooses at the start which one to follow.
  const otherBlock = document.getElementById("practice-data-other");
  const runs = { run: JSON.parse(block.textContent), other: otherBlock ? JSON.parse(otherBlock.textContent) : null };
  let data = runs.run;
  if (!data.tables.length) return;
  if (runs.other && !runs.other.tables.length) runs.other = null;
  // The progress of this page's exercise, kept in the browser by a hash of its numbers: a reload, or the
  // same page opened again, offers to go on; another problem's page has its own.
  function hash(text) {
    let a = 0x811c9dc5, b = 0x01000193 ^ text.length;
    for (let i = 0; i < text.length; ++i) {
      a = Math.imul(a ^ text.charCodeAt(i), 0x01000193) >>> 0;
      b = Math.imul(b ^ text.charCodeAt(i), 0x5bd1e995) >>> 0;
    }
    return a.toString(16).padStart(8, "0") + b.toString(16).padStart(8, "0");
  }
  const storageKey = "simplex-practice-" + hash(block.textContent + (otherBlock ? otherBlock.textContent : ""));
  function saved() {
    try {
      return JSON.parse(window.localStorage.getItem(storageKey));
    } catch (e) {
      return null;
    }
  }
  function save() {
    try {
      window.localStorage.setItem(storageKey, JSON.stringify(state));
    } catch (e) {
      // No storage (a private window, storage turned off): the work is only kept while the page is open.
    }
  }
  function forget() {
    try {
      window.localStorage.removeItem(storageKey);
    } catch (e) {
      // Nothing was kept.
    }
  }

  // Exact fractions in BigInt, as the data block writes them ("p/q" or "p").
  function gcd(a, b) {
    if (a < 0n) a = -a;
    if (b < 0n) b = -b;
    while (b) [a, b] = [b, a % b];
    return a;
  }
  function fraction(n, d) {
    if (d < 0n) [n, d] = [-n, -d];
    const g = gcd(n, d) || 1n;
    return { n: n / g, d: d / g };
  }
  function exact(text) {
    const [n, d] = String(text).split("/");
    return fraction(BigInt(n), BigInt(d || "1"));
  }
  const ZERO = fraction(0n, 1n);
  const sub = (a, b) => fraction(a.n * b.d - b.n * a.d, a.d * b.d);
  const compare = (a, b) => {
    const s = a.n * b.d - b.n * a.d;
    return s < 0n ? -1 : s > 0n ? 1 : 0;
  };
  const same = (a, b) => compare(a, b) === 0;
  function floor(a) {
    let whole = a.n / a.d;
    if (a.n % a.d !== 0n && a.n < 0n) whole -= 1n;
    return fraction(whole, 1n);
  }
  const fractionalPart = (a) => sub(a, floor(a));
  function exactText(a) {
    const n = a.n < 0n ? -a.n : a.n;
    return (a.n < 0n ? "−" : "") + n + (a.d === 1n ? "" : "/" + a.d);
  }
  // The report's decimal: four places, halves away from zero, the minus kept on a value that vanishes.
  function decimalText(a) {
    const n = a.n < 0n ? -a.n : a.n;
    const units = String((2n * n * 10000n + a.d) / (2n * a.d)).padStart(5, "0");
    return (a.n < 0n ? "−" : "") + units.slice(0, -4) + "." + units.slice(-4);
  }
  // A number as the panel shows it: an exact fraction, or the report's decimal with the page's switch on.
  const decimalsSwitch = document.getElementById("decimals");
  const shown = (a) => (decimalsSwitch && decimalsSwitch.checked ? decimalText(a) : exactText(a));
  // An operand inside a formula: a negative number or a fraction in parentheses.
  const operand = (a) => (a.n < 0n || (a.d !== 1n && !(decimalsSwitch && decimalsSwitch.checked)) ? "(" + shown(a) + ")" : shown(a));
  // An index value v + m·M as one text, "5 − 2M".
  function bigM(m, v) {
    if (m.n === 0n) return shown(v);
    const size = m.n < 0n ? fraction(-m.n, m.d) : m;
    const term = (same(size, fraction(1n, 1n)) ? "" : shown(size)) + "M";
    if (v.n === 0n) return (m.n < 0n ? "−" : "") + term;
    return shown(v) + (m.n < 0n ? " − " : " + ") + term;
  }
  // What the student typed: a whole number, p/q, a mixed number "1 1/2" or a decimal, taken exactly; null
  // when it is none. Spaces between digits are a thousands separator ("1 000").
  function typed(text) {
    const t = text.trim().replace(/[−–]/g, "-").replace(",", ".").replace(/^\+/, "");
    const mixed = /^(-?)\s*(\d+)\s+(\d+)\s*\/\s*(\d+)$/.exec(t);
    if (mixed) {
      const d = BigInt(mixed[4]);
      if (d === 0n) return null;
      const n = BigInt(mixed[2]) * d + BigInt(mixed[3]);
      return fraction(mixed[1] ? -n : n, d);
    }
    const plain = t.replace(/\s+/g, "");
    let m = /^(-?)(\d+)\/(\d+)$/.exec(plain);
    if (m) return BigInt(m[3]) === 0n ? null : fraction(BigInt(m[1] + m[2]), BigInt(m[3]));
    m = /^(-?)(\d*)(?:\.(\d*))?$/.exec(plain);
    if (!m || !(m[2] || m[3])) return null;
    const decimals = m[3] || "";
    return fraction(BigInt(m[1] + (m[2] || "0") + decimals), 10n ** BigInt(decimals.length));
  }
  // A coefficient of M typed in the M row, "3M", "−M", "3/2M": the number before the letter (Latin or
  // Cyrillic); null when the text is not one.
  function typedM(text) {
    const m = /^(.*?)\s*[·*]?\s*[MМ]$/.exec(text.trim());
    if (!m) return null;
    const before = m[1].trim();
    if (before === "" || before === "+") return fraction(1n, 1n);
    if (/^[-−–]$/.test(before)) return fraction(-1n, 1n);
    return typed(before);
  }
  const approximate = (a) => Number(a.n) / Number(a.d);
  const SUBSCRIPT = "₀₁₂₃₄₅₆₇₈₉";
  const nameText = (name) => name.replace(/\d/g, (d) => SUBSCRIPT[d]);
  // A name as the student means it: Cyrillic letters that look Latin (Х, х, у) taken as X, x, y, subscript
  // digits as digits, and no spaces, underscores or leading zeros in the number ("x 3", "X_1", "x01").
  const LOOKALIKE = { "Х": "X", "х": "x", "У": "Y", "у": "y" };
  const typedName = (text) => text.trim().replace(/[ХхУу]/g, (c) => LOOKALIKE[c])
    .replace(/[₀-₉]/g, (d) => SUBSCRIPT.indexOf(d)).replace(/[\s_]+/g, "").replace(/^([A-Za-z])0+(?=\d)/, "$1");
  const sameName = (a, b) => typedName(a).toLowerCase() === b.toLowerCase();
  const cyrillic = (text) => /[А-яЁё]/.test(typedName(text));

  // One table of the data with its numbers as fractions; columns and rows from 1.
  function table(t) {
    const d = data.tables[t];
    if (!d) return null;
    const x = {
      maximum: d.maximum,
      columns: d.columns,
      artificial: d.artificial,
      basis: d.basis,
      h: d.h.map(exact),
      entry: d.entry.map((row) => row.map(exact)),
      basicCost: d.basicCost.map(exact),
      artificialBasic: d.artificialBasic,
      hasIndex: "value" in d,
      keyColumn: d.keyColumn,
      keyRow: d.keyRow,
      ending: d.ending,
      rule: d.rule,
    };
    if (x.hasIndex) {
      x.value = exact(d.value);
      x.valueM = exact(d.valueM);
      x.delta = d.delta.map(exact);
      x.deltaM = d.deltaM.map(exact);
      x.mRow = d.mRow;
    }
    if (d.ratio) x.ratio = d.ratio.map((r) => (r === null ? null : exact(r)));
    if (d.cut) x.cut = { row: d.cut.row, h: exact(d.cut.h), parts: d.cut.parts.map(exact) };
    return x;
  }
  let tables = data.tables.map((_, t) => table(t));

  function indexOf(x, j) {
    return { m: x.deltaM[j - 1], v: x.delta[j - 1] };
  }
  // The M part counts before the plain number.
  function compareIndex(a, b) {
    return compare(a.m, b.m) || compare(a.v, b.v);
  }
  function improves(x, j) {
    const c = compareIndex(indexOf(x, j), { m: ZERO, v: ZERO });
    return x.maximum ? c < 0 : c > 0;
  }
  const deltaText = (x, j) => bigM(x.deltaM[j - 1], x.delta[j - 1]);
  const costText = (x, i) =>
    x.artificialBasic[i - 1] ? (x.basicCost[i - 1].n < 0n ? "−M" : "+M") : shown(x.basicCost[i - 1]);

  // The key column's rule `rule` for table x, with its tie rule.
  function ruleSentence(x, rule) {
    const withM = x.mRow ? " (часть при M сравнивается первой)" : "";
    if (rule === "bland") {
      return "По правилу Бленда (базис повторился) берётся первый по номеру столбец с подходящей оценкой.";
    }
    if (rule === "dantzig") {
      return x.maximum
        ? "По правилу Данцига для максимума берётся самая отрицательная оценка Δ" + withM + ", из равных — первая."
        : "По правилу Данцига для минимума берётся наибольшая положительная оценка Δ" + withM + ", из равных — первая.";
    }
    return x.maximum
      ? "По правилу программы для максимума берётся отрицательная оценка Δ, ближайшая к 0" + withM +
          ", из равных — последняя."
      : "По правилу программы для минимума берётся наибольшая положительная оценка Δ" + withM +
          ", из равных — последняя.";
  }
  // The first table of a run, for the sentence of its rule.
  const table0 = (run) => ({ maximum: run.tables[0].maximum, mRow: run.tables[0].mRow });
  // The run's rule of the key column, as its first key choice followed it.
  const ruleOf = (run) => (run.tables.find((t) => t.rule) || {}).rule;
  let runRule = ruleOf(data);
  // The run the practice follows: "run" (the page's own) or "other".
  function follow(which) {
    data = runs[which] || runs.run;
    tables = data.tables.map((_, t) => table(t));
    runRule = ruleOf(data);
  }
  const RULE_NAMES = { usual: "правило программы", dantzig: "правило Данцига (учебника)" };

  // The reason a column is not the key column under the rule in force.
  function columnReason(x, j) {
    const name = nameText(x.columns[j - 1]);
    if (x.artificial[j - 1]) return "Искусственный столбец " + name + " в базис не вводится.";
    const withM = x.mRow ? " (часть при M сравнивается первой)" : "";
    if (!improves(x, j)) {
      return x.maximum
        ? "Для максимума берётся столбец с отрицательной оценкой Δ" + withM + "; у " + name + " Δ = " +
            deltaText(x, j) + "."
        : "Для минимума берётся столбец с положительной оценкой Δ" + withM + "; у " + name + " Δ = " +
            deltaText(x, j) + ".";
    }
    const tie = compareIndex(indexOf(x, j), indexOf(x, x.keyColumn)) === 0;
    const rule = ruleSentence(x, x.rule);
    return rule + (tie ? " Оценки равны (Δ = " + deltaText(x, j) + "): решает номер столбца."
                       : " У " + name + " Δ = " + deltaText(x, j) + ": есть столбец, который подходит лучше.");
  }

  // The reason a row is not the key row.
  function rowReason(x, i) {
    const r = x.ratio[i - 1];
    const k = x.keyColumn;
    if (r === null) {
      return "В строке " + i + " элемент ключевого столбца " + shown(x.entry[i - 1][k - 1]) +
        " не положителен: θ для неё не считается.";
    }
    const best = x.ratio[x.keyRow - 1];
    if (compare(best, r) < 0) {
      return "θ строки " + x.keyRow + " меньше: θ = " + shown(best) + " против " + shown(r) + " = " +
        operand(x.h[i - 1]) + " / " + operand(x.entry[i - 1][k - 1]) + " у строки " + i + ".";
    }
    return x.rule === "bland"
      ? "θ равны (" + shown(r) + "): по правилу Бленда берётся строка, базисная переменная которой стоит в столбце с меньшим номером."
      : "θ равны (" + shown(r) + "): при равных программа берёт последнюю строку с положительным элементом, если она среди них, иначе первую из равных.";
  }

  const VERDICTS = [
    ["optimal", "Таблица оптимальна: ответ"],
    ["cut", "Оптимум не целый: отсечение"],
    ["inconsistent", "Решений нет: система несовместна"],
    ["unbounded", "Функция не ограничена"],
  ];

  // The verdict this phase of table x asks for, or "" when a key column or row is due.
  function dueVerdict(x, phase) {
    if (phase === "column") {
      if (x.ending === "inconsistent") return "inconsistent";
      if (x.keyColumn === 0) return x.ending;
      return "";
    }
    return x.ending === "unbounded" ? "unbounded" : "";
  }

  function verdictReason(x, phase, verdict) {
    const due = dueVerdict(x, phase);
    const direction = x.maximum ? "отрицательная" : "положительная";
    if (due === "") {
      if (phase === "column") {
        return "Таблица не оптимальна: есть оценка Δ, которая ещё улучшает F (для " +
          (x.maximum ? "максимума" : "минимума") + " — " + direction + "); выберите ключевой столбец.";
      }
      return verdict === "unbounded"
        ? "В ключевом столбце есть положительные элементы: θ считается, функция в этом направлении ограничена."
        : "Ключевой столбец выбран верно; теперь выберите ключевую строку (наименьшее θ).";
    }
    if (due === "unbounded") {
      return "В ключевом столбце нет ни одного положительного элемента: его переменную можно увеличивать без границы.";
    }
    if (due === "inconsistent") {
      const i = x.artificialBasic.findIndex((a, r) => a && x.h[r].n !== 0n);
      const where = i >= 0 ? "строка " + (i + 1) + ", " + nameText(x.basis[i]) + " = " + shown(x.h[i]) : "таблица";
      return "Искусственная переменная осталась положительной (" + where + "): исходные строки несовместны.";
    }
    if (verdict === "unbounded") return "Таблица оптимальна: ни одна оценка Δ не улучшает F, оптимум конечен.";
    if (verdict === "inconsistent") return "Ни одна искусственная переменная не осталась положительной: решение есть.";
    if (due === "cut") {
      const i = x.cut.row;
      return "Оптимум не целочисленный: в строке " + i + " H = " + shown(x.h[i - 1]) + " не целое; нужно отсечение.";
    }
    return data.integer ? "Решение уже целочисленное: все свободные члены H целые."
                        : "Целочисленное решение не требовалось: отсечения не нужны.";
  }

  function cutRowReason(x, i) {
    const part = fractionalPart(x.h[i - 1]);
    if (part.n === 0n) return "H строки " + i + " целое: отсечение из неё не строится.";
    if (same(part, x.cut.h)) return "Дробные части равны ({H} = " + shown(part) + "): при равных берётся последняя строка.";
    return "Источник отсечения — строка с наибольшей дробной частью свободного члена; у строки " + i +
      " {H} = " + shown(part) + ", а есть строка с большей.";
  }

  // Built elements.
  function element(tag, attributes, ...children) {
    const e = document.createElement(tag);
    for (const [k, v] of Object.entries(attributes || {})) e.setAttribute(k, v);
    for (const c of children) e.append(c);
    return e;
  }

  const style = element("style", {}, `
label[for="practice"] { white-space: nowrap; }
.practice-panel { border: 2px solid #2a6; padding: 0.3em 0.8em; margin: 1em 0; }
.practice-panel table.simplex button { font: inherit; border: 1px solid #888; background: #fff; cursor: pointer; }
.practice-panel td.given { color: #555; }
.practice-box { overflow-x: auto; max-width: 100%; }
.practice-box td, .practice-box th { white-space: nowrap; }
.practice-box tr > :nth-child(-n+2) { position: sticky; left: 0; z-index: 1; background: #fff; }
.practice-box tr > th:nth-child(-n+2) { background: #eee; }
.practice-box .dropped { background: #f4f4f4; }
.practice-panel input[type="text"] { width: 4.5em; font: inherit; text-align: right; }
.practice-panel input.name { width: 3em; text-align: left; }
.practice-panel input.right { background: #dfd; }
.practice-panel input.wrong { background: #fdd; outline: 2px solid #b00; }
.practice-panel input.shown { background: #eee; }
.practice-message { font-weight: bold; min-height: 1.4em; }
.practice-message.wrong { color: #b00; }
.practice-hint { color: #333; }
.practice-rule { font-style: italic; }
.practice-verdicts button, .practice-panel .again, .practice-panel .choice button { margin: 0.2em 0.3em 0.2em 0; }
@media (max-width: 600px), (pointer: coarse) {
  .practice-panel button, .practice-panel input[type="text"] { min-height: 40px; min-width: 40px; box-sizing: border-box; }
  .practice-panel label { display: inline-flex; align-items: center; min-height: 40px; }
  .practice-panel input[type="checkbox"], #practice { width: 40px; height: 40px; margin: 0 0.3em 0 0; flex: none; }
  label[for="practice"] { display: inline-flex; align-items: center; min-height: 40px; vertical-align: middle; }
}
@media print { main > [hidden]:not(.practice-panel), main [id^="table-"][hidden] { display: block !important; }
  .practice-panel, #practice { display: none !important; } }
`);
  document.head.append(style);

  // The switch inside its label, which does not wrap: on a narrow screen the box stays beside its words.
  const toggle = element("input", { type: "checkbox", id: "practice" });
  const toggleLabel = element("label", { class: "switch", for: "practice" }, toggle, " Решать самому");
  const decimalsLabel = document.querySelector('label[for="decimals"]');
  if (decimalsLabel) {
    decimalsLabel.after(" ", toggleLabel);
  } else {
    main.prepend(toggleLabel);
  }

  const panel = element("section", { class: "practice-panel", "aria-label": "Решение самостоятельно" });
  panel.hidden = true;

  // In practice the page shows its title, the problem and the canonical form; every other part (the verdict
  // at the top, the contents, the tables, the answer, the picture) is hidden until its step is done.
  const canonical = main.querySelector("section.canonical");
  const problem = main.querySelector("section.problem") || canonical;
  const hideable = [];
  let heading = !!problem;
  for (const child of Array.from(main.children)) {
    if (heading) {
      heading = child !== problem;
      continue;
    }
    if (child !== canonical && child.tagName !== "SCRIPT") hideable.push(child);
  }
  for (const e of main.querySelectorAll('[id^="table-"]')) if (!hideable.includes(e)) hideable.push(e);
  (canonical || main.lastElementChild).after(panel);

  // The kinds of mistake the summary at the end counts, in its order.
  const KINDS = [
    ["column", "ключевой столбец"],
    ["row", "ключевая строка"],
    ["verdict", "вердикт"],
    ["basis", "базисная переменная"],
    ["rectangle", "правило прямоугольника"],
    ["index", "индексная строка"],
    ["mRow", "строка M"],
    ["cut", "отсечение"],
    ["answer", "ответ"],
  ];
  const CHOICES = ["column", "row", "verdict"];

  let state;
  function freshState() {
    return { table: 0, phase: runs.other ? "rule" : "column", rule: runs.other ? null : "run", done: false, steps: 0,
      firstRight: 0, entries: 0, copied: 0, hints: 0, revealed: 0, mistakes: {}, filled: {}, onlyChanging: null,
      confirming: false };
  }
  function reset() {
    forget();
    state = freshState();
    follow("run");
    render();
  }
  // Work kept from an earlier visit, offered when the switch is turned on.
  let offer = null;

  // What is shown: the parts of the tables done so far; everything once the solution is finished or the
  // switch is off.
  function applyVisibility() {
    const practising = toggle.checked && !state.done;
    const shownParts = new Set();
    let last = canonical;
    for (let t = 0; t < (state.rule === "other" ? 0 : state.revealed); ++t) {
      let e = document.getElementById("table-" + data.tables[t].number);
      while (e && e !== main) {
        shownParts.add(e);
        if (e.parentElement === main) last = e;
        e = e.parentElement;
      }
    }
    for (const e of hideable) e.hidden = practising && !shownParts.has(e);
    panel.hidden = !toggle.checked;
    if (practising && last && last.nextElementSibling !== panel) last.after(panel);
  }

  let message, hint;
  function say(text, wrong) {
    message.textContent = text;
    message.className = "practice-message" + (wrong ? " wrong" : "");
    if (hint) hint.replaceChildren();
  }
  function step() {
    state.steps += 1;
    save();
  }
  function mistake(kind) {
    state.mistakes[kind] = (state.mistakes[kind] || 0) + 1;
    save();
    if (score) score.textContent = scoreLine();
  }

  function scoreLine() {
    const choices = CHOICES.reduce((sum, k) => sum + (state.mistakes[k] || 0), 0) + (state.mistakes.cutRow || 0);
    return "Шагов сделано: " + state.steps + ". Неверных выборов: " + choices + ". Записей верно с первого раза: " +
      state.firstRight + " из " + state.entries + ". Переписано без изменений: " + state.copied +
      ". Подсказок взято: " + state.hints + ".";
  }
  // The mistakes by kind, at the end.
  function summaryLine() {
    const counts = { ...state.mistakes };
    counts.cut = (counts.cut || 0) + (counts.cutRow || 0);
    const made = KINDS.filter(([k]) => counts[k]).map(([k, text]) => text + " — " + counts[k]);
    return made.length ? "Ошибки по видам: " + made.join(", ") + "." : "Ошибок не было.";
  }

  // A table in a box of its own that scrolls sideways when it is wider than the page; no cell wraps. The
  // first two columns (C, Б and the names of the index rows) stay in view while it scrolls.
  function boxed(...parts) {
    return element("div", { class: "practice-box" }, element("table", { class: "simplex" }, ...parts));
  }

  // The given table t with buttons on the column heads and the rows for the key choice.
  // `worked`: a table of the solution shown at the end, its key column, row and pivot marked, no buttons.
  function givenTable(x, caption, worked) {
    const head = element("tr", {}, element("th", { scope: "col" }, "C"), element("th", { scope: "col" }, "Б"),
      element("th", { scope: "col" }, "H"));
    const phase = worked ? "fill" : state.phase;
    x.columns.forEach((c, j) => {
      const cell = element("th", { scope: "col", "data-name": c });
      const b = worked ? nameText(c)
        : element("button", { type: "button", "data-column": j + 1, "aria-label": "ключевой столбец " + c }, nameText(c));
      if (!worked) b.addEventListener("click", () => pickColumn(j + 1));
      if (phase !== "column" && j + 1 === x.keyColumn) cell.className = "key-col";
      cell.append(b);
      head.append(cell);
    });
    const body = element("tbody");
    x.basis.forEach((name, r) => {
      const i = r + 1;
      const b = worked ? nameText(name)
        : element("button", { type: "button", "data-row": i, "aria-label": "строка " + i + ", " + name }, nameText(name));
      if (!worked) b.addEventListener("click", () => pickRow(i));
      const tr = element("tr", {}, element("td", {}, costText(x, i)), element("th", { scope: "row" }, b),
        element("td", {}, shown(x.h[r])));
      // The key row and the pivot are marked once the student has chosen them.
      const keyRow = phase === "fill" && i === x.keyRow;
      if (keyRow) tr.className = "key-row";
      x.entry[r].forEach((e, j) => {
        const td = element("td", {}, shown(e));
        if (phase !== "column" && j + 1 === x.keyColumn) td.className = keyRow ? "pivot" : "key-col";
        tr.append(td);
      });
      body.append(tr);
    });
    if (x.hasIndex) {
      const index = element("tr", { class: "index" }, element("td"), element("th", { scope: "row" }, "Δ"),
        element("td", {}, shown(x.value)));
      x.delta.forEach((d) => index.append(element("td", {}, shown(d))));
      body.append(index);
      if (x.mRow) {
        const m = element("tr", { class: "m-row" }, element("td"), element("th", { scope: "row" }, "M"),
          element("td", {}, shown(x.valueM)));
        x.deltaM.forEach((d) => m.append(element("td", {}, shown(d))));
        body.append(m);
      }
    }
    return boxed(element("caption", {}, caption), element("thead", {}, head), body);
  }

  // Inputs checked when left or on Enter; the table is accepted when every one is right. An entry's kind
  // names its mistakes in the summary; a copied one (the previous table's own number in its place) is
  // counted apart from the entries worked out.
  let inputs = [];
  function entryInput(label, expected, hintText, kind, options) {
    const isName = kind === "basis";
    const input = element("input", { type: "text", "aria-label": label, autocomplete: "off", spellcheck: "false" });
    if (isName) input.className = "name";
    if (options && options.entry !== undefined) input.setAttribute("data-entry", options.entry);
    const cell = { input, expected, hintText, isName, kind, checked: false, right: false, lastText: "",
      copied: !!(options && options.copied), onRight: options && options.onRight };
    input.addEventListener("change", () => check(cell));
    input.addEventListener("keydown", (event) => {
      if (event.key !== "Enter") return;
      event.preventDefault();
      check(cell);
      // A right entry by Enter moves on to the next one still empty or wrong.
      if (cell.right) focusAfter(cell);
    });
    inputs.push(cell);
    return input;
  }
  function focusAfter(cell) {
    const next = inputs.find((c, n) => n > inputs.indexOf(cell) && !c.right) || inputs.find((c) => !c.right);
    if (next && next.input.isConnected) next.input.focus();
  }
  // `kept` restores an entry made before: neither counted nor accepted again.
  function markRight(cell, kept) {
    cell.right = true;
    cell.input.readOnly = true;
    cell.input.setAttribute("aria-invalid", "false");
    if (cell.onRight) cell.onRight();
    if (kept) return;
    state.filled[cell.input.getAttribute("aria-label")] = { text: cell.input.value, shown: cell.input.className.includes("shown") };
    save();
    if (inputs.every((c) => c.right)) accepted();
  }
  function restoreEntries() {
    for (const cell of inputs) {
      const kept = state.filled[cell.input.getAttribute("aria-label")];
      if (!kept) continue;
      cell.input.value = kept.text;
      cell.input.className = (cell.isName ? "name " : "") + (kept.shown ? "shown" : "right");
      markRight(cell, true);
    }
  }
  // Why a text is not read as a number here; "" when it is one.
  function notANumber(cell, text) {
    const label = cell.input.getAttribute("aria-label") + ": ";
    if (/[MМ]/.test(text) && cell.kind === "index") {
      return label + (tables[state.table + 1].mRow
        ? "часть при M — в строке M; здесь пишется число без M."
        : "в этой таблице нет строки M: искусственных переменных в ней не осталось, пишется число без M.");
    }
    if (/[MМ]/.test(text) && cell.kind === "rectangle") {
      return label + "в строках ограничений M не встречается: часть при M есть только у оценок, в строке M.";
    }
    return label + "не число. Пишите целое, дробь p/q, смешанное число (1 1/2) или десятичную дробь.";
  }
  function check(cell) {
    if (cell.right || state.done) return;
    const text = cell.input.value;
    if (text.trim() === "") return;
    // One judgement for each text: leaving the field after Enter judged it keeps the hint and its button.
    if (text === cell.lastText) return;
    cell.lastText = text;
    let right;
    let value = null;
    if (cell.isName) {
      if (cyrillic(text)) {
        say(cell.input.getAttribute("aria-label") + ": имя переменной пишется латинской буквой (X, x или y) и номером, например x3.", true);
        return;
      }
      right = sameName(text, cell.expected);
    } else {
      value = typed(text);
      if (value === null && cell.kind === "mRow") value = typedM(text);
      if (value === null) {
        say(notANumber(cell, text), true);
        return;
      }
      right = same(value, cell.expected);
    }
    if (!cell.checked) {
      cell.checked = true;
      if (cell.copied && right) {
        state.copied += 1;
      } else {
        state.entries += 1;
        if (right) state.firstRight += 1;
      }
    }
    cell.input.className = (cell.isName ? "name " : "") + (right ? "right" : "wrong");
    if (right) {
      say("", false);
      markRight(cell);
      score.textContent = scoreLine();
      return;
    }
    mistake(cell.kind);
    cell.input.setAttribute("aria-invalid", "true");
    let text2 = cell.input.getAttribute("aria-label") + ": неверно. " + cell.hintText;
    if (value && Math.abs(approximate(value) - approximate(cell.expected)) < 1e-3 * (1 + Math.abs(approximate(cell.expected)))) {
      text2 += " Число близко, но не точно: пишите точную дробь.";
    }
    say(text2, true);
    const show = element("button", { type: "button", class: "show" }, "Показать верное значение");
    show.addEventListener("click", () => {
      if (cell.right) return;
      state.hints += 1;
      cell.input.value = cell.isName ? cell.expected : exactText(cell.expected);
      cell.input.className = (cell.isName ? "name " : "") + "shown";
      say("", false);
      const table = state.table;
      const phase = state.phase;
      markRight(cell);
      score.textContent = scoreLine();
      // The focus goes on to the next entry, not to the page (where Tab would reach "Начать заново").
      if (table === state.table && phase === state.phase) focusAfter(cell);
    });
    hint.append(show);
    score.textContent = scoreLine();
  }

  // The entries of the next table that the pivot leaves as they were, or makes a unit column: with
  // "только изменяющиеся" they are filled in. Row i (0 the index row, with `m` its M part), column name
  // c (null for H) of table y.
  function unchangedByPivot(x, y, i, c, m) {
    const k = x.keyColumn;
    const r = x.keyRow;
    if (c !== null && y.basis.includes(c)) return true;
    if (i === r) return false;
    const rowKey = i === 0 ? (m ? x.deltaM : x.delta)[k - 1] : x.entry[i - 1][k - 1];
    if (rowKey.n === 0n) return true;
    const keyRowEntry = c === null ? x.h[r - 1] : x.entry[r - 1][x.columns.indexOf(c)];
    return keyRowEntry.n === 0n;
  }

  // The next table by the rectangle rule, with a hint for each of its entries in the numbers of table x.
  function nextTableInputs(x, y, number, only) {
    const k = x.keyColumn;
    const r = x.keyRow;
    const p = x.entry[r - 1][k - 1];
    const column = (name) => x.columns.indexOf(name) + 1;
    // An entry of the old table from column j (0 for H) and row i (0 for the index row).
    const old = (i, j, m) => {
      if (i === 0) return j === 0 ? (m ? x.valueM : x.value) : (m ? x.deltaM : x.delta)[j - 1];
      return j === 0 ? x.h[i - 1] : x.entry[i - 1][j - 1];
    };
    const keyOf = (i, m) => (i === 0 ? (m ? x.deltaM : x.delta)[k - 1] : x.entry[i - 1][k - 1]);
    // The formula of the rule for row i (0 the index row), column j (0 for H), with its four numbers.
    function rectangle(i, j, m) {
      if (i === r) {
        return "Ключевая строка делится на ключевой элемент: " + operand(old(r, j)) + " / " + operand(p) + ".";
      }
      const numbers = operand(old(i, j, m)) + " − " + operand(keyOf(i, m)) + "·" + operand(old(r, j)) + " / " +
        operand(p);
      if (i !== 0) {
        return "Правило прямоугольника (a — прежнее число, b — число ключевого столбца в его строке, c — число " +
          "ключевой строки в его столбце, p — ключевой элемент): a − b·c / p = " + numbers + ".";
      }
      const part = m ? " (часть при M)" : " (без части при M)";
      return j === 0
        ? "Правило прямоугольника для F (Δₖ — оценка ключевого столбца, Hᵣ — H ключевой строки, p — ключевой " +
            "элемент): F − Δₖ·Hᵣ / p = " + numbers + part + "."
        : "Правило прямоугольника для оценки (Δₖ — оценка ключевого столбца, a — число ключевой строки в этом " +
            "столбце, p — ключевой элемент): Δ − Δₖ·a / p = " + numbers + part + ".";
    }
    inputs = [];
    let entry = 0;
    // One entry: an input, or the number itself where it is filled in.
    function cellOf(label, expected, hintText, kind, given, previous, onRight) {
      const n = entry++;
      const tag = kind === "basis" ? "th" : "td";
      const attributes = kind === "basis" ? { scope: "row" } : {};
      if (given) {
        if (onRight) onRight();
        return element(tag, { ...attributes, class: "given prefilled", "data-entry": n },
          kind === "basis" ? nameText(expected) : shown(expected));
      }
      const copied = previous !== undefined && (kind === "basis" ? previous === expected : same(previous, expected));
      return element(tag, attributes, entryInput(label, expected, hintText, kind, { entry: n, copied, onRight }));
    }
    // A column the next table no longer has keeps its place, so that the tables stand column under column.
    const placeholders = (tr, tag) => x.columns.forEach((c) => {
      if (!y.columns.includes(c)) tr.insertBefore(element(tag, { class: "dropped" }), tr.children[3 + x.columns.indexOf(c)] || null);
    });
    const label = (i, what) => "Таблица " + number + ", " + (i === 0 ? "индексная строка" : "строка " + i) + ", " + what;
    const head = element("tr", {}, element("th", { scope: "col" }, "C"), element("th", { scope: "col" }, "Б"),
      element("th", { scope: "col" }, "H"));
    y.columns.forEach((c) => head.append(element("th", { scope: "col", "data-name": c }, nameText(c))));
    placeholders(head, "th");
    const body = element("tbody");
    y.basis.forEach((name, row) => {
      const i = row + 1;
      const cost = element("td", { class: "given" }, "?");
      const nameHint = i === r ? "В ключевой строке базисной становится переменная ключевого столбца."
                               : "Вне ключевой строки базисная переменная не меняется.";
      const tr = element("tr", {}, cost, cellOf(label(i, "базисная переменная"), name, nameHint, "basis",
        only && i !== r, x.basis[row], () => { cost.textContent = costText(y, i); }));
      tr.append(cellOf(label(i, "H"), y.h[row], rectangle(i, 0, false), "rectangle",
        only && unchangedByPivot(x, y, i, null, false), x.h[row]));
      y.columns.forEach((c, j) => {
        tr.append(cellOf(label(i, nameText(c)), y.entry[row][j], rectangle(i, column(c), false), "rectangle",
          only && unchangedByPivot(x, y, i, c, false), x.entry[row] && x.entry[row][column(c) - 1]));
      });
      placeholders(tr, "td");
      body.append(tr);
    });
    if (y.hasIndex) {
      const rowOf = (m) => {
        const tr = element("tr", { class: m ? "m-row" : "index" }, element("td"), element("th", { scope: "row" }, m ? "M" : "Δ"));
        const what = m ? "часть при M" : "Δ";
        const kind = m ? "mRow" : "index";
        tr.append(cellOf(label(0, (m ? "M-часть F" : "F")), m ? y.valueM : y.value, rectangle(0, 0, m), kind,
          only && unchangedByPivot(x, y, 0, null, m), m ? x.valueM : x.value));
        y.columns.forEach((c, j) => {
          tr.append(cellOf(label(0, what + " " + nameText(c)), (m ? y.deltaM : y.delta)[j], rectangle(0, column(c), m), kind,
            only && unchangedByPivot(x, y, 0, c, m), (m ? x.deltaM : x.delta)[column(c) - 1]));
        });
        placeholders(tr, "td");
        return tr;
      };
      body.append(rowOf(false));
      if (y.mRow) body.append(rowOf(true));
    }
    return boxed(element("caption", {}, "Таблица " + number + ": заполните"),
      element("thead", {}, head), body);
  }

  // The second sticky column starts where the first ends; the table being filled takes the widths of the
  // table above it, column by column, and the two scroll together.
  function layTables() {
    const boxes = Array.from(panel.querySelectorAll(".practice-box"));
    for (const box of boxes) for (const c of box.querySelectorAll("th, td")) c.style.minWidth = "";
    if (boxes.length === 2 && state.phase === "fill") {
      const heads = boxes.map((b) => Array.from(b.querySelectorAll("thead th")));
      if (heads[0].length === heads[1].length) {
        const widths = heads[0].map((th, n) => Math.max(th.getBoundingClientRect().width, heads[1][n].getBoundingClientRect().width));
        for (const row of heads) row.forEach((th, n) => { th.style.minWidth = widths[n] + "px"; th.style.boxSizing = "border-box"; });
      }
      const [a, b] = boxes;
      a.addEventListener("scroll", () => { if (b.scrollLeft !== a.scrollLeft) b.scrollLeft = a.scrollLeft; });
      b.addEventListener("scroll", () => { if (a.scrollLeft !== b.scrollLeft) a.scrollLeft = b.scrollLeft; });
    }
    for (const box of boxes) {
      const first = box.querySelector("thead th");
      if (!first) continue;
      const left = first.getBoundingClientRect().width + "px";
      for (const tr of box.querySelectorAll("tr")) if (tr.children[1]) tr.children[1].style.left = left;
    }
  }

  function cutInputs(x) {
    inputs = [];
    const s = x.cut.row;
    const partHint = (a) => "Дробная часть {a} = a − ⌊a⌋ при a = " + shown(a) +
      "; ⌊a⌋ — наибольшее целое, не большее a, поэтому {a} лежит в [0, 1).";
    const head = element("tr", {}, element("th"), element("th", { scope: "col" }, "H"));
    const row = element("tr", {}, element("th", { scope: "row" }, "дробные части"));
    row.append(element("td", {}, entryInput("дробная часть H строки " + s, x.cut.h, partHint(x.h[s - 1]), "cut", { entry: 0 })));
    x.cut.parts.forEach((f, j) => {
      head.append(element("th", { scope: "col" }, nameText(x.columns[j])));
      row.append(element("td", {}, entryInput("дробная часть " + nameText(x.columns[j]), f, partHint(x.entry[s - 1][j]), "cut",
        { entry: j + 1 })));
    });
    return boxed(element("caption", {}, "Отсечение из строки " + s), element("thead", {}, head),
      element("tbody", {}, row));
  }

  function answerInputs() {
    inputs = [];
    const list = element("p");
    const last = tables[state.table];
    const fHint = "F — число под H в индексной строке последней таблицы" +
      (last.maximum !== data.maximum ? "; задача решалась как минимум −F, так что знак меняется." : ".");
    list.append((data.maximum ? "Fmax" : "Fmin") + " = ",
      entryInput(data.maximum ? "Fmax" : "Fmin", exact(data.answer.f), fHint, "answer", { entry: 0 }));
    data.answer.x.forEach((v, j) => {
      list.append(" X" + SUBSCRIPT[j + 1] + " = ", entryInput("X" + (j + 1), exact(v),
        "Переменная равна H строки, где она базисная; небазисная равна 0.", "answer", { entry: j + 1 }));
    });
    return list;
  }

  // The rule in force, said before the choice it governs; where a maximum is worked as the minimum of −F,
  // why the minimum's rules and +M apply.
  function ruleParagraph(x) {
    const texts = [];
    if (data.maximum && !x.maximum) {
      texts.push("Максимум F решается здесь как минимум −F (искусственные переменные входят в −F с +M), поэтому " +
        "действуют правила минимума; в учебниках, где максимум решают с −M, знаки оценок Δ противоположны.");
    }
    if (state.phase === "column" && (x.rule || runRule)) texts.push(ruleSentence(x, x.rule || runRule));
    if (state.phase === "row") {
      texts.push("Ключевая строка — с наименьшим θ = H / элемент ключевого столбца среди строк, где этот элемент " +
        "положителен" + (x.rule === "bland"
          ? "; из равных — строка, базисная переменная которой стоит в столбце с меньшим номером."
          : "; из равных — последняя строка с положительным элементом, если она среди них, иначе первая."));
    }
    return texts.length ? element("p", { class: "practice-rule" }, texts.join(" ")) : null;
  }

  // "Начать заново" asks first: the whole solution would be lost.
  function againButton() {
    const again = element("button", { type: "button", class: "again" }, "Начать заново");
    again.addEventListener("click", () => {
      state.confirming = true;
      render();
      panel.querySelector("button.keep").focus();
    });
    if (!state.confirming) return again;
    const yes = element("button", { type: "button", class: "confirm-again" }, "Да, стереть и начать заново");
    const no = element("button", { type: "button", class: "keep" }, "Нет, продолжить");
    yes.addEventListener("click", reset);
    no.addEventListener("click", () => {
      state.confirming = false;
      render();
      panel.querySelector("button.again").focus();
    });
    return element("p", { class: "choice", role: "alertdialog", "aria-label": "Начать заново?" },
      "Стереть всё решение и начать заново? ", yes, no);
  }

  let score;
  // The panel for the current phase.
  function render() {
    // A choice made in the panel redraws it: the focus goes on to the next step's first input or choice,
    // so that a keyboard or a screen reader keeps its place.
    const focusInPanel = panel.contains(document.activeElement);
    const x = tables[state.table];
    panel.setAttribute("data-phase", offer ? "resume" : state.done ? "done" : state.phase);
    panel.setAttribute("data-table", String(state.table + 1));
    message = element("p", { class: "practice-message", role: "status", "aria-live": "polite" });
    hint = element("div", { class: "practice-hint" });
    score = element("p", { class: "practice-score" }, scoreLine());
    const parts = [element("h2", {}, "Решаю сам")];
    if (offer) {
      const kept = offer;
      const go = element("button", { type: "button", class: "resume" }, "Продолжить");
      const fresh = element("button", { type: "button", class: "fresh" }, "Начать сначала");
      go.addEventListener("click", () => {
        offer = null;
        state = kept;
        follow(state.rule || "run");
        render();
      });
      fresh.addEventListener("click", () => {
        offer = null;
        reset();
      });
      parts.push(element("p", {}, "Эта задача уже решалась в этом браузере: " +
        (kept.done ? "решение закончено" : "остановились на таблице " + (kept.table + 1)) + ", шагов сделано " +
        kept.steps + "."), element("p", { class: "choice" }, go, fresh));
      panel.replaceChildren(...parts);
      applyVisibility();
      go.focus();
      return;
    }
    if (state.phase === "rule" && !state.done) {
      parts.push(element("p", {}, "Каким правилом выбирать ключевой столбец? Решение пойдёт по выбранному, и в конце "
        + "будет показано решение по нему."));
      const choice = element("p", { class: "choice practice-rules" });
      for (const which of ["run", "other"]) {
        const run = runs[which];
        const b = element("button", { type: "button", class: "rule", "data-rule": which },
          RULE_NAMES[ruleOf(run)] || "правило программы");
        b.addEventListener("click", () => {
          state.rule = which;
          follow(which);
          goTo("column", "");
        });
        choice.append(b, " ");
        choice.append(element("span", { class: "practice-rule" }, ruleSentence(table0(run), ruleOf(run)) + " "));
      }
      parts.push(choice, score);
      panel.replaceChildren(...parts);
      applyVisibility();
      if (focusInPanel || toggle.checked) panel.querySelector("button.rule").focus();
      return;
    }
    if (state.done) {
      parts.push(element("p", {}, state.finalText || "Решение закончено."), message, score,
        element("p", { class: "practice-summary" }, summaryLine()), againButton());
      // The page's worked solution is the program's rule; under the other rule its tables are shown here.
      if (state.rule === "other") {
        parts.push(element("h3", {}, "Решение: " + (RULE_NAMES[runRule] || "")),
          ...tables.map((x, t) => givenTable(x, "Таблица " + (t + 1), true)),
          element("p", {}, "Ниже — решение страницы, по правилу, которым шла программа."));
      }
      panel.replaceChildren(...parts);
      applyVisibility();
      if (focusInPanel) panel.querySelector("button").focus();
      return;
    }
    const instructions = {
      column: "Выберите ключевой столбец (заголовок столбца) или вердикт.",
      row: "Выберите ключевую строку (базисную переменную строки) или вердикт.",
      fill: "Заполните следующую таблицу; число проверяется, когда вы уходите из поля или нажимаете Enter.",
      cutRow: "Выберите строку — источник отсечения.",
      cutParts: "Запишите дробные части строки-источника.",
      answer: "Запишите ответ.",
    };
    parts.push(element("p", {}, instructions[state.phase]));
    const rule = ruleParagraph(x);
    if (rule) parts.push(rule);
    parts.push(givenTable(x, "Таблица " + (state.table + 1)));
    if (state.phase === "fill") {
      const y = tables[state.table + 1];
      const dropped = x.columns.filter((c) => !y.columns.includes(c)).map(nameText);
      if (dropped.length) {
        parts.push(element("p", { class: "practice-dropped" }, "Столбец " + dropped.join(", ") +
          " в следующей таблице не пишется: искусственная переменная вышла из базиса и больше не нужна."));
      }
      const only = state.onlyChanging === null ? state.table > 0 : state.onlyChanging;
      const box = element("input", { type: "checkbox", id: "practice-only" });
      box.checked = only;
      box.addEventListener("change", () => {
        state.onlyChanging = box.checked;
        save();
        render();
        panel.querySelector("#practice-only").focus();
      });
      parts.push(element("p", {}, element("label", { for: "practice-only" }, box,
        " только изменяющиеся: числа, которые шаг не меняет (строки с 0 в ключевом столбце, столбцы с 0 в ключевой " +
        "строке, единичные столбцы базисных переменных), уже вписаны")));
      parts.push(nextTableInputs(x, y, state.table + 2, only));
    }
    if (state.phase === "cutParts") parts.push(cutInputs(x));
    if (state.phase === "answer") parts.push(answerInputs());
    if (state.phase === "column" || state.phase === "row") {
      const verdicts = element("p", { class: "practice-verdicts" });
      for (const [v, text] of VERDICTS) {
        if (v === "cut" && !data.integer) continue;
        const b = element("button", { type: "button", "data-verdict": v }, text);
        b.addEventListener("click", () => pickVerdict(v));
        verdicts.append(b);
      }
      parts.push(verdicts);
    }
    parts.push(message, hint, score, againButton());
    if (!["fill", "cutParts", "answer"].includes(state.phase)) inputs = [];
    panel.replaceChildren(...parts);
    restoreEntries();
    applyVisibility();
    layTables();
    const choice = state.phase === "column" ? "button[data-column]" : "button[data-row]";
    const first = panel.querySelector('input[type="text"]:not([readonly])') || (focusInPanel && panel.querySelector(choice));
    if (first && toggle.checked) first.focus();
  }

  function goTo(phase, text) {
    state.phase = phase;
    state.filled = {};
    save();
    render();
    if (text) say(text, false);
  }
  function finish(text) {
    state.done = true;
    state.revealed = tables.length;
    state.finalText = text;
    save();
    render();
  }
  // The table is done: its part of the page opens, and the next table is the student's to work.
  function nextTable(text) {
    state.revealed = state.table + 1;
    state.table += 1;
    const x = tables[state.table];
    if (!x || (x.ending === "stop" && x.keyRow === 0)) {
      finish("Здесь расчёт программы остановлен; дальше — страница как есть.");
    } else {
      goTo("column", text);
    }
  }
  function accepted() {
    step();
    if (state.phase === "fill") {
      nextTable("Таблица принята.");
    } else if (state.phase === "cutParts") {
      nextTable("Отсечение верно: оно вошло в следующую таблицу новой строкой.");
    } else if (state.phase === "answer") {
      finish("Ответ верный. Решение закончено.");
    }
  }

  function pickColumn(j) {
    if (state.done || state.phase !== "column") return;
    const x = tables[state.table];
    if (dueVerdict(x, "column") !== "") {
      mistake("column");
      say(x.ending === "inconsistent" ? verdictReason(x, "column", "optimal")
                                      : "Ни одна оценка Δ не улучшает F: ключевой столбец не выбирается, выберите вердикт.", true);
      return;
    }
    if (j !== x.keyColumn) {
      mistake("column");
      say(columnReason(x, j), true);
      return;
    }
    step();
    goTo("row", "Верно: столбец " + nameText(x.columns[j - 1]) + ".");
  }

  function pickRow(i) {
    const x = tables[state.table];
    if (state.done) return;
    if (state.phase === "cutRow") {
      if (i !== x.cut.row) {
        mistake("cutRow");
        say(cutRowReason(x, i), true);
        return;
      }
      step();
      goTo("cutParts", "Верно: строка " + i + ".");
      return;
    }
    if (state.phase !== "row") return;
    if (x.ending === "unbounded") {
      mistake("row");
      say(verdictReason(x, "row", ""), true);
      return;
    }
    if (i !== x.keyRow) {
      mistake("row");
      say(rowReason(x, i), true);
      return;
    }
    step();
    if (x.ending === "conflict") {
      finish("Переменная ключевого столбца уже стоит в базисе: программа останавливается (РЕШЕНИЙ НЕТ).");
    } else if (!tables[state.table + 1]) {
      finish("Здесь расчёт программы остановлен; дальше — страница как есть.");
    } else {
      goTo("fill", "Верно: ключевой элемент " + shown(x.entry[i - 1][x.keyColumn - 1]) + ".");
    }
  }

  function pickVerdict(verdict) {
    if (state.done || (state.phase !== "column" && state.phase !== "row")) return;
    const x = tables[state.table];
    if (verdict !== dueVerdict(x, state.phase)) {
      mistake("verdict");
      say(verdictReason(x, state.phase, verdict), true);
      return;
    }
    step();
    if (verdict === "optimal") goTo("answer", "Верно: оптимум достигнут, запишите ответ.");
    else if (verdict === "cut") goTo("cutRow", "Верно: оптимум не целочисленный, нужно отсечение.");
    else if (verdict === "inconsistent") finish("Верно: система ограничений несовместна, решений нет.");
    else finish("Верно: функция не ограничена, конечного оптимума нет.");
  }

  toggle.addEventListener("change", () => {
    if (toggle.checked && state.steps === 0 && Object.keys(state.filled).length === 0 && !state.done) {
      const kept = saved();
      if (kept && kept.table !== undefined && (kept.steps > 0 || Object.keys(kept.filled || {}).length > 0)) {
        kept.confirming = false;
        offer = kept;
      }
    }
    if (toggle.checked && !state.done) render();
    applyVisibility();
  });
  // The page's decimals switch writes the panel's numbers too.
  if (decimalsSwitch) decimalsSwitch.addEventListener("change", () => { if (toggle.checked) render(); });
  state = freshState();
  render();
})();
