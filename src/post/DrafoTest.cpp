// The draft-to-formal stage: wide characters made ASCII, the table read and applied row by row
// (the fast path held to a plain one), body lines only, self-feeding rows, missing files.
#include <gtest/gtest.h>

#include <random>

#include "InScratchDir.h"
#include "RowByRow.h"
#include "Sjis.h"
#include "post/Drafo.h"

namespace {
// The rows a first run writes to drafo.csv.
const char* const DEFAULT_ROWS =
    "&#160;, ,\n&nbsp;, ,\na,A,\nl,L,\np,P,\nq,Q,\n\\,, ,\n., ,\n      , ,\n     , ,\n"
    "    , ,\n   , ,\n  , ,\n 1 , 01 ,\n 2 , 02 ,\n 3 , 03 ,\n 4 , 04 ,\n 5 , 05 ,\n"
    " 6 , 06 ,\n 7 , 07 ,\n 8 , 08 ,\n 9 , 09 ,\nALLQP,ALL QP,\n|,/,\n";

const std::string DRAW = "01 02 03 04 05 06 07 08 09 ";

std::string header(int number) {
  return std::to_string(number) + " ：名無しさん：2013/05/08(水) 12:34:56.78 ID:abcdefgh";
}

using Fields = std::vector<std::string>;

struct Pair {
  std::string in;
  std::string out;
};
}  // namespace

TEST(Drafo, WideCharactersBecomeAscii) {
  Drafo stage("drafo.csv", true, OutputNaming{false, false});
  const Pair cases[] = {
      {"　，、・", "    "},
      {"０１２３４５６７８９", "0123456789"},
      {"ａＡｌＬｐＰｑＱ", "AALLPPQQ"},  // lower case becomes upper case
      {"ｑｐ", "QP"},
      {"｜／", "|/"},
      {"ぬるぽＢｂ＃", "ぬるぽＢｂ＃"},  // characters without a narrow form stay
      {"ｱ､ｲ･ｳ", "ｱ ｲ ｳ"},                // half-width katakana stay, but for comma and dot
      {"≠P", "≠P"},  // the trail byte of ≠ and the P do not form a full-width 1
      {"1 ,\t~", "1 ,\t~"},
  };
  for (const Pair& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(utf8(stage.checkOneByOne(sjis(c.in))), c.out);
  }
  // Bytes outside the lead ranges pass, and a lead byte that ends the line is kept.
  EXPECT_EQ(stage.checkOneByOne("\x80\xfd\xfe\xff"), "\x80\xfd\xfe\xff");
  EXPECT_EQ(stage.checkOneByOne("12\x82"), "12\x82");
  EXPECT_EQ(stage.checkOneByOne(sjis("１") + "\x82"), "1\x82");
}

