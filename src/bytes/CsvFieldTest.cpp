/*
 * Checks appendCsvField and holdsQuotedByte against fixed outputs. Each case is appended after
 * "x," so bytes already in the string must stay as they are. A field longer than 64 bytes
 * exercises the window-by-window scan, and pieces are checked to be quoted together as one field.
 */
#include <gtest/gtest.h>

#include <string>

#include "bytes/CsvField.h"

TEST(CsvField, QuotedOnlyWhenItHoldsACommaAQuoteOrALineBreak) {
  static const struct {
    const char* field;
    const char* written;
  } cases[] = {
      {"", ""},
      {"05 11 17 23 28 31 36", "05 11 17 23 28 31 36"},
      {"a,b", "\"a,b\""},
      {"say \"hi\"", "\"say \"\"hi\"\"\""},
      {"\"", "\"\"\"\""},
      {"two\nlines", "\"two\nlines\""},
      {"cr\r", "\"cr\r\""},
      {"\x96\xBC\x96\xB3\x82\xB5", "\x96\xBC\x96\xB3\x82\xB5"},  // 名無し: no trail byte counts
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field);
    std::string out = "x,";
    appendCsvField(out, c.field);
    EXPECT_EQ(out, std::string("x,") + c.written);
  }
  // A field longer than one scanning window, its comma past the first 64 bytes.
  std::string longField(100, 'a');
  // Byte 90 lies in the window starting at 64, whose 36 bytes end in a chunk that overlaps the one
  // before it.
  longField[90] = ',';
  EXPECT_TRUE(holdsQuotedByte(longField));
  std::string out;
  appendCsvField(out, longField);
  EXPECT_EQ(out, "\"" + longField + "\"");
}

TEST(CsvField, PiecesAreOneFieldQuotedWholeWhenAnyPieceNeedsIt) {
  std::string out;
  appendCsvField(out, {"ALL QP", "12 ^ ID:ab,cd \"N\""});
  EXPECT_EQ(out, "\"ALL QP12 ^ ID:ab,cd \"\"N\"\"\"");
  out.clear();
  // An empty piece adds no bytes and does not make the field quoted.
  appendCsvField(out, {"", "12 ^ ID:abcd N"});
  EXPECT_EQ(out, "12 ^ ID:abcd N");
}
