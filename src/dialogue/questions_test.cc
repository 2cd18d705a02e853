#include "dialogue/questions.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "base/cp866.h"
#include "base/run_end.h"

namespace {

// A literal, so it joins its neighbours at compile time: "9" ENTER is the single string "9\r".
#define ENTER "\r"
// The hex escape stops at O, which is no hex digit, so this is three characters: escape, O and P.
#define F1 "\x1bOP"

// The question texts are written out again here, so a changed wording or width in the dialogue
// fails these tests.
constexpr const char* kRowsQuestion = "   Введите кол-во строк в системе <10:";
constexpr const char* kColumnsQuestion = "   Введите кол-во элементов в строке системы <10:";
constexpr const char* kDirectionQuestion = "   Производится расчёт на МАКСИМУМ(1) или МИНИМУМ(2):";
constexpr const char* kIntegerQuestion =
    "   Вы желаете целочисленное решение(Y) задачи или нецелочисленное(N): ";

// One question asked with the given keys: the typed problem it leaves, the screen, or the run-time error.
struct Asked {
  TypedProblem problem;
  Screen screen;
  // Empty when the question returned normally.
  std::optional<RunEnd> end;
};

// Keys come from a pipe unless a test says otherwise; tests of asking again must pass kTerminal.
Asked Ask(void (*question)(Console&, TypedProblem&), const std::string& keys_text,
          KeysFrom from = KeysFrom::kPipe) {
  ScriptedKeys keys(keys_text, from);
  Console console(keys);
  Asked asked;
  try {
    question(console, asked.problem);
  } catch (const RunEnd& end) {
    asked.end = end;
  }
  // Taken after the catch, so the screen is there for a question that ended the run too, as it
  // stood at that moment. The console itself goes with this function.
  asked.screen = console.screen();
  return asked;
}

// The answer as the number that was typed: the direction, stored as a flag, becomes 1 or 2 again.
// Only for the three number questions; any function but the first two is read as the direction.
int AnswerOf(void (*question)(Console&, TypedProblem&), const TypedProblem& problem) {
  return question == AskRowCount      ? problem.rows
         : question == AskColumnCount ? problem.variables
                                      : (problem.maximum ? 1 : 2);
}

TEST(Questions, AnswersInTheirRangesPass) {
  struct Case {
    void (*question)(Console&, TypedProblem&);
    const char* keys;
    int value;
  };
  // The rest of a line is no part of the answer: "3 7" gives 3. In the last case the escape takes
  // exactly four digits, so the text is the sign U+2212 followed by 2; its refusal lets the 1
  // through, which needs the terminal.
  const Case cases[] = {
      {AskRowCount, "9" ENTER, 9},      {AskRowCount, "0" ENTER, 0},
      {AskRowCount, "3 7" ENTER, 3},    {AskRowCount, ENTER "2" ENTER, 2},
      {AskRowCount, "$9" ENTER, 9},     {AskRowCount, "+4" ENTER, 4},
      {AskColumnCount, "9" ENTER, 9},   {AskColumnCount, "0" ENTER, 0},
      {AskColumnCount, "007" ENTER, 7}, {AskDirection, "1" ENTER, 1},
      {AskDirection, "2" ENTER, 2},     {AskDirection, "\u22122" ENTER "1" ENTER, 1},  // -2, refused
  };
  for (const Case& c : cases) {
    const Asked asked = Ask(c.question, c.keys, KeysFrom::kTerminal);
    // The message reads the error only when the assertion fails, and then there is one.
    ASSERT_FALSE(asked.end) << c.keys << ": " << asked.end->ConsoleLine();
    EXPECT_EQ(AnswerOf(c.question, asked.problem), c.value) << c.keys;
  }
}

// A number outside its question's range, taken whole (no 16-bit wrap makes 65538 a 2): asked again at a
// terminal, with the range on the last line, error 106 at the question through a pipe, where asking again
// would take the next line, meant for the next question, as the answer.
TEST(Questions, AnAnswerOutOfRangeIsAskedAgainAtATerminalAndError106FromAPipe) {
  struct Case {
    void (*question)(Console&, TypedProblem&);
    const char* answer;
  };
  // Several values would be valid if cut to 16 bits: 65536 gives 0, 65545 gives 9, 65537 and
  // -65535 give 1. The two ends of the signed 32-bit range are here as well.
  const Case cases[] = {
      {AskRowCount, "10"},          {AskRowCount, "-3"},       {AskRowCount, "-1"},
      {AskRowCount, "65536"},       {AskRowCount, "65538"},    {AskRowCount, "65545"},
      {AskRowCount, "32768"},       {AskRowCount, "$A"},       {AskRowCount, "2147483647"},
      {AskRowCount, "-2147483648"}, {AskColumnCount, "10"},    {AskColumnCount, "-1"},
      {AskColumnCount, "65535"},    {AskColumnCount, "65539"}, {AskDirection, "3"},
      {AskDirection, "0"},          {AskDirection, "65537"},   {AskDirection, "-65535"},
  };
  for (const Case& c : cases) {
    // The second answer is 1 because all three questions accept it.
    const Asked again = Ask(c.question, std::string(c.answer) + ENTER "1" ENTER, KeysFrom::kTerminal);
    ASSERT_FALSE(again.end) << c.answer << ": " << again.end->ConsoleLine();
    EXPECT_EQ(AnswerOf(c.question, again.problem), 1) << c.answer;
    EXPECT_EQ(again.screen.Text(25), std::string(80, ' ')) << c.answer;  // the message gone with the key
    // Asked again, the question says which numbers it takes until the next key.
    const Asked waiting = Ask(c.question, std::string(c.answer) + ENTER, KeysFrom::kTerminal);
    // The input ends while the question waits for its second answer, which keeps the refusal on
    // the screen for the checks below.
    ASSERT_TRUE(waiting.end) << c.answer;
    const std::string message =
        std::string("Ошибка ввода: нужно число ") + (c.question == AskDirection ? "1 или 2" : "от 0 до 9");
    // The padding counts screen cells: code page 866 has one byte for each character, while UTF-8
    // has two for a Cyrillic letter.
    EXPECT_EQ(waiting.screen.Text(25), message + std::string(80 - ToCp866(message).size(), ' ')) << c.answer;
    EXPECT_EQ(waiting.screen.At(1, 25).attribute, 0x0C) << c.answer;
    EXPECT_EQ(waiting.screen.Text(2), std::string(80, ' ')) << c.answer;  // the answer gone
    // The valid 1 behind the refused answer must not rescue the run.
    const Asked piped = Ask(c.question, std::string(c.answer) + ENTER "1" ENTER);
    ASSERT_TRUE(piped.end) << c.answer;
    // The names AskNumber is given as `field`, which place the error.
    const char* where = c.question == AskRowCount      ? "rows question"
                        : c.question == AskColumnCount ? "columns question"
                                                       : "direction question";
    EXPECT_EQ(piped.end->ConsoleLine(), "Runtime error 106 at " + std::string(where) + ".") << c.answer;
  }
}

TEST(Questions, ARefusedAnswerIsAskedAgainOnAClearedScreenAndTheMessageGoesWithTheNextKey) {
  const Asked asked = Ask(AskRowCount, "10" ENTER "4" ENTER, KeysFrom::kTerminal);
  // 38 cells of question, one of answer and 41 blanks fill the 80 columns.
  EXPECT_EQ(asked.screen.Text(1), std::string(kRowsQuestion) + "4" + std::string(41, ' '));
  for (int line = 2; line <= 25; ++line) EXPECT_EQ(asked.screen.Text(line), std::string(80, ' ')) << line;
}

TEST(Questions, TheQuestionIsWhiteAndTheAnswerYellowRightBehindTheColon) {
  const Asked asked = Ask(AskColumnCount, "7" ENTER);
  // The width of the question, and so the column of its last character, as columns count from 1.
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

TEST(Questions, FromAPipeATokenThatIsNoIntegerIsError106AtEveryNumberQuestion) {
  for (auto question : {AskRowCount, AskColumnCount, AskDirection}) {
    // No token is cut to a valid start: 2.5 is not 2, nor 1,5 a 1. The last is one above the
    // largest signed 32-bit value.
    for (const char* token : {"abc", "2.5", "1,5", "1e1", "2147483648"}) {
      const Asked asked = Ask(question, std::string(token) + ENTER);
      ASSERT_TRUE(asked.end) << token;
      EXPECT_EQ(asked.end->ExitStatus(), 106) << token;
    }
  }
}

TEST(Questions, AtATerminalATypoIsReadAgainInPlaceWithAMessageUntilTheNextKey) {
  struct Case {
    void (*question)(Console&, TypedProblem&);
    const char* text;
    int width;  // of the question: the answer's field follows it
    const char* typo;
    const char* range;  // that the message names
  };
  // In the last case the 7 behind the typo is dropped with it and never becomes the answer.
  const Case cases[] = {
      {AskRowCount, kRowsQuestion, 38, "2x", "от 0 до 9"},
      {AskColumnCount, kColumnsQuestion, 49, "q", "от 0 до 9"},
      {AskDirection, kDirectionQuestion, 53, "2.5", "1 или 2"},
      {AskRowCount, kRowsQuestion, 38, ENTER "1,5 7", "от 0 до 9"},  // after an empty line: gone too
  };
  const std::string blank_line(80, ' ');
  for (const Case& c : cases) {
    const std::string message = "Ошибка ввода: нужно число " + std::string(c.range);
    const std::size_t length = ToCp866(message).size();
    const std::string question_line = c.text + std::string(80 - c.width, ' ');
    // The input ends right after the typo: the screen as the refusal left it, waiting at the field.
    const Asked refused = Ask(c.question, std::string(c.typo) + ENTER, KeysFrom::kTerminal);
    ASSERT_TRUE(refused.end) << c.typo;
    EXPECT_EQ(refused.end->ExitStatus(), kInputEndedError) << c.typo;
    EXPECT_EQ(refused.screen.Text(1), question_line) << c.typo;
    EXPECT_EQ(refused.screen.Text(2), blank_line) << c.typo;
    EXPECT_EQ(refused.screen.Text(25), message + std::string(80 - length, ' ')) << c.typo;
    EXPECT_EQ(refused.screen.At(1, 25).attribute, 0x0C) << c.typo;  // light red
    // Back in the first cell behind the colon, even when an empty line had moved the cursor down.
    EXPECT_EQ(refused.screen.CursorColumn(), c.width + 1) << c.typo;
    EXPECT_EQ(refused.screen.CursorLine(), 1) << c.typo;
    EXPECT_EQ(refused.screen.attribute(), 0x0E) << c.typo;  // the answer is typed in yellow again
    // The next key takes the message away; the answer typed then is the field's.
    const Asked answered = Ask(c.question, std::string(c.typo) + ENTER "1" ENTER, KeysFrom::kTerminal);
    ASSERT_FALSE(answered.end) << c.typo;
    // The new answer stands where the typo stood, with nothing of the typo left behind it.
    EXPECT_EQ(answered.screen.Text(1), c.text + std::string("1") + std::string(79 - c.width, ' ')) << c.typo;
    EXPECT_EQ(answered.screen.Text(25), blank_line) << c.typo;
  }
}

TEST(Questions, IntegerQuestionTakesOneKeyWithoutEcho) {
  struct Case {
    const char* keys;
    const char* answer;
  };
  // No Enter follows the letters, as one key answers. Whatever is not the Y key counts as no,
  // Enter, F1 and escape included.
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
    EXPECT_EQ(asked.problem.integer, std::string(c.answer) == "Y") << c.keys;
    EXPECT_EQ(asked.screen.Text(1), std::string(kIntegerQuestion) + std::string(10, ' ')) << c.keys;
    // Still right behind the 70 cells of the question: neither a letter nor Enter moves the
    // cursor.
    EXPECT_EQ(asked.screen.CursorColumn(), 71);
    EXPECT_EQ(asked.screen.attribute(), 0x0E);
  }
}

// At a terminal an Enter right after the answer key confirms it and is not the form's first key; through a
// pipe the keys stay one for one (the Enter after "N" there feeds the form).
TEST(Questions, AtATerminalAnEnterAfterTheIntegerKeyConfirmsIt) {
  struct Case {
    const char* keys;
    KeysFrom from;
    bool integer;
    Key next;  // the key the form reads next
  };
  const Case cases[] = {
      {"N" ENTER "7", KeysFrom::kTerminal, false, '7'},
      {"Y" ENTER "7", KeysFrom::kTerminal, true, '7'},
      {"N7", KeysFrom::kTerminal, false, '7'},
      {"N" ENTER ENTER, KeysFrom::kTerminal, false, kEnterKey},
      {ENTER ENTER, KeysFrom::kTerminal, false, kEnterKey},
      {"N" ENTER "7", KeysFrom::kPipe, false, kEnterKey},
  };
  for (const Case& c : cases) {
    ScriptedKeys keys(c.keys, c.from);
    Console console(keys);
    TypedProblem problem;
    AskIntegerAnswer(console, problem);
    EXPECT_EQ(problem.integer, c.integer) << c.keys;
    EXPECT_EQ(console.ReadKey(), c.next) << c.keys;
  }
}

TEST(Questions, AllFourInTurn) {
  // Rows and variables differ, so swapped fields would show. The Enter behind the direction must
  // be used up before the last question, which would otherwise read it as a no.
  const Asked asked = Ask(AskQuestions, "2" ENTER "3" ENTER "2" ENTER "y");
  ASSERT_FALSE(asked.end);
  EXPECT_EQ(asked.problem.rows, 2);
  EXPECT_EQ(asked.problem.variables, 3);
  EXPECT_FALSE(asked.problem.maximum);
  EXPECT_TRUE(asked.problem.integer);
}

}  // namespace
