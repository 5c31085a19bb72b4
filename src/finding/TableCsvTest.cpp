// The CSV tables of a text in memory: one row per pick with a winning number after the first
// header, and the second table sorted from the first rows.
#include <gtest/gtest.h>

#include "CsvReader.h"
#include "Sjis.h"
#include "finding/TableCsv.h"

namespace {

const std::string DRAW = "03 07 12 19 25 31 36 05 22 ";

// Post headers in the form the boards write them, and the header fields each gives a row.
const std::string ALICE = "12 ：Alice ：2013/05/08(水) 12:34:56.78 ID:abcdefgh";
const std::string ALICE_FIELDS = ",2013/05/08(Wed) 12:34:56.78,ID:abcdefgh,  12,Alice,";
const std::string BOB = "345 ：Bob ：2013/05/09(木) 21:00:00.00 ID:zyxwvuts";
const std::string BOB_FIELDS = ",2013/05/09(Thu) 21:00:00.00,ID:zyxwvuts, 345,Bob,";
// Bob again with an ID of four double-byte characters (8 bytes, like an ASCII ID).
const std::string BOB_KANJI = "345 ：Bob ：2013/05/09(木) 21:00:00.00 ID:亜伊宇絵";
const std::string BOB_KANJI_FIELDS = ",2013/05/09(Thu) 21:00:00.00,ID:亜伊宇絵, 345,Bob,";

struct Tables {
  std::string first;
  std::string second;
};

// Runs the tables over a thread given as readable lines (converted to Shift-JIS), line 1 first.
Tables tablesOf(const std::vector<std::string>& lines, int rowLimit) {
  std::string text = lines.at(0) + "\n";
  for (size_t i = 1; i < lines.size(); ++i) text += sjis(lines[i]) + "\n";
  TableCsv tables(rowLimit, OutputNaming{true, true});
  EXPECT_TRUE(tables.transforming(text)) << tables.inquiry();
  return {std::string(tables.result()), tables.sorted()};
}

}  // namespace

TEST(TableCsv, OneRowPerPickWithAWinningNumberAfterTheFirstHeader) {
  Tables t =
      tablesOf({DRAW,
                "03 07 12 19 01 02 04 ",  // before the first header: never tabled
                "ALL QP",                 // marks the opening part only
                ALICE,
                "03 07 12 19 25 31 36",              // 20 bytes: a plain pick is examined
                "01 02 04 06 08 09 10 ",             // no winning number
                "05 22 01 02 04 06 08",              // bonus numbers are not counted
                "03-07-12-19-01-02-04",              // rewritten from its digit runs
                "03 07 12 19 25 31  ",               // 19 bytes: too short to be examined
                "07,12,19", std::string(3000, 'x'),  // a long comment line ends nothing
                BOB, "03 07 01 02 04 06 08 ",
                "ALL QP",  // marks every row of its post
                "1234 ：Carol ：2013/05/10(金) 08:00:00.00 ID:qwertyui", "01 02 04 06 08 09 10 "},
               100);
  EXPECT_EQ(utf8(t.first), "7,03 07 12 19 25 31 36 ," + ALICE_FIELDS +
                               "\n"
                               "4,03 07 12 19 01 02 04 ," +
                               ALICE_FIELDS +
                               "\n"
                               "2,03 07 01 02 04 06 08 ,ALL QP" +
                               BOB_FIELDS + "\n");
}

TEST(TableCsv, AThreadWithoutHeadersMakesNoRows) {
  Tables t = tablesOf({DRAW, "03 07 12 19 25 31 36 ", "03 07 12 19 01 02 04 "}, 100);
  EXPECT_EQ(t.first, "");
  EXPECT_EQ(t.second, "");
}

