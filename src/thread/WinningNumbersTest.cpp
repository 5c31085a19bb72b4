// The count of winning numbers and of bonus numbers in a line, in every processor form, held
// to the numbers of the line read one by one.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "EachForms.h"
#include "bytes/ByteScan.h"
#include "thread/PickText.h"
#include "thread/WinningNumbers.h"

namespace {

// The count as it is defined, read number by number: each winning number that is one of the
// line's numbers, none in a quote.
int literalCount(const std::string& line, const WinningNumbers& draw) {
  if (pickText::quoting(line)) return 0;
  std::vector<std::string> numbers;
  pickText::NumberRuns runs(line);
  std::string_view number;
  while (runs.next(number)) numbers.emplace_back(number);
  int count = 0;
  for (int i = 1; i <= 7; ++i) {
    bool found = draw.number(i).empty();
    for (const std::string& n : numbers) found = found || n == draw.number(i);
    count += found;
  }
  return count;
}

// The bonus numbers of the line, read the same way.
int literalBonus(const std::string& line, const WinningNumbers& draw) {
  if (pickText::quoting(line)) return 0;
  bool found[2] = {draw.number(8).empty(), draw.number(9).empty()};
  pickText::NumberRuns runs(line);
  std::string_view number;
  while (runs.next(number)) {
    for (int k = 0; k < 2; ++k) found[k] = found[k] || number == draw.number(8 + k);
  }
  return found[0] + found[1];
}

}  // namespace

TEST(WinningNumbers, CountsEachWinningNumberThatIsANumberOfThePick) {
  static const struct {
    const char* draw;
    const char* line;
    int count;
  } cases[] = {
      {"03 07 12 19 25 31 36 05 22 ", "03 07 12 19 01 02 04", 4},
      {"03 07 12 19 25 31 36 05 22 ", "03 07 12 19 25 31 36 ", 7},
      {"03 07 12 19 25 31 36 05 22 ", "05 22 01 02 04 06 08", 0},  // bonus numbers do not count
      {"03 07 12 19 25 31 36 05 22 ", "0312", 0},  // no number inside a longer digit run
      {"03 07 12 19 25 31 36 05 22 ", "1231 300", 0},
      {"03 07 12 19 25 31 36 05 22 ", "3,1 2-5 \x82\x52\x82\x50", 0},
      {"03 07 12 19 25 31 36 05 22 ", "03,07/12-19.25 31|36", 7},
      {"03 07 12 19 25 31 36 05 22 ", "12) 03 07 19 25 31 36 01", 6},             // a label
      {"03 07 12 19 25 31 36 05 22 ", ">>12 03 07 19 25 31 01 02", 5},            // an anchor
      {"03 07 12 19 25 31 36 05 22 ", "> 03 07 12 19 25 31 36", 0},               // a quote
      {"03 07 12 19 25 31 36 05 22 ", "03 07 01 02 04 06 08 x12 31\x89\x7E", 2},  // x12, 31円
      {"03 07 12 19 25 31 36 05 22 ", "2003/07/12 19:25 31 36", 2},  // a date and a time
      {"03 03 12 19 25 31 36 05 22 ", "03", 2},      // a number drawn twice counts twice
      {"3 07 123 19 25 31 36 05 22 ", "03 123", 1},  // "123", not "3" inside "03"
      {"A 07 12 19 25 31 36 05 22 ", "", 1},         // the empty first number is in every line
      {"03 07 12 ", "07 12", 6},                     // and so are four missing ones
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.draw) + " | " + c.line);
    WinningNumbers draw(c.draw);
    EXPECT_EQ(draw.countBalls(lineOf(c.line)), c.count);
    EXPECT_EQ(literalCount(c.line, draw), c.count);
  }
}

TEST(WinningNumbers, TheBonusNumberCountsOnlyAsANumberOfThePick) {
  WinningNumbers draw("03 07 12 19 25 31 36 05 22 ");
  EXPECT_EQ(draw.bonusCount(lineOf("01 02 03 04 05 22 08")), 2);
  EXPECT_EQ(draw.bonusCount(lineOf("01 02 03 04 205 x22 08 5\x8C\xFB")), 0);
  EXPECT_EQ(draw.bonusCount(lineOf("> 01 02 03 04 05 22 08")), 0);
  EXPECT_TRUE(draw.holdsBonus("01 02 03 04 05 06 08"));
  EXPECT_TRUE(draw.holdsBonus("01/02/03/04/22/06/08"));
  EXPECT_FALSE(draw.holdsBonus("01 02 03 04 06 08 205"));
  EXPECT_FALSE(draw.holdsBonus("01 02 03 04 06 08 09 5\x8C\xFB"));  // 5口
  EXPECT_FALSE(draw.holdsBonus("22) 01 02 03 04 06 08 09"));
}

TEST(WinningNumbers, EveryFormOfTheCountEqualsTheCountReadNumberByNumber) {
  // The count of a short line runs in the wide form where the processor has it, a long one
  // by the digit pairs of 64 bytes at a time, a line with marks beside its numbers number by
  // number: every form is held to the count as it is defined, for every least count asked.
  EachForms forms;
  std::mt19937 random(589);
  const std::vector<std::string> pieces =
      {
          "0",        "1", "2", "3", "4", "5", "6", "7",  "8",        "9", "0",
          "1",        "2", "3", "0", "1", " ", " ", " ",  " ",        ",", "/",
          "-",        ".", ":", ")", ">", "x", "(", "QP", "\x8C\xFB",  // 口
          "\x89\x7E",                                                  // 円
          "\x81\x40",                                                  // 　
          "\x82\x4F",                                                  // ０
          "\x91\xE6",                                                  // 第
      };
  auto text = [&](size_t count) {
    std::string s;
    for (size_t i = 0; i < count; ++i) s += pieces[random() % pieces.size()];
    return s;
  };
  for (int d = 0; d < 200; ++d) {
    // Mostly two-digit draws, now and then numbers of other lengths or too few of them.
    std::string line1;
    for (int i = 0; i < 9; ++i) {
      int digits = random() % 8 == 0 ? static_cast<int>(random() % 4) : 2;
      for (int k = 0; k < digits; ++k) line1.push_back(static_cast<char>('0' + random() % 10));
      line1.push_back(' ');
    }
    WinningNumbers draw(line1);
    for (int l = 0; l < 200; ++l) {
      // Below, within and beyond 64 bytes, and beyond two windows.
      std::string line = text(random() % 8 == 0 ? random() % 180 : random() % 70);
      int count = literalCount(line, draw);
      int bonus = literalBonus(line, draw);
      ASSERT_EQ(draw.bonusCount(lineOf(line)), bonus) << line1 << " | " << line;
      ASSERT_EQ(draw.bonusCount(std::string_view(line)), bonus) << line1 << " | " << line;
      ASSERT_EQ(draw.holdsBonus(lineOf(line)), bonus > 0) << line1 << " | " << line;
      for (const bytescan::Forms& form : forms.all) {
        bytescan::useForms(form);
        for (int least = 0; least <= 7; ++least) {
          int found = draw.countBalls(lineOf(line), least);
          if (count >= least) {
            ASSERT_EQ(found, count)
                << line1 << " | " << line << " (" << form.name << ", least " << least << ")";
          } else {
            ASSERT_LT(found, least) << line1 << " | " << line << " (" << form.name << ")";
          }
        }
      }
    }
  }
}
