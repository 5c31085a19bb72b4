// The post header test and the forms built from a header, the one-pass test held to the literal
// searches.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "LiteralHeader.h"
#include "Sjis.h"
#include "bytes/ByteScan.h"
#include "thread/DateFollowed.h"

namespace {
// The header test as the stages run it: from the digit and "/" marks the reader found of a
// line of up to 64 bytes, and from the line's own bytes otherwise.
int markedDateLine(std::string_view line) { return DateFollowed::quickDateLine(lineOf(line)); }
// The same without the reader's marks, as a longer line is tested.
// The header fields of a CSV row for `line`.
std::string commonOf(std::string_view line) {
  std::string common;
  DateFollowed::appendCommon(lineOf(line), common);
  return common;
}
int unmarkedDateLine(std::string_view line) {
  Line unmarked;
  unmarked.bytes = line;
  return DateFollowed::quickDateLine(unmarked);
}

// The header as a copied thread shows it, in the normalised form with a space before the
// second full-width colon.
const char* const HEADER = "12 ：名無し ：2013/05/08(水) 12:34:56.78 ID:abcdefgh";
}  // namespace

TEST(DateFollowed, RecognisesHeadersAndRejectsOtherLines) {
  static const struct {
    const char* line;
    int position;
  } cases[] = {
      {HEADER, 16},
      {"12 ：名無し：2013/05/08(水) 12:34:56.78 ID:abcdefgh", 15},
      {"12 :名無し：2013/05/08 12:34:56 ID:abcdefgh", 14},
      {"1234 名無し 2013/05/08 12:34 ID:x", 14},
      {"1 名無しさん 2013/05/08)12:34 ID:x", 15},  // ")" before the hour
      {"1 名無し：2013/05/08 12:34", 12},          // no ID, but a full-width colon
      {"1 名無し 2013/05/08 12:34", 0},            // neither ID nor full-width colon
      {"1 a 2013/05/08 12:34 ID:x /05/", 6},       // one month field twice still passes
      {"1 a 2013/05/08 12:34 ID:x /12/", 0},       // two different month fields
      {"1 a 2013/05/08 ID:x", 0},                  // no hour mark
      {"1 a 2013/05/08 12:34 )08:00 ID:x", 0},     // two different hour marks
      {"1 a 2013/05/08 12:34 12:00 ID:x", 6},      // one hour mark twice
      {"1 a 2013/05/08 24:34 ID:x", 0},            // 24 is no hour
      {"1 a 2013/13/08 12:34 ID:x", 0},            // 13 is no month
      {"12345 a 2013/05/08 12:34 ID:x", 0},        // five digits are no post number
      {"13/05/08 12:34:56 ID:abcdefgh", 0},        // a year where the number should be
      {"1/05/08 12:34:56 ID:abcdefgh", 0},
      {"2013/05/08 12:34:56 ID:abcdefgh", 2},  // the four-digit year as post number
      {"a 2013/05/08 12:34 ID:x", 0},          // no post number
      {"12   ^ 2013/05/08(Wed) 12:34:56.78 ID:abcdefgh N", 9},
      {"abcde^fg", 9},  // a rebuilt line needs no more
      {"abcde^f", 0},   // seven bytes are never a header
      {"01 02 03 04 05 06 07", 0},
      {"", 0},
      // Boards without IDs write the header as the post number, the name, the date with its
      // weekday and the time, nothing after it: that whole shape is a header without an ID or
      // a colon. A body line that merely mentions a date or a time stays a body line.
      {"3 名無しさん 2024/09/05(木) 18:04:11", 15},
      {"3 名無しさん 2024/09/05(木) 18:04", 15},
      {"3 名無しさん 2024/09/05(木) 18:04:11.45  ", 15},  // blanks after the time
      {"3 名無しさん 2024/09/05(木)18:04:11", 15},
      {"3 名\r\x01し 2024/09/05(木) 18:04:11", 11},  // any bytes in the name
      // The date is the one of the first month field, here the name's, which is none.
      {"345 :B/05/09(木) 21:00ob 2013/05/09(木) 21:00:00.00", 0},
      {"3 名無しさん 24/09/05(木) 18:04:11", 13},
      {"123 : 名無しさん : 2024/08/05(Mon) 12:34:56.78", 21},
      {"3 名無しさん 2024/09/05(木) 18:04:11 ID:abcdefgh", 15},  // with an ID, as ever
      // Body lines that mention a date or a time.
      {"2024/09/05(木) 18:04 に買った", 0},
      {"次は 09/06 18:30 締切", 0},
      {"3 名無しさん 2024/09/05(木) 18:04:11 に買った", 0},  // text after the time
      {"3 2024/09/05(木) 18:04:11", 0},                      // no name
      {"3 名無しさん 2024/09/05 18:04:11", 0},               // no weekday
      {"3 名無しさん 2024/09/05(祝) 18:04:11", 0},           // no weekday in the brackets
      {"3 名無しさん 2024/09/05(木) 18:04:1", 0},            // no whole time
      {"3 名無しさん 2024/09/05(木) 18時04分", 0},           // no hour mark
      {"3名無しさん 2024/09/05(木) 18:04:11", 0},            // the name not set apart
      {"12 買ったのは 2024/09/05(木) 18:04 03 09", 0},
      {"05 11 17 23 28 31 36 2024/09/05(木) 18:04", 0},
      {"1 名無し 2013/05/08 12:34", 0},
  };
  for (const auto& c : cases) {
    std::string line = sjis(c.line);
    SCOPED_TRACE(c.line);
    EXPECT_EQ(DateFollowed(line).dateLine(), c.position);
    EXPECT_EQ(markedDateLine(line), c.position);
    EXPECT_EQ(unmarkedDateLine(line), c.position);
    EXPECT_EQ(literalDateLine(line), c.position);
  }
}

