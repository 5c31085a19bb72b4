// The loto-line cutters: the first digit, the cut after the seventh number and after each
// separator, the axis mark, and a long line used up call by call.
#include <gtest/gtest.h>

#include <vector>

#include "Sjis.h"
#include "post/lotoLine.h"

namespace {

const std::string AXIS = "\x8E\xB2";  // 軸

template <class Cutter>
std::vector<std::string> piecesOf(Cutter& cutter) {
  std::vector<std::string> pieces;
  // A cutter that stops shortening its text would loop for ever; 100 calls are far more
  // than any line below needs.
  for (int calls = 0; calls < 100; ++calls) {
    std::string_view piece = cutter.nextPiece();
    // An empty piece ends the line and is never stored, so a case whose line is empty expects no
    // pieces at all.
    if (piece.empty()) return pieces;
    pieces.emplace_back(piece);
  }
  // Reached only after 100 non-empty pieces: the test fails, but it still returns what it gathered
  // so that the comparison after it shows those pieces.
  ADD_FAILURE() << "the cutter did not end";
  return pieces;
}

// One table row: a label for the trace, the line to cut and the pieces expected from it, in order.
struct CutCase {
  const char* what;
  std::string line;
  std::vector<std::string> pieces;
};

// Cuts `line` to its end: every piece shortens the text still to cut by its own length and
// is one pick; the pieces join back into the line.
template <class Cutter>
void expectShortening(Cutter& cutter, const std::string& line, int picks) {
  std::string joined;
  // Before the first call the rest is the whole line. These lines start with a digit, so no
  // leading text is dropped, and the pieces can join back into the line byte for byte.
  size_t left = cutter.rest().size();
  EXPECT_EQ(left, line.size());
  int pieces = 0;
  for (;;) {
    std::string_view piece = cutter.nextPiece();
    if (piece.empty()) break;
    ++pieces;
    size_t now = cutter.rest().size();
    // ASSERT stops this test at once when a piece leaves the rest unchanged, where an EXPECT would
    // let the loop run on without end.
    ASSERT_LT(now, left) << "piece " << pieces << " did not shorten the text";
    EXPECT_EQ(left - now, piece.size());
    left = now;
    // With 2000 identical picks, a cut in the wrong place would give a piece whose first 20 bytes
    // are not one whole pick.
    EXPECT_EQ(piece.substr(0, 20), "01 02 03 04 05 06 07");
    joined += piece;
  }
  EXPECT_EQ(left, 0u);
  EXPECT_EQ(pieces, picks);
  EXPECT_EQ(joined, line);
}

}  // namespace

