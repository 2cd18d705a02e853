// The practice set: every variant's own page in one page, each in a frame of its own, so that each keeps
// its practice and its score while the student goes from one variant to the next and back.

#include "page/class_documents.h"
#include "page/html_text.h"

namespace {

constexpr const char* kStyle = R"(
body { margin: 0; font-family: "DejaVu Sans", Arial, sans-serif; font-size: 11pt; color: #111; background: #fff; }
nav.variants { position: sticky; top: 0; display: flex; flex-wrap: wrap; gap: 0.6em; align-items: center;
               padding: 0.4em 0.6em; background: #f4f4f4; border-bottom: 1px solid #999; }
nav.variants #current { font-weight: bold; }
nav.variants #score { color: #333; font-size: 10pt; }
iframe.variant { display: block; width: 100%; height: calc(100vh - 3em); border: 0; }
iframe.variant[hidden] { display: none; }
)";

// Each variant's page is switched to its practice once loaded; the buttons show one variant at a time, and
// the line beside them its score as its own page counts it.
constexpr const char* kScript = R"(
(function () {
  "use strict";
  const frames = Array.from(document.querySelectorAll("iframe.variant"));
  const previous = document.getElementById("previous");
  const next = document.getElementById("next");
  const current = document.getElementById("current");
  const score = document.getElementById("score");
  let shown = 0;
  function scoreOf(frame) {
    const doc = frame.contentDocument;
    const line = doc && doc.querySelector(".practice-score");
    return line ? line.textContent : "";
  }
  function update() {
    score.textContent = scoreOf(frames[shown]);
  }
  // A frame may have loaded while this page was still read, before this script: it is switched now.
  function practise(frame) {
    const doc = frame.contentDocument;
    const toggle = doc && doc.getElementById("practice");
    if (!toggle || doc.body.hasAttribute("data-practised")) return;
    doc.body.setAttribute("data-practised", "");
    if (!toggle.checked) toggle.click();
    for (const kind of ["click", "change", "keydown"]) doc.addEventListener(kind, () => setTimeout(update));
    update();
  }
  function show(n) {
    shown = n;
    frames.forEach((frame, i) => { frame.hidden = i !== n; });
    current.textContent = "Вариант " + (n + 1) + " из " + frames.length;
    previous.disabled = n === 0;
    next.disabled = n === frames.length - 1;
    update();
  }
  for (const frame of frames) {
    frame.addEventListener("load", () => practise(frame));
    practise(frame);
  }
  previous.addEventListener("click", () => show(Math.max(0, shown - 1)));
  next.addEventListener("click", () => show(Math.min(frames.length - 1, shown + 1)));
  show(0);
})();
)";

}  // namespace

std::string PracticeHtml(const ClassSet& set, const std::vector<std::string>& pages) {
  std::string html =
      "<!DOCTYPE html>\n<html lang=\"ru\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
      "<title>Варианты: решаю сам</title>\n<style>";
  html += kStyle;
  html += "</style>\n</head>\n<body>\n<nav class=\"variants\" aria-label=\"Варианты\" data-options=\"" +
          Escaped(set.options) +
          "\">\n<button type=\"button\" id=\"previous\">← Предыдущий вариант</button>\n"
          "<span id=\"current\" role=\"status\">Вариант 1 из " +
          std::to_string(pages.size()) +
          "</span>\n<button type=\"button\" id=\"next\">Следующий вариант</button>\n"
          "<span id=\"score\"></span>\n</nav>\n";
  for (std::size_t n = 0; n < pages.size(); ++n) {
    const std::string number = std::to_string(n + 1);
    html += "<iframe class=\"variant\" id=\"variant-" + number + "\" title=\"Вариант " + number + "\"" +
            (n == 0 ? "" : " hidden") + " srcdoc=\"";
    AppendEscaped(html, pages[n]);
    html += "\"></iframe>\n";
  }
  html += "<script>";
  html += kScript;
  return html + "</script>\n</body>\n</html>\n";
}
