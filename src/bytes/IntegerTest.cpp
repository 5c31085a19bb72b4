// integerFromString: the number a text begins with, as the settings and serial.txt are read.
#include <gtest/gtest.h>

#include <climits>

#include "bytes/Integer.h"

TEST(Integer, IntegerFromStringReadsTheLeadingNumber) {
  static const struct {
    const char* text;
    int value;
  } cases[] = {
      {"4", 4},
      {"7 balls", 7},
      {"12abc", 12},
      {"  -3", -3},
      {"\t+5", 5},
      {"", 0},
      {"abc", 0},
      {"-", 0},
      {"99999999999", INT_MAX},
      {"-99999999999", INT_MIN},
      {"2147483647", INT_MAX},
      {"-2147483648", INT_MIN},
      {"000000000000000000000042", 42},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(integerFromString(c.text), c.value);
  }
}