// Its fields: no ID, and the name as the header rules cut it.
TEST(DateFollowed, AHeaderWithoutAnIdHasNoIdField) {
  std::string line = sjis("3 名無しさん 2024/09/05(木) 18:04:11");
  EXPECT_EQ(utf8(commonOf(line)), ",2024/09/05(Thu) 18:04:11   ,ID:?,   3, 名無しさん,");
}

TEST(DateFollowed, BuildsTheNormalisedForms) {
  std::string line = sjis(HEADER);
  DateFollowed header(line);
  ASSERT_EQ(header.dateLine(), 16);
  EXPECT_EQ(utf8(header.interposed()), "12 ：名無し ：2013/05/08(Wed) 12:34:56.78 ID:abcdefgh");
  EXPECT_EQ(utf8(commonOf(line)), ",2013/05/08(Wed) 12:34:56.78,ID:abcdefgh,  12,名無し,");
  DateFollowed::ListingForms forms = DateFollowed::listingForms(line);
  std::string anchor, nameId;
  DateFollowed::appendAnchorResNo(forms, line, anchor);
  DateFollowed::appendNameId(forms, line, nameId);
  EXPECT_EQ(utf8(anchor), "\n>>12　");
  EXPECT_EQ(utf8(nameId), "　名無し ID:abcdefgh");
}

