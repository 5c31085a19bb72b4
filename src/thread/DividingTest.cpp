// The field splitters of the marking run: a line cut into its twelve fields.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "thread/Dividing.h"

TEST(Dividing, CutsALineIntoTwelveFields) {
  static const struct {
    const char* line;
    std::vector<std::string> fields;  // the fields up to the last filled one
  } cases[] = {
      {"01 02  03", {"01", "02", "03"}},
      {"  a", {"a"}},
      {"a  ", {"a"}},
      {"", {}},
      {"x \"a b\" y", {"x", "a b", "y"}},
      {"\"a b", {"a b"}},  // an unclosed quote runs to the end
      {"x \"\" y", {"x", "", "y"}},
      {"19 05 36 12 01 30 23 27 08 -C -123",
       {"19", "05", "36", "12", "01", "30", "23", "27", "08", "-C", "-123"}},
      {"1 2 3 4 5 6 7 8 9 10 11 12 13",
       {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"}},
      // Shift-JIS text passes through byte for byte: "第" is 0x91 0xE6, "　" 0x81 0x40.
      {"\x91\xE6 \x81\x40x", {"\x91\xE6", "\x81\x40x"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    Dividing dividing(c.line);
    for (int i = 0; i < Dividing::FIELD_COUNT; ++i) {
      std::string expected = i < static_cast<int>(c.fields.size()) ? c.fields[i] : "";
      EXPECT_EQ(dividing.a(i), expected) << "field " << i;
    }
    EXPECT_EQ(dividing.a(12), "");
    EXPECT_EQ(dividing.a(-1), "");
  }
}
