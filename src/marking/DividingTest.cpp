/*
 * Table-driven tests of the splitters. Each case builds a Dividing or a DividingCSV from its line
 * and checks all twelve fields and the indexes outside them. Further cases rescan after setting(),
 * with and without the digit filter. The tests also check isDigit's first-byte rule, and that
 * FormingVector keeps fields beyond the twelfth while dropping empty ones.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "marking/Dividing.h"

namespace {

enum Kind { RUNS, CSV };

// The CSV kind uses the constructor's default comma separator.
std::unique_ptr<Dividable> divide(Kind kind, const std::string& line) {
  if (kind == CSV) return std::make_unique<DividingCSV>(line);
  return std::make_unique<Dividing>(line);
}

}  // namespace

TEST(Dividing, CutsALineIntoTwelveFields) {
  static const struct {
    Kind kind;
    const char* line;
    std::vector<std::string> fields;  // the fields up to the last filled one
  } cases[] = {
      {RUNS, "01 02  03", {"01", "02", "03"}},
      {RUNS, "  a", {"a"}},
      {RUNS, "a  ", {"a"}},
      {RUNS, "", {}},
      {RUNS, "x \"a b\" y", {"x", "a b", "y"}},
      {RUNS, "\"a b", {"a b"}},  // an unclosed quote runs to the end
      {RUNS, "x \"\" y", {"x", "", "y"}},
      {RUNS,
       "19 05 36 12 01 30 23 27 08 -C -123",
       {"19", "05", "36", "12", "01", "30", "23", "27", "08", "-C", "-123"}},
      {RUNS,
       "1 2 3 4 5 6 7 8 9 10 11 12 13",
       {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"}},
      // Shift-JIS text passes through byte for byte: "第" is 0x91 0xE6, "　" 0x81 0x40.
      {RUNS, "\x91\xE6 \x81\x40x", {"\x91\xE6", "\x81\x40x"}},
      {CSV, "a,,b", {"a", "", "b"}},
      {CSV, ",a", {"", "a"}},
      {CSV, "\"x,y\",z", {"x,y", "z"}},
      {CSV, "a b,c", {"a b", "c"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.kind == CSV ? "csv " : "runs ") + c.line);
    std::unique_ptr<Dividable> dividing = divide(c.kind, c.line);
    EXPECT_EQ(dividing->fieldCount(), 12);
    for (int i = 0; i < 12; ++i) {
      // A case lists fields only up to its last filled one, so every later index must give "".
      std::string expected = i < static_cast<int>(c.fields.size()) ? c.fields[i] : "";
      EXPECT_EQ(dividing->a(i), expected) << "field " << i;
    }
    // Indexes outside 0 to 11 give "" instead of reading out of the array.
    EXPECT_EQ(dividing->a(12), "");
    EXPECT_EQ(dividing->a(-1), "");
  }
}

// The constructor has already scanned the whole line, so each case calls setting() before
// scanning. For "1a2 b3" with digits only, the scans give "12", then "3", then "" once the line is
// used up.
TEST(Dividing, ScansAgainFromTheStartAfterSetting) {
  static const struct {
    Kind kind;
    bool digits;
    const char* line;
    std::vector<std::string> scans;
  } cases[] = {
      {RUNS, true, "1a2 b3", {"12", "3", ""}},
      {RUNS, false, "1a2 b3", {"1a2", "b3", ""}},
      {RUNS, true, "\"1 2\" x", {"12", "", ""}},
      {CSV, true, "1a,,\"2,3\",4", {"1", "", "23", "4", ""}},
      {CSV, false, "1a,,\"2,3\",4", {"1a", "", "2,3", "4", ""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.digits ? "digits " : "all ") + c.line);
    std::unique_ptr<Dividable> dividing = divide(c.kind, c.line);
    const std::string line = c.line;
    // Without this rewind, every scan would start at the end of the line and give "".
    dividing->setting(line);
    for (const std::string& expected : c.scans) {
      EXPECT_EQ(c.digits ? dividing->scanningDigits(line) : dividing->scanning(line), expected);
    }
  }
}

TEST(Dividing, IsDigitLooksAtTheFirstByteOnly) {
  EXPECT_TRUE(Dividable::isDigit("0"));
  EXPECT_TRUE(Dividable::isDigit("9"));
  EXPECT_FALSE(Dividable::isDigit("a"));
  EXPECT_FALSE(Dividable::isDigit("/"));
  EXPECT_FALSE(Dividable::isDigit(":"));
  // Its first byte lies outside "0" to "9", so a double-byte digit is not taken as a digit.
  EXPECT_FALSE(Dividable::isDigit("\x82\x4f"));  // "０", the full-width zero
  EXPECT_FALSE(Dividable::isDigit(""));
}

TEST(FormingVector, KeepsEveryFieldBeyondTheTwelfth) {
  // The double blank counts as one separator, the quoted "13 14" stays one field, and the trailing
  // blank's empty field is dropped. That gives thirteen formed fields, while a(11) still holds the
  // twelfth.
  FormingVector forming("1  2 3 4 5 6 7 8 9 10 11 12 \"13 14\" ");
  std::vector<std::string> expected = {"1", "2", "3",  "4",  "5",  "6",    "7",
                                       "8", "9", "10", "11", "12", "13 14"};
  EXPECT_EQ(forming.formed(), expected);
  EXPECT_EQ(forming.a(11), "12");
  EXPECT_EQ(forming.fieldCount(), 12);

  // FormingVector skips leading separators, so the two commas in a row form no empty field, unlike
  // DividingCSV.
  FormingVector commas("a,,b", ',');
  EXPECT_EQ(commas.formed(), (std::vector<std::string>{"a", "b"}));
}
