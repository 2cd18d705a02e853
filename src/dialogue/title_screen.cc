#include "dialogue/title_screen.h"

#include <iterator>
#include <string>

#include "base/run_end.h"
#include "dialogue/colors.h"

namespace {

// 23 full lines of the 76-column shade window: its last line stays blank and nothing scrolls.
constexpr int kShadeCount = 1748;

struct PanelLine {
  int color;
  const char* text;
};
constexpr PanelLine kPanel[] = {
    {kWhite, " Программа для курсового проекта по теме:"},
    {kYellow, "              Симплекс метод"},
    {kBlue, "              ~~~~~~~~~~~~~~"},
    {kWhite, "  Автор проекта:"},
    {kWhite, "                       студент гр. ПМ-27"},
    {kYellow, "              Зимогор Тимофей Игнатиевич"},
    {kWhite, "  Научный руководитель:"},
    {kWhite, "      доцент к. т. н."},
    {kYellow, "                            Берёзов Л.М."},
};

std::string Repeated(const char* piece, int count) {
  std::string out;
  for (int n = 0; n < count; ++n) out += piece;
  return out;
}

void DrawShadeField(Console& console) {
  console.Clear();
  console.LowVideo();
  console.SetWindow(3, 2, 78, 25);
  console.Write(Repeated("░", kShadeCount));
}

void DrawShadow(Console& console) {
  console.SetBackground(kBlack);
  console.SetTextColor(kWhite);
  console.SetWindow(19, 6, 66, 16);
  console.Clear();
}

// The frame is one column narrower than the box's window, so no line wraps; its last line has no line end,
// which would scroll the box.
void DrawBox(Console& console) {
  console.SetWindow(17, 5, 64, 15);
  console.SetBackground(kCyan);
  console.SetTextColor(kBlue);
  console.Clear();
  console.WriteLine(" ╔" + Repeated("═", 44) + "╗");
  for (int n = 0; n < 9; ++n) console.WriteLine(" ║" + std::string(44, ' ') + "║");
  console.Write(" ╚" + Repeated("═", 44) + "╝");
}

void DrawPanel(Console& console) {
  console.SetWindow(20, 6, 61, 14);
  console.SetTextColor(kWhite);
  console.SetBackground(kBlack);
  console.Clear();
  for (std::size_t n = 0; n < std::size(kPanel); ++n) {
    if (n > 0) console.WriteLine();  // the last line has none, like the frame's
    console.SetTextColor(kPanel[n].color);
    console.Write(kPanel[n].text);
  }
}

// On the last line, below the shade, in the colours it keeps from the start.
void DrawKeyHint(Console& console, unsigned char start_up_attribute) {
  console.SetWindow(1, 1, kScreenWidth, kScreenHeight);
  console.SetTextColor(TextColorOf(start_up_attribute));
  console.SetBackground(BackgroundOf(start_up_attribute));
  const std::string_view hint = "Нажмите любую клавишу";  // 21 characters, centred
  console.GoTo((kScreenWidth - 21) / 2 + 1, kScreenHeight);
  console.Write(hint);
}

}  // namespace

void ShowTitle(Console& console) {
  const unsigned char start_up_attribute = console.screen().attribute();
  DrawShadeField(console);
  DrawShadow(console);
  DrawBox(console);
  DrawPanel(console);
  DrawKeyHint(console, start_up_attribute);
  console.SetTextColor(kWhite);
  AtStep("title screen", [&] { console.ReadKey(); });
  console.SetWindow(1, 1, 80, 25);
  console.SetTextColor(kWhite);
  console.Clear();  // to the black background the panel leaves
}