TEST(FirstNumber, FindsTheFirstDigit) {
  // Positions are counted in bytes: the two mark bytes in front of "12" put its first digit at 2.
  static const struct {
    std::string text;
    int expected;
  } cases[] = {
      {"", -1}, {"no digits", -1}, {"0", 0}, {"ab 9x", 3}, {AXIS + "12", 2}, {"  7 8", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(firstNumber(c.text), c.expected);
  }
}

TEST(Gaps, CutsAfterTheSeventhNumberWhenTheNextCannotContinue) {
  const CutCase cases[] = {
      {"two picks, the second starting lower",
       "01 02 03 04 05 06 07 01 05 10 15 20 25 30",
       {"01 02 03 04 05 06 07 ", "01 05 10 15 20 25 30"}},
      {"a rising eighth number continues the pick",
       "01 02 03 04 05 06 07 08",
       {"01 02 03 04 05 06 07 08"}},
      {"fourteen rising numbers stay one pick",
       "01 02 03 04 05 06 07 11 12 13 14 15 16 17",
       {"01 02 03 04 05 06 07 11 12 13 14 15 16 17"}},
      {"an eighth number above 37 starts a piece",
       "01 02 03 04 05 06 07 38",
       {"01 02 03 04 05 06 07 ", "38"}},
      {"a comment after the pick",
       "01 02 03 04 05 06 07 good luck",
       {"01 02 03 04 05 06 07", " good luck"}},
      {"a quick-pick mark keeps the line whole",
       "01 02 03 04 05 06 07 QP",
       {"01 02 03 04 05 06 07 QP"}},
      {"a lone blank after the pick goes", "01 02 03 04 05 06 07 ", {"01 02 03 04 05 06 07"}},
      {"a comment without digits comes back whole", "no numbers here", {"no numbers here"}},
      {"the text in front of the first digit goes", "my pick: 01 02 03", {"01 02 03"}},
      {"exactly seven numbers", "01 02 03 04 05 06 07", {"01 02 03 04 05 06 07"}},
      {"an empty line gives no piece", "", {}},
      {"a double space is two gaps: the sixth comes one number early",
       "01  02 03 04 05 06 07 01 02 03 04 05 06 07",
       {"01  02 03 04 05 06 07 01 02 03 04 05 06 07"}},
      {"a single-digit eighth number with no digit after it starts a piece",
       "01 02 03 04 05 06 07 8",
       {"01 02 03 04 05 06 07 ", "8"}},
      {"a single-digit seventh number",
       "01 02 03 04 05 06 7 01 02 03 04 05 06 07",
       {"01 02 03 04 05 06 7 ", "01 02 03 04 05 06 07"}},
      {"a seventh field without a number cannot be continued",
       "01 02 03 04 05 06 xx 08 09",
       {"01 02 03 04 05 06 xx ", "08 09"}},
      {"a label in front of the pick is text that goes",
       sjis("2口目 03 09 14 21 26 30 18"),
       {"03 09 14 21 26 30 18"}},
      {"so is an anchor", ">>1 03 09 14 21 26 30 18", {"03 09 14 21 26 30 18"}},
      {"a label after the seventh number begins the next pick",
       sjis("1口目 01 02 03 04 05 06 07 12口目 13 14 15 16 17 18 19"),
       {"01 02 03 04 05 06 07 ", "13 14 15 16 17 18 19"}},
      {"an anchor too",
       "01 02 03 04 05 06 07 >>2 08 09 10 11 12 13 14",
       {"01 02 03 04 05 06 07 ", "08 09 10 11 12 13 14"}},
  };
  for (const CutCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Every case uses a seven-ball game with the axis flag off, so any text in front of the first
    // digit of a piece is dropped.
    Gaps cutter(c.line, 7, false);
    EXPECT_EQ(piecesOf(cutter), c.pieces);
  }
}

TEST(Gaps, TheHighestBallFollowsTheGame) {
  // 38 continues a six-ball pick (highest ball 43) but not a seven-ball one.
  Gaps six("01 02 03 04 05 06 38", 6, false);
  EXPECT_EQ(piecesOf(six), (std::vector<std::string>{"01 02 03 04 05 06 38"}));
  Gaps seven("01 02 03 04 05 06 07 38", 7, false);
  EXPECT_EQ(piecesOf(seven), (std::vector<std::string>{"01 02 03 04 05 06 07 ", "38"}));
}

TEST(MultiLoto, CutsAfterEachSeparator) {
  const CutCase cases[] = {
      {"two picks joined by the separator",
       "01 02 03 04 05 06 07/11 12 13 14 15 16 17",
       {"01 02 03 04 05 06 07/", "11 12 13 14 15 16 17"}},
      {"blanks after a separator go with the leading text",
       "pick 01 02 03/ 04 05 06/ x 07",
       {"01 02 03/", "04 05 06/", "07"}},
      {"a separator at the end", "01 02 03/", {"01 02 03/"}},
      {"a line without the separator is one piece", "01 02 03 04", {"01 02 03 04"}},
      {"a line without digits comes back whole", "a / b", {"a / b"}},
      {"an empty line gives no piece", "", {}},
      {"separators between numbers that make a pick join it",
       "02/09/14/21/30/33/37",
       {"02/09/14/21/30/33/37"}},
      {"blanks around them too",
       "03 / 09 / 14 / 21 / 01 / 02 / 04",
       {"03 / 09 / 14 / 21 / 01 / 02 / 04"}},
      {"after seven numbers a separator cuts",
       "01/02/03/04/05/06/07/08/09/10/11/12/13/14",
       {"01/02/03/04/05/06/07/", "08/09/10/11/12/13/14"}},
      {"fewer than seven numbers make no pick to join",
       sjis("05/11/17/23 だけは鉄板"),
       {"05/", "11/", "17/", sjis("23 だけは鉄板")}},
      {"a date holds no separator",
       sjis("2024/09/05(木) に 03 09"),
       {sjis("2024/09/05(木) に 03 09")}},
      {"labels in front of the picks go",
       "1) 01 02 03 04 05 06 07 / 2) 08 09 10 11 12 13 14",
       {"01 02 03 04 05 06 07 /", "08 09 10 11 12 13 14"}},
  };
  for (const CutCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Every case cuts on "/" with the axis flag off. In the four-number case a join could not
    // reach seven numbers, so each separator cuts.
    MultiLoto cutter(c.line, "/", false);
    EXPECT_EQ(piecesOf(cutter), c.pieces);
  }
}

TEST(MultiLoto, TellsWhichPiecesHoldJoiningSeparators) {
  MultiLoto cutter("01/02/03/04/05/06/07/08 09 10 11 12 13 14/15", "/", false);
  EXPECT_EQ(cutter.nextPiece(), "01/02/03/04/05/06/07/");
  // The first piece's separators join its seven numbers, so joined is true even though its last
  // separator is where the cut falls.
  EXPECT_TRUE(cutter.joined());
  EXPECT_EQ(cutter.nextPiece(), "08 09 10 11 12 13 14/");
  // Blanks separate the numbers of the second piece; its only separator ends it and cuts, so
  // nothing is joined.
  EXPECT_FALSE(cutter.joined());
  EXPECT_EQ(cutter.nextPiece(), "15");
  // The last piece holds no separator at all.
  EXPECT_FALSE(cutter.joined());
}

TEST(Cutters, TheAxisMarkKeepsTheLeadingText) {
  std::string line = AXIS + " 01 02 03/04 05";
  Gaps gapsKeeping(line, 7, true);
  // With the flag set, the line holding the mark comes back whole. It holds only five numbers, so
  // Gaps finds no seventh number to cut after.
  EXPECT_EQ(piecesOf(gapsKeeping), (std::vector<std::string>{line}));
  Gaps gapsDropping(line, 7, false);
  // Without the flag, the mark and the blank after it are dropped as leading text.
  EXPECT_EQ(piecesOf(gapsDropping), (std::vector<std::string>{"01 02 03/04 05"}));
  MultiLoto multiKeeping(line, "/", true);
  // The mark stays on the first piece only. The second piece already starts at a digit, so nothing
  // is dropped from it.
  EXPECT_EQ(piecesOf(multiKeeping), (std::vector<std::string>{AXIS + " 01 02 03/", "04 05"}));
  // Once the text still to cut no longer holds the mark, leading text goes again.
  std::string late = "x 01 " + AXIS + "/y 02/z 03";
  MultiLoto multiLate(late, "/", true);
  // The first piece keeps "x " because the mark is still in the rest at that point; "y " and "z "
  // are dropped.
  EXPECT_EQ(piecesOf(multiLate), (std::vector<std::string>{"x 01 " + AXIS + "/", "02/", "03"}));
}

TEST(Cutters, EveryCallShortensALongLineUntilItIsUsedUp) {
  // 2000 picks on one line, each starting lower than the previous one ended: far beyond any
  // read limit, cut into one piece per pick.
  const int picks = 2000;
  std::string gapsLine;
  std::string multiLine;
  for (int i = 0; i < picks; ++i) {
    gapsLine += "01 02 03 04 05 06 07 ";
    multiLine += "01 02 03 04 05 06 07/";
  }
  // Dropping the final blank or separator makes the last pick end the line, so exactly 2000 pieces
  // come back and they join into the line.
  gapsLine.pop_back();
  multiLine.pop_back();

  Gaps gaps(gapsLine, 7, false);
  MultiLoto multi(multiLine, "/", false);
  // Gaps cuts after each seventh number, because the next pick's 01 cannot continue a pick that
  // ends at 07. MultiLoto cuts at each "/", since seven numbers stand in front of every one.
  expectShortening(gaps, gapsLine, picks);
  expectShortening(multi, multiLine, picks);
}
