// The line separation stage: body lines cut into one pick a line, every post closed by an empty
// line, a line 1 without a seven-ball draw refused, files it cannot read or write.
#include <gtest/gtest.h>

#include <filesystem>

#include "ScratchFiles.h"
#include "Sjis.h"
#include "post/NewLines.h"

namespace {

const std::string DRAW = "01 02 03 04 05 06 07 08 09 ";
// In list order: a line holding both is cut at the "/", the first listed that occurs, and its "|"
// stays inside a piece.
const std::vector<std::string> DEFAULT_LIST = {"/", "|"};

std::string header(const std::string& number) {
  return sjis(number + " ：名無し ：2013/05/08(水) 12:34:56.78 ID:abcdefgh");
}

struct SeparationCase {
  const char* what;
  bool firstLine;
  std::vector<std::string> separators;
  std::string input;  // after line 1
  std::string expected;
};

// Runs the stage with the working directory set to a scratch directory.
class InScratchDir {
 public:
  // previous is taken before the working directory moves into the scratch directory, so that the
  // destructor can move back.
  InScratchDir() : previous(std::filesystem::current_path()) {
    std::filesystem::current_path(dir.path());
  }
  // The destructor body runs before dir is destroyed, so the directory is left before the scratch
  // files go.
  ~InScratchDir() { std::filesystem::current_path(previous); }
  ScratchFiles dir;

 private:
  std::filesystem::path previous;
};

}  // namespace

TEST(NewLines, CutsBodyLinesAndClosesEveryPostWithAnEmptyLine) {
  const std::string longLine = [] {
    std::string line;
    for (int i = 0; i < 100; ++i) line += "03 08 15 21 27 30 35 ";
    line.pop_back();
    return line;
  }();
  // Each of the first 99 pieces ends after the gap following its seventh number, because the next
  // 03 does not rise above 35; the last piece has no blank left.
  const std::string longCut = [] {
    std::string lines;
    for (int i = 0; i < 99; ++i) lines += "03 08 15 21 27 30 35 \n";
    return lines + "03 08 15 21 27 30 35\n";
  }();
  // In the fourteen-number case, 11 follows 07, rises and is a ball up to 37, so Gaps keeps the
  // line whole; in the CRLF case the second 01 is lower than 07 and starts a new line.
  const SeparationCase cases[] = {
      {"the first entry of the list wins over the first separator of the line", true, DEFAULT_LIST,
       "01 02 03 04 05 06 07|11 12 13 14 15 16 17/21 22 23 24 25 26 27\n",
       DRAW + "\n\n01 02 03 04 05 06 07|11 12 13 14 15 16 17/\n21 22 23 24 25 26 27\n\n"},
      {"a separator that is not listed leaves the cutting to the gaps",
       true,
       {"/"},
       "03 08 15 21 27 30 35 ; 01 06 11 17 22 29 33\n",
       DRAW + "\n\n03 08 15 21 27 30 35 ; \n01 06 11 17 22 29 33\n\n"},
      {"fourteen rising numbers stay one line", true, DEFAULT_LIST,
       "01 02 03 04 05 06 07 11 12 13 14 15 16 17\n",
       DRAW + "\n\n01 02 03 04 05 06 07 11 12 13 14 15 16 17\n\n"},
      {"leading text goes, a line without digits stays, an empty line vanishes", true, DEFAULT_LIST,
       sjis("予想：") + "01 02 03 04 05 06 07\n\n" + sjis("がんばれ") + "\n",
       DRAW + "\n\n01 02 03 04 05 06 07\n" + sjis("がんばれ") + "\n\n"},
      {"every post, the last one too, ends with one empty line", true, DEFAULT_LIST,
       "01 02\n" + header("1") + "\n03 04\n" + header("2") + "\n",
       DRAW + "\n\n01 02\n\n" + header("1") + "\n03 04\n\n" + header("2") + "\n\n"},
      {"without line 1 the output starts with the first post", false, DEFAULT_LIST,
       header("1") + "\n01 02 03 04 05 06 07/11 12 13 14 15 16 17\n",
       header("1") + "\n01 02 03 04 05 06 07/\n11 12 13 14 15 16 17\n\n"},
      {"CRLF lines read like LF lines", true, DEFAULT_LIST,
       header("1") + "\r\n01 02 03 04 05 06 07 01 02 03 04 05 06 07\r\n",
       DRAW + "\n\n\n" + header("1") + "\n01 02 03 04 05 06 07 \n01 02 03 04 05 06 07\n\n"},
      {"a body line far beyond the read limit is cut like any other", true, DEFAULT_LIST,
       longLine + "\n", DRAW + "\n\n" + longCut + "\n"},
      {"an empty list leaves the cutting to the gaps",
       true,
       {},
       "01 02 03/04 05 06 07\n",
       DRAW + "\n\n01 02 03/04 05 06 07\n\n"},
      {"separators that join a pick become blanks", true, DEFAULT_LIST,
       "02/09/14/21/30/33/37\n03 / 09 / 14 / 21 / 01 / 02 / 04\n01 02 03/04 05 06 07 01 02 03 04 "
       "05 06 07\n",
       DRAW + "\n\n02 09 14 21 30 33 37\n03 09 14 21 01 02 04\n01 02 03 04 05 06 07 \n01 02 03 "
              "04 05 06 07\n\n"},
      {"a quote stays whole, a reply's anchor goes", true, DEFAULT_LIST,
       sjis("> 03 09 14 21 26 11 12 03 04\n＞ 01/02\n>>12 03 09 14 21 26 30 18\n"),
       DRAW + "\n\n" + sjis("> 03 09 14 21 26 11 12 03 04\n＞ 01/02\n03 09 14 21 26 30 18\n\n")},
  };
  for (const SeparationCase& c : cases) {
    SCOPED_TRACE(c.what);
    NewLines stage(c.firstLine, OutputNaming{true, false});
    ASSERT_TRUE(stage.transforming(DRAW + "\n" + c.input, c.separators)) << stage.inquiry();
    EXPECT_EQ(utf8(std::string(stage.result())), utf8(c.expected));
  }
}

