// The "-z" replacement of a ball by a bonus ball, the missing ball shown first.
#include <gtest/gtest.h>

#include "marking/MissingBonus.h"

TEST(MissingBonus, ShowsTheMissingBallFirst) {
  static const struct {
    int bonus;
    int missing;
    const char* hyphenated;
  } cases[] = {
      {27, 19, "19-27"},
      {31, 7, "7-31"},  // "-z07-31": no leading zero
      {27, 27, "27-27"},
      {100000, 0, "0-100000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hyphenated);
    MissingBonus replacement(c.bonus, c.missing);
    EXPECT_EQ(replacement.hyphenated(), c.hyphenated);
    EXPECT_EQ(replacement.bonusBallNumber(), c.bonus);
    EXPECT_EQ(replacement.missingBallNumber(), c.missing);
  }
}
