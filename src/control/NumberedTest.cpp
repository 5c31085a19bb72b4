// Option words with numbers split into their letters and their numbers ("-c4", "-z19-27").
#include <gtest/gtest.h>

#include "control/Numbered.h"

TEST(Numbered, SplitsWordsIntoLettersAndNumbers) {
  static const struct {
    const char* word;
    bool callTrimmed;
    bool trimmed;
    int number;
    const char* parameter;
    int subnumber;
  } cases[] = {
      {"-c4", false, false, 4, "-c", -1},
      {"-be17", false, false, 17, "-be", -1},
      {"-c3b", false, false, -1, "-c3b", -1},
      {"-z19-27", true, true, 27, "-z", 19},
      {"-z27", true, false, 27, "-z", -1},
      {"-z1927", true, false, 1927, "-z", -1},
      {"-z19x27", true, true, 27, "-z", 19},
      {"17", false, false, 17, "", -1},
      {"17", true, false, 17, "", -1},  // an empty head has no second number
      {"-c04", false, false, 4, "-c", -1},
      {"-c99999999999", false, false, -1, "-c", -1},  // beyond int
      {"-z99999999999-1", true, true, 1, "-z", -1},
      {"-c\x82\x4f", false, false, -1, "-c\x82\x4f", -1},  // a double-byte character is no digit
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.word);
    Numbered numbered(c.word);
    if (c.callTrimmed) {
      EXPECT_EQ(numbered.trimmed_sequence(), c.trimmed);
    }
    EXPECT_EQ(numbered.number(), c.number);
    EXPECT_EQ(numbered.parameter(), c.parameter);
    EXPECT_EQ(numbered.subnumber(), c.subnumber);
  }
}
