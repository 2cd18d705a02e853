#include "dialogue/questions.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "base/run_end.h"

namespace {

#define ENTER "\r"
#define F1 "\x1bOP"

constexpr const char* kRowsQuestion = "   Введите кол-во строк в системе <10:";
constexpr const char* kColumnsQuestion = "   Введите кол-во элементов в строке системы <10:";
constexpr const char* kDirectionQuestion = "   Производится расчёт на МАКСИМУМ(1) или МИНИМУМ(2):";
constexpr const char* kIntegerQuestion =
    "   Вы желаете целочисленное решение(Y) задачи или нецелочисленное(N): ";

// One question asked with the given keys: the state it leaves, the screen, or the run-time error.
struct Asked {
  ProblemState state;
  Screen screen;
  std::optional<RunEnd> end;
};

Asked Ask(void (*question)(Console&, ProblemState&), const std::string& keys_text) {
  ScriptedKeys keys(keys_text);
  Console console(keys);
  Asked asked;
  try {
    question(console, asked.state);
  } catch (const RunEnd& end) {
    asked.end = end;
  }
  asked.screen = console.screen();
  return asked;
}

TEST(Questions, CountsAndDirectionsThatPassAndThoseAskedAgain) {
  struct Case {
    const char* what;
    void (*question)(Console&, ProblemState&);
    const char* keys;
    int value;  // the field after the question; a refused answer is followed by an accepted one
  };
  const Case cases[] = {
      {"rows 9", AskRowCount, "9" ENTER, 9},
      {"rows 10 is asked again", AskRowCount, "10" ENTER "4" ENTER, 4},
      {"rows 0", AskRowCount, "0" ENTER, 0},
      {"rows -3", AskRowCount, "-3" ENTER, -3},
      {"rows 3 7 on one line", AskRowCount, "3 7" ENTER, 3},
      {"rows after an empty line", AskRowCount, ENTER "2" ENTER, 2},
      {"rows 65536 keeps its low 16 bits", AskRowCount, "65536" ENTER, 0},
      {"rows 32768 is -32768", AskRowCount, "32768" ENTER, -32768},
      {"rows 65545 is 9", AskRowCount, "65545" ENTER, 9},
      {"rows $A is 10, asked again", AskRowCount, "$A" ENTER "$9" ENTER, 9},
      {"columns 9", AskColumnCount, "9" ENTER, 9},
      {"columns 0", AskColumnCount, "0" ENTER, 0},
      {"columns 10 is asked again", AskColumnCount, "10" ENTER "2" ENTER, 2},
      {"columns -1 is asked again", AskColumnCount, "-1" ENTER "3" ENTER, 3},
      {"columns 65535 is -1, asked again", AskColumnCount, "65535" ENTER "1" ENTER, 1},
      {"columns 32768 is -32768, asked again", AskColumnCount, "32768" ENTER "5" ENTER, 5},
      {"direction 1", AskDirection, "1" ENTER, 1},
      {"direction 2", AskDirection, "2" ENTER, 2},
      {"direction 3 is asked again", AskDirection, "3" ENTER "0" ENTER "2" ENTER, 2},
      {"direction 65537 is 1", AskDirection, "65537" ENTER, 1},
  };
  for (const Case& c : cases) {
    const Asked asked = Ask(c.question, c.keys);
    ASSERT_FALSE(asked.end) << c.what << ": " << asked.end->ConsoleLine();
    const int value = c.question == AskRowCount      ? asked.state.NRows
                      : c.question == AskColumnCount ? asked.state.NCols
                                                     : asked.state.Kind;
    EXPECT_EQ(value, c.value) << c.what;
  }
}

TEST(Questions, ARefusedAnswerIsAskedAgainOnAClearedScreenWithoutAMessage) {
  const Asked asked = Ask(AskRowCount, "10" ENTER "4" ENTER);
  EXPECT_EQ(asked.screen.Text(1), std::string(kRowsQuestion) + "4" + std::string(41, ' '));
  for (int line = 2; line <= 25; ++line) EXPECT_EQ(asked.screen.Text(line), std::string(80, ' ')) << line;
}

TEST(Questions, TheQuestionIsWhiteAndTheAnswerYellowRightBehindTheColon) {
  const Asked asked = Ask(AskColumnCount, "7" ENTER);
  const int colon = 49;
  EXPECT_EQ(asked.screen.Text(1, 1, colon), kColumnsQuestion);
  EXPECT_EQ(asked.screen.At(1, 1).attribute, 0x0F);
  EXPECT_EQ(asked.screen.At(colon, 1), (Cell{':', 0x0F}));
  EXPECT_EQ(asked.screen.At(colon + 1, 1), (Cell{'7', 0x0E}));
  EXPECT_EQ(asked.screen.CursorLine(), 2);
}

TEST(Questions, AnEmptyLineIsNoAnswerAndTheInputGoesOnOnTheNextLine) {
  const Asked asked = Ask(AskDirection, ENTER ENTER "1" ENTER);
  EXPECT_EQ(asked.screen.Text(1, 1, 53), kDirectionQuestion);
  EXPECT_EQ(asked.screen.At(54, 1).character, ' ');
  EXPECT_EQ(asked.screen.At(1, 3), (Cell{'1', 0x0E}));
}

TEST(Questions, ATokenThatIsNoIntegerIsError106AtEveryNumberQuestion) {
  for (auto question : {AskRowCount, AskColumnCount, AskDirection}) {
    for (const char* token : {"abc", "2.5", "1,5", "1e1", "2147483648"}) {
      const Asked asked = Ask(question, std::string(token) + ENTER);
      ASSERT_TRUE(asked.end) << token;
      EXPECT_EQ(asked.end->ExitStatus(), 106) << token;
    }
  }
}

TEST(Questions, IntegerQuestionTakesOneKeyWithoutEcho) {
  struct Case {
    const char* keys;
    const char* answer;
  };
  const Case cases[] = {
      {"Y", "Y"},
      {"y", "Y"},
      {"Н", "Y"},
      {"н", "Y"},
      {"\x8D", "Y"},
      {"\xAD", "Y"},  // also as code page
                      // 866
      {"N", "N"},
      {ENTER, "N"},
      {"1", "N"},
      {F1, "N"},
      {"\x1b", "N"},
      {"X", "N"},
      {"Д", "N"},
  };
  for (const Case& c : cases) {
    const Asked asked = Ask(AskIntegerAnswer, c.keys);
    ASSERT_FALSE(asked.end) << c.keys;
    EXPECT_EQ(asked.state.IntAnswer, VarName(c.answer)) << c.keys;
    EXPECT_EQ(asked.screen.Text(1), std::string(kIntegerQuestion) + std::string(10, ' ')) << c.keys;
    EXPECT_EQ(asked.screen.CursorColumn(), 71);
    EXPECT_EQ(asked.screen.attribute(), 0x0E);
  }
}

TEST(Questions, AllFourInTurn) {
  const Asked asked = Ask(AskQuestions, "2" ENTER "3" ENTER "2" ENTER "y");
  ASSERT_FALSE(asked.end);
  EXPECT_EQ(asked.state.NRows, 2);
  EXPECT_EQ(asked.state.NCols, 3);
  EXPECT_EQ(asked.state.Kind, 2);
  EXPECT_EQ(asked.state.IntAnswer, VarName("Y"));
}

}  // namespace