TEST(Drafo, ReadsTheTableRowByRow) {
  Drafo stage("drafo.csv", true, OutputNaming{false, false});
  stage.readingCsvToProduceArrays(DEFAULT_ROWS);
  EXPECT_EQ(stage.draftFields(),
            (Fields{"&#160;", "&nbsp;", "a",    "l",   "p",   "q",   ",",     ".",
                    "      ", "     ",  "    ", "   ", "  ",  " 1 ", " 2 ",   " 3 ",
                    " 4 ",    " 5 ",    " 6 ",  " 7 ", " 8 ", " 9 ", "ALLQP", "|"}));
  EXPECT_EQ(stage.formalFields(),
            (Fields{" ",    " ",    "A",    "L",    "P",    "Q",    " ",      " ",
                    " ",    " ",    " ",    " ",    " ",    " 01 ", " 02 ",   " 03 ",
                    " 04 ", " 05 ", " 06 ", " 07 ", " 08 ", " 09 ", "ALL QP", "/"}));

  struct Case {
    const char* what;
    std::string table;
    Fields drafts;
    Fields formals;
  };
  const std::string longest = std::string(TO_BUFFER_SIZE - 4, 'x') + ",y,";
  const Case cases[] = {
      {"an empty field is stored as \\a", "x,,\n,y,\n", {"x", "\\a"}, {"\\a", "y"}},
      {"only the first backslash of a field goes",
       "a\\b,\\\\c,\n\\,\\,,z,\n",
       {"ab", ",\\,"},
       {"\\c", "z"}},
      {"CRLF rows", "x,y,\r\n", {"x"}, {"y"}},
      {"a formal on the next row", "a,\nb,\n", {"a"}, {"b"}},
      {"a backslash that ends a row escapes the next row's first byte",
       "ab\\\n,c,d,\n",
       {",c"},
       {"d"}},
      {"four commas make two rows", "a,b,c,d,\n", {"a", "c"}, {"b", "d"}},
      {"a row of 383 bytes is read",
       longest + "\n",
       {longest.substr(0, TO_BUFFER_SIZE - 4)},
       {"y"}},
      {"a row of 384 bytes ends the table", "a,b,\nx" + longest + "\nc,d,\n", {"a"}, {"b"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    stage.readingCsvToProduceArrays(c.table);
    EXPECT_EQ(stage.draftFields(), c.drafts);
    EXPECT_EQ(stage.formalFields(), c.formals);
  }
}

TEST(Drafo, AppliesTheRowsInTableOrder) {
  struct Case {
    const char* what;
    std::string table;
    std::string in;
    std::string out;
  };
  const Case cases[] = {
      {"three blanks to one, then two to one", "   , ,\n  , ,\n", "a    b", "a b"},
      {"two blanks to one, then three to one", "  , ,\n   , ,\n", "a    b", "a  b"},
      {"an inserted formal is not scanned again", "a,aa,\n", "aa", "aaaa"},
      {"occurrences do not overlap, from the left", "aa,b,\n", "aaa", "ba"},
      {"one row's result feeds the next", "a,b,\nb,c,\n", "ab", "cc"},
      {"the escaped comma row turns every comma into a blank", "\\,, ,\n", "1,2,,3", "1 2  3"},
      {"an empty formal puts in \\a", "x,,\n", "axb", "a\\ab"},
      {"an empty table changes nothing", "", " 1 2", " 1 2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Drafo stage("drafo.csv", true, OutputNaming{false, false});
    stage.readingCsvToProduceArrays(c.table);
    EXPECT_EQ(stage.replaceDraftWithFormal(c.in), c.out);
  }
}

TEST(Drafo, SkippingRowsGivesTheSameBytesAsApplyingEveryRow) {
  const std::string tables[] = {
      DEFAULT_ROWS,
      // Rows whose formals make or break the drafts of later rows.
      "a,ab,\nbb,b,\nb a,a  a,\n  ,a,\nab,,\n\\a,b ,\nbab,a,\n",
  };
  const std::string alphabet = " 0123456789ab,.|&#;nsplqALQP\\";
  std::mt19937 random(20130508);
  for (const std::string& table : tables) {
    Drafo stage("drafo.csv", true, OutputNaming{false, false});
    stage.readingCsvToProduceArrays(table);
    for (int n = 0; n < 3000; ++n) {
      std::string line(random() % 40, ' ');
      for (char& c : line) c = alphabet[random() % alphabet.size()];
      std::string expected = line;
      ASSERT_TRUE(rowByRow(expected, stage.draftFields(), stage.formalFields()));
      ASSERT_EQ(stage.replaceDraftWithFormal(line), expected) << "line '" << line << "'";
    }
  }
}

TEST(Drafo, BodyLinesTakeTheirFormalForm) {
  Drafo stage("drafo.csv", true, OutputNaming{false, false});
  stage.readingCsvToProduceArrays(DEFAULT_ROWS);
  const Pair cases[] = {
      {"１　２、３", "01 02 03"},  // full-width digits, space and comma
      {"1 2 3", "01 02 03"},       // a single digit at either end gets its 0 too
      {"7,8.9", "07 08 09"},
      {"11,17,23,29,3,4,6", "11 17 23 29 03 04 06"},  // a pick of 20 bytes, to be examined
      {"5", "05"},
      {"１，２ ", "01 02 "},  // a line that ends with a blank keeps it
      {"1 2 3 ", "01 02 03 "},
      {"10  11   12    13", "10 11 12 13"},
      {"ｑｐ", "QP"},
      {"allqp ｱｲ", "ALL QP ｱｲ"},
      {"1&nbsp;2&#160;3", "01 02 03"},
      {"01|02｜03", "01/02/03"},
      {"", ""},
      // A label in front of the pick stays as it stands: no row turns it into a number.
      {"1. ３ ９ 14", "1. 03 09 14"},
      {"１．　３　９", "1． 03 09"},
      {"２口目　３、９", "2口目 03 09"},
      {">>1  3 9", ">>1 03 09"},
      {"3. 買った", "03 買った"},  // a label names a pick that follows it
  };
  for (const Pair& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(utf8(std::string(stage.formalLine(sjis(c.in)))), c.out);
  }
}

TEST(Drafo, ARowThatReplacesTheBlanksPutAroundALineKeepsItsFormal) {
  // The blanks put in front of the line and behind it are taken off again only while they
  // are still there.
  Drafo stage("drafo.csv", true, OutputNaming{false, false});
  stage.readingCsvToProduceArrays(" x,y,\n q, z,\n1 ,1-,\n");
  EXPECT_EQ(stage.formalLine("x1"), "y1-");
  EXPECT_EQ(stage.formalLine("a x1"), "ay1-");
  EXPECT_EQ(stage.formalLine("q1"), "z1-");
  EXPECT_EQ(stage.formalLine("q1 "), "z1-");  // the line's own blank
  EXPECT_EQ(stage.formalLine("q2"), "z2");
}

TEST(Drafo, ConvertsBodyLinesOnly) {
  const std::string A = header(1), B = "2 ：ｑｐ さん：2013/05/08(水) 12:35:56.78 ID:abcdefgh";
  const std::string longLine = std::string(2500, '7') + "　７ ７";
  struct Case {
    const char* what;
    std::string input;
    std::string output;
    bool firstLine;
  };
  const Case cases[] = {
      {"line 1 and headers stay as they are", "１ ２\nx 1 2\n" + A + "\n１　２\n" + B + "\nｑｐ\n",
       "１ ２\n\nx 01 02\n" + A + "\n01 02\n" + B + "\nQP\n", true},
      {"without the draw line 1 is dropped", "１ ２\nx 1 2\n" + A + "\n", "x 01 02\n" + A + "\n",
       false},
      {"CRLF text", "１ ２\r\n" + A + "\r\n1 2\r\n", "１ ２\n\n" + A + "\n01 02\n", true},
      {"a long body line is converted whole", "１ ２\n" + longLine + "\n",
       // A row's draft is not looked for again in the formal it put in: the second " 7 "
       // shares its blank with the first.
       "１ ２\n\n" + std::string(2500, '7') + " 07 7\n", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Drafo stage("drafo.csv", c.firstLine, OutputNaming{false, false});
    stage.readingCsvToProduceArrays(DEFAULT_ROWS);
    ASSERT_TRUE(stage.transforming(sjis(c.input))) << stage.inquiry();
    EXPECT_EQ(utf8(std::string(stage.result())), c.output);
  }
  Drafo stage("drafo.csv", true, OutputNaming{false, false});
  for (const std::string& input : {std::string(), std::string(BUFFER_SIZE, '1') + "\nx\n"}) {
    EXPECT_FALSE(stage.transforming(input));
    EXPECT_EQ(stage.inquiry(), "e16(Line-1): in.getline(c, BUFFER_SIZE) ");
  }
}

// Found while fuzzing the conversion, whose target had to leave such tables out: rows that
// feed each other ("a,aa," again and again) made a line grow until the memory ran out and
// the run died.
TEST(Drafo, SelfFeedingRowsFailTheStageInsteadOfExhaustingMemory) {
  std::string doubling;
  for (int i = 0; i < 40; ++i) doubling += "a,AA,\nA,aa,\n";
  Drafo stage("drafo.csv", true, OutputNaming{false, false});
  stage.readingCsvToProduceArrays(doubling);
  EXPECT_FALSE(stage.transforming(DRAW + "\n" + header(1) + "\nb\na\n"));
  EXPECT_TRUE(stage.overgrown());
  EXPECT_EQ(stage.inquiry(),
            "replaceDraftWithFormal( drafo.csv ): the rows make the text grow without bound");

  // Growth within the bound is ordinary work: sixteen times, or a long formal on a long line.
  const std::string longFormal(380, 'x');  // the longest formal of a row of 383 bytes
  const struct {
    std::string table;
    std::string line;
    std::string formal;
  } bounded[] = {
      {"a,aa,\naa,aaaa,\naaaa,aaaaaaaa,\naaaaaaaa,aaaaaaaaaaaaaaaa,\n", "a", std::string(16, 'a')},
      {"a," + longFormal + ",\n", std::string(1000, 'a'),
       [&] {
         std::string out;
         for (int i = 0; i < 1000; ++i) out += longFormal;
         return out;
       }()},
  };
  for (const auto& c : bounded) {
    Drafo grown("drafo.csv", true, OutputNaming{false, false});
    grown.readingCsvToProduceArrays(c.table);
    ASSERT_TRUE(grown.transforming(DRAW + "\n" + c.line + "\n")) << grown.inquiry();
    EXPECT_EQ(std::string(grown.result()), DRAW + "\n\n" + c.formal + "\n");
  }
}

// The stage writes its output and serial.txt into the current directory.
using DrafoFiles = InScratchDir;

// The chain hands this stage the file the exclusion stage has just written, and the start of
// every run makes a missing table anew, so these two failures are met here only.
TEST_F(DrafoFiles, ReportsAMissingInputOrTable) {
  Drafo missingInput("drafo.csv", true, OutputNaming{true, false});
  EXPECT_FALSE(missingInput.altering("gone.txt"));
  EXPECT_EQ(missingInput.inquiry(), "e15: ifstream in( gone.txt )");

  dir.write("in.txt", DRAW + "\n1 2\n");
  Drafo missingTable("drafo.csv", true, OutputNaming{true, false});
  EXPECT_FALSE(missingTable.altering("in.txt"));
  EXPECT_EQ(missingTable.inquiry(), "e18: ifstream in( drafo.csv )");
  EXPECT_FALSE(dir.exists("who.txt"));

  dir.write("drafo.csv", DEFAULT_ROWS);
  Drafo stage("drafo.csv", true, OutputNaming{true, false});
  ASSERT_TRUE(stage.altering("in.txt")) << stage.inquiry();
  EXPECT_EQ(stage.altered(), "who.txt");
  EXPECT_EQ(dir.read("who.txt"), DRAW + "\n\n01 02\n");
}
