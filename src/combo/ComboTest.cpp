// The combination stage: line 1 checked, labels searched in table order, labelled lines
// replaced by their expansions, refused lines left as they stand, and its file errors.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "ComboExample.h"
#include "InScratchDir.h"
#include "Sjis.h"
#include "combo/Combo.h"

namespace {

// "cmb", a serial number, the minute and the second: cmb43-7-5.txt.
bool comboName(const std::string& name) {
  // %n stores how many characters were read and is not counted in the return value, so three
  // conversions mean a match; end starts at 0 so a name cut short fails the size check too, and
  // cmb43-7-5.txt gives 43, 7 and 5 with end equal to its 13 bytes.
  int serial, minute, second, end = 0;
  return std::sscanf(name.c_str(), "cmb%d-%d-%d.txt%n", &serial, &minute, &second, &end) == 3 &&
         end == static_cast<int>(name.size()) && minute < 60 && second <= 60;
}

// Each test works in the fixture's directory, through `dir`, where the stage writes its expansion
// files and reads and saves who.txt.
class ComboTest : public InScratchDir {};

TEST_F(ComboTest, Line1MustHoldALoto7Draw) {
  static const struct {
    std::string input;
    // The expected result of transforming() follows from this text: true only when it is empty.
    const char* error;  // "" when the stage goes on
  } cases[] = {
      {DRAW + "\n", ""},
      {"01 02 03 04 05 06 07 08 09 -remark\n", ""},
      {DRAW.substr(0, 26) + "\nbody\n", "e9: ADD THE DRAW TO LINE-1 OF WHO.TXT"},
      {"01 02 03 04 05 06\n", "e10: TOO FEW GAPS"},
      {"01 02 03 04 05 06 \n", "e36: MINILOTO"},
      {"01 02 03 04 05 06 -A -12\n", "e36: MINILOTO"},
      {"01 02 03 04 05 06 07 \n", "e35: LOTO6"},
      {"01 02 03 04 05 06 07 -x\n", "e35: LOTO6"},
      {"\n" + DRAW + "\n", "e10: TOO FEW GAPS"},  // an empty line 1 holds no gaps
      {"", "e11(Line-1): in.getline(c, BUFFER_SIZE )"},
      // Line 1 is read with the 2048-byte limit: 2047 bytes pass, 2048 are refused.
      {DRAW + "-" + std::string(2047 - 28, 'x') + "\n", ""},
      {DRAW + "-" + std::string(2048 - 28, 'x') + "\n", "e11(Line-1): in.getline(c, BUFFER_SIZE )"},
  };
  for (bool firstLine : {true, false}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(c.input.substr(0, 40) + (firstLine ? " (line 1 kept)" : " (line 1 dropped)"));
      Combo combo(firstLine, OutputNaming{true, true});
      EXPECT_EQ(combo.transforming(c.input), *c.error == '\0');
      EXPECT_EQ(combo.inquiry(), c.error);
    }
  }
}

