#include "dialogue/wait_screen.h"

#include "dialogue/colors.h"

void ShowWaitScreen(Console& console) {
  console.Clear();
  console.SetTextColor(kBlinkingWhite);
  console.WriteLine("      Идёт подщёт данных, ЖДИТЕ...");
  console.SetTextColor(kWhite);
  console.WriteLine("   Результаты будут выведены в файл \"FileOut.lst\"");
}