TEST(NewLines, RefusesALine1WithoutASevenBallDraw) {
  const std::string body = "01 02 03 04 05 06 07\n";
  static const struct {
    std::string text;
    bool firstLine;
    const char* error;
  } cases[] = {
      {"", true, "e32(Line-1): in.getline(c, BUFFER_SIZE )"},
      {DRAW + "-" + std::string(2020, '9') + "\n" + body, true,
       "e32(Line-1): in.getline(c, BUFFER_SIZE )"},
      {"01 02 03 04 05 06 07 08 09\n" + body, true, "e30: ADD THE DRAW TO LINE-1 OF WHO.TXT"},
      {"01 02 03 04 05 06\n" + body, true, "e31: TOO FEW GAPS"},
      {"01 02 03 04 05 06 \n" + body, true, "e38: MINILOTO"},
      {"01 02 03 04 05 06 07 \n" + body, true, "e37: LOTO6"},
      {"01 02 03 04 05 06 07 \n" + body, false, "e37: LOTO6"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error);
    NewLines stage(c.firstLine, OutputNaming{true, false});
    EXPECT_FALSE(stage.transforming(c.text, DEFAULT_LIST));
    EXPECT_EQ(stage.inquiry(), c.error);
  }
  // A line 1 of 2047 bytes is still read.
  NewLines stage(true, OutputNaming{true, false});
  // 27 + 1 + 2019 = 2047 bytes, one below the refused length.
  EXPECT_TRUE(stage.transforming(DRAW + "-" + std::string(2019, '9') + "\n" + body, DEFAULT_LIST))
      << stage.inquiry();
}

TEST(NewLines, ReportsFilesItCannotReadOrWrite) {
  // altering() reads and writes file names relative to the working directory, here the scratch
  // directory.
  InScratchDir here;
  here.dir.write("in.txt", DRAW + "\n01 02 03 04 05 06 07\n");
  // Seven numbers ending in a blank: refused as e37, as in the refusal test.
  here.dir.write("bad.txt", "01 02 03 04 05 06 07 \n");

  NewLines missingInput(true, OutputNaming{true, false});
  EXPECT_FALSE(missingInput.altering("missing.txt"));
  EXPECT_EQ(missingInput.inquiry(), "e29: ifstream in( missing.txt )");

  // The draw is checked before the list is read.
  NewLines badDraw(true, OutputNaming{true, false});
  EXPECT_FALSE(badDraw.altering("bad.txt"));
  EXPECT_EQ(badDraw.inquiry(), "e37: LOTO6");

  // With a good draw, the missing separate.txt is the first failure.
  NewLines missingList(true, OutputNaming{true, false});
  EXPECT_FALSE(missingList.altering("in.txt"));
  EXPECT_EQ(missingList.inquiry(), "e2: ifstream in( separate.txt )");

  here.dir.write("separate.txt", "/\n|\n");
  // A directory named who.txt stands where the output goes, so saving to it fails.
  std::filesystem::create_directory(here.dir.at("who.txt"));
  NewLines unwritable(true, OutputNaming{true, false});
  EXPECT_FALSE(unwritable.altering("in.txt"));
  EXPECT_EQ(unwritable.inquiry(), "e12: ofstream saveFile( who.txt )");
}