TEST(DateFollowed, ListingFormsKeepTheDateAndTimeAsWritten) {
  static const struct {
    const char* line;
    const char* dateTime;
  } cases[] = {
      {HEADER, "2013/05/08(水) 12:34:56.78"},
      {"12 :名無し：2013/05/08 12:34:56 ID:abcdefgh", "2013/05/08 12:34:56"},
      {"1 名無しさん 2013/05/08)12:34 ID:x", "2013/05/08)12:34"},
      {"1 名無し：2013/05/08 12:34", "2013/05/08 12:34"},  // the time ends the line
      {"12 名前：名無し 投稿日：13/05/08(水) 12:34 ID:x", "13/05/08(水) 12:34"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    std::string line = sjis(c.line);
    DateFollowed::ListingForms forms = DateFollowed::listingForms(line);
    ASSERT_TRUE(forms.recognised);
    EXPECT_EQ(utf8(std::string(forms.dateTime)), c.dateTime);
  }
}

TEST(DateFollowed, BuildersNeedAHeaderWithAPostNumber) {
  for (std::string line : {"01 02 03 04 05 06 07", "12   ^ 2013/05/08(Wed) 12:34:56.78 ID:ab N"}) {
    SCOPED_TRACE(line);
    DateFollowed header(line);
    header.dateLine();
    EXPECT_EQ(header.interposed(), line);
    EXPECT_EQ(commonOf(line), line);
  }
}

TEST(DateFollowed, FieldsOfTheCommonForm) {
  static const struct {
    const char* line;
    const char* common;
  } cases[] = {
      // The name keeps the colon that preceded the year when no space separates them.
      {"12 ：N：2013/05/08(水) 12:34:56.78 ID:abcdefgh",
       ",2013/05/08(Wed) 12:34:56.78,ID:abcdefgh,  12,N：,"},
      // Short IDs and times are padded to 11 bytes; a missing ID is "ID:?".
      {"1 ：N ：2013/05/08(日) 12:34:56 ID:abc",
       ",2013/05/08(Sun) 12:34:56   ,ID:abc     ,   1,N,"},
      {"1 ：N ：2013/05/08(土) 12:34:56.01", ",2013/05/08(Sat) 12:34:56.01,ID:?,   1,N,"},
      // Ten bytes are padded too, eleven are not.
      {"1 ：N ：2013/05/08 12:34:56.01 ID:abcdefg", ",2013/05/08 12:34:56.01,ID:abcdefg ,   1,N,"},
      {"1 ：N ：2013/05/08 12:34:5.01 ID:abcdefgh", ",2013/05/08 12:34:5.01 ,ID:abcdefgh,   1,N,"},
      // A bracket holding anything else is copied through its ")".
      {"1 ：N ：2013/05/08(Wed) 12:34:56.78 ID:abcdefgh",
       ",2013/05/08(Wed) 12:34:56.78,ID:abcdefgh,   1,N,"},
      {"1 ：N ：2013/05/08(祝) 12:34:56.78 ID:abcdefgh",
       ",2013/05/08(祝) 12:34:56.78,ID:abcdefgh,   1,N,"},
      {"1 ：N ：2013/05/08 12:34:56.78 ID:abcdefgh", ",2013/05/08 12:34:56.78,ID:abcdefgh,   1,N,"},
      // The name is cut at its last space, at the year and at the posting-date word.
      {"1234：名前投稿日：2013/05/08 12:00:00.00 ID:abcdefgh",
       ",2013/05/08 12:00:00.00,ID:abcdefgh,1234,名前,"},
      {"7 ：Mr X ：2013/05/08 12:00:00.00 ID:abcdefgh",
       ",2013/05/08 12:00:00.00,ID:abcdefgh,   7,Mr X,"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    std::string line = sjis(c.line);
    ASSERT_GT(DateFollowed(line).dateLine(), 0);
    EXPECT_EQ(utf8(commonOf(line)), c.common);
  }
}

// The one-pass test gives exactly the answer of the literal searches, also on lines built to
// hit every overlap of month fields and hour marks.
TEST(DateFollowed, AgreesWithTheLiteralSearches) {
  std::mt19937 random(590);
  const std::string pieces[] = {
      "1",    "12",   "2013", " ",       "/05/", "/12/", "/5/",   "/00/",     "/13/", "08",
      " 12:", ")08:", " 24:", "12:",     "(水)", " ID:", "ID:ab", "\x81\x46", "\x81", "^",
      "/",    ":",    ")",    "/05/12/", " 0",   "9:",   "34",    ":56",      ".7",   "N"};
  const size_t count = sizeof pieces / sizeof pieces[0];
  unsigned state = 12345;
  int headers = 0;
  for (int round = 0; round < 200000; ++round) {
    std::string line;
    int length = 1 + (round % 9);
    for (int i = 0; i < length; ++i) {
      state = state * 1103515245u + 12345u;
      line += pieces[(state >> 16) % count];
    }
    int expected = literalDateLine(line);
    ASSERT_EQ(unmarkedDateLine(line), expected) << line;
    ASSERT_EQ(markedDateLine(line), expected) << line;
    headers += expected > 0;
  }
  EXPECT_GT(headers, 1000);  // the generated lines do reach the accepting paths
  // Lines made of the parts of a header without an ID, each part right or a little wrong.
  const std::vector<std::vector<std::string>> parts = {
      {"3", "1234", "12345", ""},
      {" ", ":", sjis("："), " : ", ""},
      {sjis("名無しさん "), "N ", "12 ", "", sjis("名無し：")},
      {"2024/09/05", "24/09/05", "2024/9/05", "2024/09/5", "2024/13/05"},
      {sjis("(木)"), "(Thu)", sjis("(祝)"), "(木", "", "()"},
      {" 18:04:11", "18:04", " 18:04:11.45", " 18:04:1", " 18:04:", " 24:00", " 18:04:11."},
      {"", "  ", " x", " ID:abcdefgh", sjis(" に買った"), " 19:00"},
  };
  int withoutId = 0;
  for (int round = 0; round < 20000; ++round) {
    std::string line;
    for (const std::vector<std::string>& choices : parts)
      line += choices[random() % choices.size()];
    int expected = literalDateLine(line);
    ASSERT_EQ(unmarkedDateLine(line), expected) << line;
    ASSERT_EQ(markedDateLine(line), expected) << line;
    withoutId += expected > 0 && line.find(" ID:") == std::string::npos &&
                 line.find("\x81\x46") == std::string::npos;
  }
  EXPECT_GT(withoutId, 20);
}

// The same on lines around and past 64 bytes, where the test looks over a line in another
// way, and on headers whose marks sit at either side of that length.
TEST(DateFollowed, AgreesWithTheLiteralSearchesOnLongLines) {
  const std::vector<std::string> pieces = {
      "12",   " ",     "/05/",     "/12/",     " 12:", ")08:", "(水)",
      " ID:", "ID:ab", "\x81\x46", "xxxxxxxx", "/",    ":",    "2013"};
  std::mt19937 random(54321);
  int headers = 0;
  for (int round = 0; round < 100000; ++round) {
    std::string line;
    // Now and then far past two windows of 64 bytes.
    int count = 10 + round % (round % 7 == 0 ? 90 : 20);
    for (int n = count; n > 0; --n) line += pieces[random() % pieces.size()];
    ASSERT_EQ(unmarkedDateLine(line), literalDateLine(line)) << line;
    ASSERT_EQ(markedDateLine(line), literalDateLine(line)) << line;
    headers += literalDateLine(line) > 0;
  }
  EXPECT_GT(headers, 100);
  const std::string header =
      "12 \x81\x46N \x81\x46"
      "2013/05/08(\x90\x85) 12:34:56.78 ID:abcdefgh";
  for (size_t pad = 0; pad < 40; ++pad) {
    std::string line = header.substr(0, 5) + std::string(pad, 'n') + header.substr(5);
    SCOPED_TRACE(line.size());
    EXPECT_EQ(unmarkedDateLine(line), literalDateLine(line));
    EXPECT_EQ(markedDateLine(line), literalDateLine(line));
    EXPECT_GT(markedDateLine(line), 0);
  }
}

// The winners list builds the one-line forms from views; they are the forms the literal
// searches cut out, for headers with and without an ID, with names holding years and
// "投稿日", and for lines that are no header or a rebuilt one (both forms the line itself).
TEST(DateFollowed, ListingFormsAgreeWithTheLiteralSearches) {
  const std::vector<std::string> pieces = {
      " ",    sjis("："), sjis("名無し"), "2013",       "2020", "20",       sjis("投稿日"),
      "/05/", " 12:",     ":34",          sjis("(水)"), " ID:", "abcdefgh", "abcdefghijk",
      "^",    "/"};
  std::mt19937 random(589);
  int headers = 0;
  for (int round = 0; round < 50000; ++round) {
    std::string line = std::to_string(1 + random() % 2000);
    for (int n = 2 + round % 12; n > 0; --n) line += pieces[random() % pieces.size()];
    DateFollowed::ListingForms forms = DateFollowed::listingForms(line);
    std::string anchor, nameId;
    DateFollowed::appendAnchorResNo(forms, line, anchor);
    DateFollowed::appendNameId(forms, line, nameId);
    std::string literalAnchor, literalNameId;
    literalListingForms(line, literalAnchor, literalNameId);
    ASSERT_EQ(anchor, literalAnchor) << line;
    ASSERT_EQ(nameId, literalNameId) << line;
    headers += forms.recognised;
  }
  EXPECT_GT(headers, 1000);
}
