#include "dialogue/wait_screen.h"

#include <string>

#include "base/report_file_name.h"
#include "dialogue/colors.h"

void ShowWaitScreen(Console& console) {
  console.Clear();
  console.SetTextColor(kBlinkingWhite);
  console.WriteLine("      Идёт подщёт данных, ЖДИТЕ...");
  console.SetTextColor(kWhite);
  console.WriteLine(std::string("   Результаты будут выведены в файл \"") + kReportFileName + "\"");
}