TEST(TableCsv, SecondTableSortsTheFirstRowsInDescendingByteOrder) {
  const std::vector<std::string> thread = {
      DRAW,
      ALICE,
      "01 02 04 06 08 09 03 ",  // A: 1
      "03 07 12 01 02 04 06 ",  // B: 3
      "03 07 12 01 02 04 06 ",  // B again: equal rows are all kept
      "12 19 25 01 02 04 06 ",  // E: 3
      BOB,
      "03 07 12 19 01 02 04 ",  // C: 4
      "07 12 19 01 02 04 06 ",  // D: 3, between Alice's two picks of 3
      BOB_KANJI,
      "03 07 12 19 01 02 04 ",  // R: C's row with a Shift-JIS ID, which sorts above ASCII
  };
  const std::string A = "1,01 02 04 06 08 09 03 ," + ALICE_FIELDS + "\n";
  const std::string B = "3,03 07 12 01 02 04 06 ," + ALICE_FIELDS + "\n";
  const std::string E = "3,12 19 25 01 02 04 06 ," + ALICE_FIELDS + "\n";
  const std::string C = "4,03 07 12 19 01 02 04 ," + BOB_FIELDS + "\n";
  const std::string D = "3,07 12 19 01 02 04 06 ," + BOB_FIELDS + "\n";
  const std::string R = "4,03 07 12 19 01 02 04 ," + BOB_KANJI_FIELDS + "\n";
  static const struct {
    int rowLimit;
    std::string second;
  } cases[] = {
      {100, R + C + E + D + B + B + A},
      {7, R + C + E + D + B + B + A},
      {5, C + E + B + B + A},  // only the first five rows of the first table
      {3, B + B + A},
      {1, A},
      {0, ""},
      {-1, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rowLimit);
    Tables t = tablesOf(thread, c.rowLimit);
    EXPECT_EQ(utf8(t.first), A + B + B + E + C + D + R);
    EXPECT_EQ(utf8(t.second), c.second);
  }
}

TEST(TableCsv, AHeaderThatGivesNoFieldsFillsTheHeaderPartAsOneField) {
  // A rebuilt header line gives no fields: the line fills the row's header part, after
  // "ALL QP" where the post carries it, quoted where a comma, a double quote or a CR in it
  // would split the row, and as it stands otherwise.
  const std::string REBUILT = "12   ^ 2013/05/08(Wed) 12:34:56.78 ID:ab,cdefg 名無し\"さん";
  static const struct {
    std::string header;
    bool allQp;
    std::string part;     // the header part as a reader reads it back
    const char* written;  // as the first table writes it, when not quoted
  } cases[] = {
      {REBUILT, false, REBUILT, nullptr},
      {REBUILT, true, "ALL QP" + REBUILT, nullptr},
      {"12   ^ 2013/05/08(Wed) 12:34:56.78 ID:ab\rcd N", false,
       "12   ^ 2013/05/08(Wed) 12:34:56.78 ID:ab\rcd N", nullptr},
      {"12   ^ 2013/05/08(Wed) 12:34:56.78 ID:abcdefg N", true,
       "ALL QP12   ^ 2013/05/08(Wed) 12:34:56.78 ID:abcdefg N",
       "4,03 07 12 19 01 02 04 ,ALL QP12   ^ 2013/05/08(Wed) 12:34:56.78 ID:abcdefg N\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.part);
    std::vector<std::string> thread = {DRAW, c.header, "03 07 12 19 01 02 04 "};
    if (c.allQp) thread.push_back("ALL QP");
    Tables t = tablesOf(thread, 100);
    if (c.written != nullptr) {
      EXPECT_EQ(t.first, c.written);
    }
    for (const std::string& table : {t.first, t.second}) {
      CsvTable csv = readCsv(table, "\n");
      ASSERT_TRUE(csv.wellFormed) << csv.fault << ": " << table;
      EXPECT_EQ(
          csv.records,
          (std::vector<std::vector<std::string>>{{"4", "03 07 12 19 01 02 04 ", sjis(c.part)}}));
    }
  }
  // Written as it stood, such a row was no CSV, or split where the line holds a comma.
  EXPECT_FALSE(readCsv("4,03 07 12 19 01 02 04 ,ALL QP" + REBUILT + "\n", "\n").wellFormed);
  CsvTable split = readCsv("4,03 07 12 19 01 02 04 ,12   ^ ID:ab,cdefg N\n", "\n");
  ASSERT_TRUE(split.wellFormed) << split.fault;
  EXPECT_EQ(split.records.at(0).size(), 4u);
}
