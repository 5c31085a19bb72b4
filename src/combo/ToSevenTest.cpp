// The expansion of one labelled pick into every choice of seven of its numbers, and the lines
// it refuses with their texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ComboExample.h"
#include "ScratchFiles.h"
#include "combo/ToSeven.h"

namespace {

std::string expansionOf(const std::string& line) {
  std::string expansion;
  ToSeven toSeven(line);
  EXPECT_TRUE(toSeven.expanding(expansion)) << toSeven.inquiry();
  return expansion;
}

// Every choice of seven of `numbers` in lexicographic order of positions, found another way:
// stepping a selection mask that starts with seven leading ones backwards through its
// permutations.
std::string reference(const std::vector<std::string>& numbers) {
  std::vector<int> mask(numbers.size(), 0);
  std::fill(mask.begin(), mask.begin() + 7, 1);
  std::string out;
  do {
    for (size_t i = 0; i < numbers.size(); ++i) {
      if (mask[i]) out += numbers[i];
    }
    out += "\n";
  } while (std::prev_permutation(mask.begin(), mask.end()));
  return out;
}

TEST(ToSeven, EightNumbersGiveTheirEightPicks) {
  EXPECT_EQ(expansionOf(EIGHT_TO_SEVEN), EIGHT_PICKS);
}

TEST(ToSeven, EachLabelGivesEveryChoiceOfSevenInPositionOrder) {
  static const struct {
    const char* line;
    std::vector<std::string> numbers;
    size_t lines;
    const char* first;
    const char* last;
  } cases[] = {
      {"01 02 03 04 05 06 07 08 09 10 11 11to7",
       {"01 ", "02 ", "03 ", "04 ", "05 ", "06 ", "07 ", "08 ", "09 ", "10 ", "11 "},
       330,
       "01 02 03 04 05 06 07 ",
       "05 06 07 08 09 10 11 "},
      // Order follows the positions, not the values; a number written twice occurs twice.
      {"37 05 19 05 01 22 30 12 09 10 10to7",
       {"37 ", "05 ", "19 ", "05 ", "01 ", "22 ", "30 ", "12 ", "09 ", "10 "},
       120,
       "37 05 19 05 01 22 30 ",
       "05 01 22 30 12 09 10 "},
      {"08 07 06 05 04 03 02 01 36 9to7",
       {"08 ", "07 ", "06 ", "05 ", "04 ", "03 ", "02 ", "01 ", "36 "},
       36,
       "08 07 06 05 04 03 02 ",
       "06 05 04 03 02 01 36 "},
      {"01 02 03 04 05 06 07 08 8to7",
       {"01 ", "02 ", "03 ", "04 ", "05 ", "06 ", "07 ", "08 "},
       8,
       "01 02 03 04 05 06 07 ",
       "02 03 04 05 06 07 08 "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    std::string expansion = expansionOf(c.line);
    EXPECT_EQ(expansion, reference(c.numbers));
    std::vector<std::string> lines = linesOf(expansion);
    ASSERT_EQ(lines.size(), c.lines);
    EXPECT_EQ(lines.front(), c.first);
    EXPECT_EQ(lines.back(), c.last);
  }
}

TEST(ToSeven, NumbersAfterTheEighthAreTakenAsTheyStand) {
  std::vector<std::string> lines = linesOf(expansionOf("01 02 03 04 05 06 07 08 99 9to7"));
  ASSERT_EQ(lines.size(), 36u);
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.find("99 ") != std::string::npos; }),
            28);
}

TEST(ToSeven, RefusedLinesAndTheirTexts) {
  const std::string wrongBall = "e33: wrongBall()";
  const std::string noLabel = "e34: s == ball[i]";
  static const struct {
    const char* line;
    const std::string& error;
  } cases[] = {
      {"01 02 03 04 05 06 07 8to7", wrongBall},     // the eighth text is "8to"
      {"1 02 03 04 05 06 07 08 8to7", wrongBall},   // a one-digit number
      {"01 02 03 04 05 06 07 38 8to7", wrongBall},  // past 37
      {"00 02 03 04 05 06 07 08 8to7", wrongBall},
      {"01 02 03 04 05 06 07 08", wrongBall},  // cut short before the eighth blank
      {"", wrongBall},
      {"01 02 03 04 05 06 07 8to7 A", wrongBall},   // numbers are checked before the label
      {"01 02 03 04 05 06 07 08 8to7 A", noLabel},  // the label must end the line
      {"01 02 03 04 05 06 07 08 8to6", noLabel},    // no seven-number label
      {"01 02 03 04 05 06 07 08 18to7", noLabel},
      {"01 02 03 04 05 06 07 08 ", noLabel},
      // Fewer numbers than the label says: the label's bytes would stand where numbers should.
      {"01 02 03 04 05 06 07 08 9to7", wrongBall},
      {"01 02 03 04 05 06 07 08 09 10to7", wrongBall},
      {"01 02 03 04 05 06 07 08 11to7", wrongBall},
      {"01 02 03 04 05 06 07 08 09 10 11to7", wrongBall},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    std::string expansion = "left alone";
    ToSeven toSeven(c.line);
    EXPECT_FALSE(toSeven.expanding(expansion));
    EXPECT_EQ(toSeven.inquiry(), c.error);
    EXPECT_EQ(expansion, "left alone");
  }
}

TEST(ToSeven, BallTexts) {
  for (int ball = 1; ball <= 37; ++ball) {
    std::string text = std::string(1, char('0' + ball / 10)) + char('0' + ball % 10) + " ";
    EXPECT_FALSE(ToSeven::wrongBall(text)) << text;
  }
  for (const char* text : {"00 ", "38 ", "99 ", "01", "01  ", "1 ", " 01", "0a ", "01\t"}) {
    EXPECT_TRUE(ToSeven::wrongBall(text)) << text;
  }
}

}  // namespace
