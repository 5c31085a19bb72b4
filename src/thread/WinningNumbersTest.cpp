// The count of winning numbers and of bonus numbers in a line, in every processor form, held
// to one search per number.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "EachForms.h"
#include "bytes/ByteScan.h"
#include "thread/WinningNumbers.h"

namespace {

// The count as it is defined, one substring search per winning number.
int literalCount(const std::string& line, const WinningNumbers& draw) {
  int count = 0;
  for (int i = 1; i <= 7; ++i) count += line.find(draw.number(i)) != std::string::npos;
  return count;
}

// The bonus numbers as they are defined: each found by a substring search.
int literalBonus(const std::string& line, const WinningNumbers& draw) {
  return (line.find(draw.number(8)) != std::string::npos) +
         (line.find(draw.number(9)) != std::string::npos);
}

}  // namespace

TEST(WinningNumbers, CountsEachWinningNumberFoundAnywhereInTheLine) {
  static const struct {
    const char* draw;
    const char* line;
    int count;
  } cases[] = {
      {"03 07 12 19 25 31 36 05 22 ", "03 07 12 19 01 02 04", 4},
      {"03 07 12 19 25 31 36 05 22 ", "03 07 12 19 25 31 36 ", 7},
      {"03 07 12 19 25 31 36 05 22 ", "05 22 01 02 04 06 08", 0},  // bonus numbers do not count
      {"03 07 12 19 25 31 36 05 22 ", "0312", 3},  // 03, 31 and 12 inside a longer digit run
      {"03 07 12 19 25 31 36 05 22 ", "1231", 2},  // 12 and 31; 23 is no winning number
      {"03 07 12 19 25 31 36 05 22 ", "3,1 2-5 \x82\x52\x82\x50", 0},
      {"03 03 12 19 25 31 36 05 22 ", "03", 2},      // a number drawn twice counts twice
      {"3 07 123 19 25 31 36 05 22 ", "03 123", 2},  // "3" and "123", not 12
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

TEST(WinningNumbers, OnePassCountEqualsTheLiteralSearches) {
  // The count of a short line runs in the wide form where the processor has it, a long one
  // by the digit pairs of 64 bytes at a time, and its bonus numbers by its digit pairs: every
  // form is held to the literal searches.
  EachForms forms;
  std::mt19937 random(589);
  const std::string bytes = "0123456789012345678901234567890123456789  ,/\x82\x4F\x81\x40QP";
  auto text = [&](size_t length) {
    std::string s;
    for (size_t i = 0; i < length; ++i) s.push_back(bytes[random() % bytes.size()]);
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
      std::string line = text(random() % 8 == 0 ? random() % 200 : random() % 90);
      for (const bytescan::Forms& form : forms.all) {
        bytescan::useForms(form);
        ASSERT_EQ(draw.countBalls(lineOf(line)), literalCount(line, draw))
            << line1 << " | " << line << " (" << form.name << ")";
        ASSERT_EQ(draw.bonusCount(lineOf(line)), literalBonus(line, draw))
            << line1 << " | " << line;
      }
    }
  }
}