// The search is static and needs no stage; a label counts wherever it stands on the line, inside a
// longer number too.
TEST_F(ComboTest, LabelsAreSearchedInTableOrder) {
  static const struct {
    const char* line;
    const char* label;  // nullptr for an unlabelled line
  } cases[] = {
      {"01 02 03 04 05 06 07 08 8to7", "8to7"},
      {"01 02 03 04 05 06 07 08 18to7", "8to7"},
      {"01 02 03 04 05 06 07 08 09 10to7", "10to7"},
      {"01 02 03 04 05 06 07 08 09 10 11 11to7", "11to7"},
      {"01 02 03 04 05 06 07 08 09 10to6", "10to6"},
      {"9to7 and 7to6", "7to6"},  // table order, not line order
      {"8to7 8to5", "8to5"},
      {"x6to5", "6to5"},
      {"tototo9to6to", "9to6"},
      {"11to6 1to7 5to7 12to7 8to8 8 to7 8To7", nullptr},
      {"8to", nullptr},
      {"", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const ComboLabel* found = Combo::searchingItemSequence(c.line);
    if (c.label == nullptr) {
      EXPECT_EQ(found, nullptr);
    } else {
      ASSERT_NE(found, nullptr);
      EXPECT_EQ(found->label, c.label);
      // Every label ends in its single target digit, so that digit must equal targetSize: "10to6"
      // gives 6.
      EXPECT_EQ(found->targetSize, c.label[std::string(c.label).size() - 1] - '0');
    }
  }
}

// Of the four labelled lines, the two 8to7 lines expand; the 8to6 and 7to5 lines are dropped;
// "1to7" matches no label and stays. The "mine: " line is cut at its first number and loses its
// trailing blanks, so its picks keep the order written there, 08 down to 01.
TEST_F(ComboTest, LabelledLinesAreReplacedByTheirExpansion) {
  const std::string header = sjis("12 ：名無しさん ：2013/05/08(水) 12:34:56.78 ID:abcdefgh");
  const std::string body =
      "before the first post\n"
      "01 02 03 04 05 06 07 08 8to7\n" +
      header + "\n" +
      "\n"
      "x\n"
      "01 02 03 04 05 06 07 08 09 8to6\n"
      "12 13 14 15 16 17 18 7to5\n"
      "mine: 08 07 06 05 04 03 02 01 8to7  \n"
      "01 02 03 04 05 06 07 1to7\n";
  const std::string expandedBody = "before the first post\n" + EIGHT_PICKS + header + "\n" +
                                   "\n"
                                   "x\n"
                                   "08 07 06 05 04 03 02 \n"
                                   "08 07 06 05 04 03 01 \n"
                                   "08 07 06 05 04 02 01 \n"
                                   "08 07 06 05 03 02 01 \n"
                                   "08 07 06 04 03 02 01 \n"
                                   "08 07 05 04 03 02 01 \n"
                                   "08 06 05 04 03 02 01 \n"
                                   "07 06 05 04 03 02 01 \n"
                                   "01 02 03 04 05 06 07 1to7\n";
  for (bool firstLine : {true, false}) {
    SCOPED_TRACE(firstLine ? "line 1 kept" : "line 1 dropped");
    Combo combo(firstLine, OutputNaming{true, true});
    ASSERT_TRUE(combo.transforming(DRAW + "\r\n" + body)) << combo.inquiry();
    EXPECT_EQ(combo.result(), (firstLine ? DRAW + "\n\n" : "") + expandedBody);
    // The first field of the naming asks for the output to be written over who.txt.
    EXPECT_EQ(combo.altered(), "who.txt");

    // One name per labelled line; only the seven-number labels have a file.
    const std::vector<std::string>& names = combo.names();
    // A name is taken for each of the four labelled lines, also the dropped five- and six-number
    // ones, so a serial number is drawn for each.
    ASSERT_EQ(names.size(), 4u);
    for (const std::string& name : names) {
      EXPECT_TRUE(comboName(name)) << name;
    }
    // The file holds the same lines that were put into the post.
    EXPECT_EQ(dir.read(names[0]), EIGHT_PICKS);
    EXPECT_FALSE(dir.exists(names[1]));
    EXPECT_FALSE(dir.exists(names[2]));
    EXPECT_TRUE(dir.exists(names[3]));
  }
}

TEST_F(ComboTest, ALineTheExpanderRefusesStaysAsItStands) {
  // The second line carries no eighth number, the third has text after its label, and the fourth
  // ends in "18to7", which the expander does not take for a label although the search finds "8to7"
  // in it.
  static const char* const refused[] = {"01 02 03 04 05 06 07 8to7",
                                        "01 02 03 04 05 06 07 08 8to7 A",
                                        "01 02 03 04 05 06 07 08 18to7"};
  for (const char* line : refused) {
    SCOPED_TRACE(line);
    Combo combo(true, OutputNaming{true, true});
    // The first labelled line expands as usual, so the refused line is the second one and takes no
    // name.
    ASSERT_TRUE(combo.transforming(DRAW + "\n01 02 03 04 05 06 07 08 8to7\n" + line + "\nrest\n"))
        << combo.inquiry();
    EXPECT_EQ(combo.result(), DRAW + "\n\n" + EIGHT_PICKS + line + "\nrest\n");
    // Only the expanded line's file is made and named.
    ASSERT_EQ(combo.names().size(), 1u);
    EXPECT_EQ(dir.read(combo.names()[0]), EIGHT_PICKS);
    ASSERT_EQ(combo.notices().size(), 1u);
    // No header line precedes the refused line, so its notice begins with the
    // before-the-first-post wording.
    EXPECT_EQ(combo.notices()[0].find("before the first post, the line \"" + std::string(line) +
                                      "\" was left as it stands: the label \"8to7\" "),
              0u)
        << combo.notices()[0];
  }
}

TEST_F(ComboTest, ALabelInFrontOfTheNumbersIsNoneAndAQuoteIsNoPick) {
  Combo combo(true, OutputNaming{true, true});
  const std::string quote = "> 01 02 03 04 05 06 07 08 8to7";
  // Text in front of the numbers and a ">>12" reference are passed over and both lines expand; a
  // line opening with "> " counts as a quote, stays as it stands and takes no name.
  ASSERT_TRUE(combo.transforming(DRAW + "\n" + sjis("2口目 ") + "01 02 03 04 05 06 07 08 8to7\n" +
                                 ">>12 01 02 03 04 05 06 07 08 8to7\n" + quote + "\n"))
      << combo.inquiry();
  EXPECT_EQ(combo.result(), DRAW + "\n\n" + EIGHT_PICKS + EIGHT_PICKS + quote + "\n");
  EXPECT_EQ(combo.names().size(), 2u);
  EXPECT_TRUE(combo.notices().empty());
}

TEST_F(ComboTest, FileErrors) {
  Combo missing(true, OutputNaming{false, true});
  // A missing input fails at reading, before any name is taken.
  EXPECT_FALSE(missing.altering("none.txt"));
  EXPECT_EQ(missing.inquiry(), "e8: ifstream in( none.txt )");

  dir.write("who.txt", DRAW + "\n01 02 03 04 05 06 07 08 8to7\n");
  namespace fs = std::filesystem;
  // With every write permission removed, saving who.txt fails after the expansion file has been
  // written, so one name is kept and who.txt holds what it held.
  fs::permissions("who.txt",
                  fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  Combo readOnly(true, OutputNaming{true, true});
  EXPECT_FALSE(readOnly.altering("who.txt"));
  EXPECT_EQ(readOnly.inquiry(), "e1: ofstream saveFile( who.txt )");
  EXPECT_EQ(readOnly.names().size(), 1u);
  EXPECT_EQ(dir.read("who.txt"), DRAW + "\n01 02 03 04 05 06 07 08 8to7\n");
}

}  // namespace
