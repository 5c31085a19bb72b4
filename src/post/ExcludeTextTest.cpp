// The exclusion stage: every post whose body holds an entry dropped, line 1, the list file.
#include <gtest/gtest.h>

#include "InScratchDir.h"
#include "Sjis.h"
#include "post/ExcludeText.h"
#include "thread/ErrorTexts.h"

namespace {
const std::string DRAW = "01 02 03 04 05 06 07 08 09 ";

std::string header(int number) {
  return std::to_string(number) + " ：名無しさん：2013/05/08(水) 12:34:56.78 ID:abcdefgh";
}

using Entries = std::vector<std::string>;

// The text the stage leaves of `input` with the entries `list`, all in readable UTF-8.
std::string excluded(const Entries& list, const std::string& input, bool firstLine = true) {
  Entries entries;
  for (const std::string& entry : list) entries.push_back(sjis(entry));
  ExcludeText stage("exclude.txt", firstLine, OutputNaming{false, false});
  EXPECT_TRUE(stage.transforming(sjis(input), entries)) << stage.inquiry();
  return utf8(std::string(stage.result()));
}

// The stage reads its list and writes its output in the current directory.
using ExcludeFiles = InScratchDir;

struct Case {
  const char* what;
  Entries list;
  std::string input;
  std::string output;
  bool firstLine;
};
}  // namespace

TEST(ExcludeText, DropsEveryPostWhoseBodyHoldsAnEntry) {
  const std::string A = header(1), B = header(2), C = header(3);
  const Case cases[] = {
      {"a post holding an entry goes, header and all",
       {"ぬるぽ"},
       DRAW + "\n" + A + "\na1\na2 ぬるぽ\na3\n" + B + "\nb1\n",
       DRAW + "\n\n" + B + "\nb1\n",
       true},
      {"an empty list excludes nothing",
       {},
       DRAW + "\nlead\n" + A + "\na1\n" + B + "\nb1\n",
       DRAW + "\n\nlead\n" + A + "\na1\n" + B + "\nb1\n",
       true},
      {"a header holding an entry stays; only body lines are tested",
       {"ID:abc"},
       DRAW + "\n" + A + "\na1\n",
       DRAW + "\n\n" + A + "\na1\n",
       true},
      {"an excluded last post leaves one empty line and nothing of the post",
       {"ぬるぽ"},
       DRAW + "\n" + A + "\na1\n" + B + "\nb1\nぬるぽ\nb3\n",
       DRAW + "\n\n" + A + "\na1\n\n",
       true},
      {"two excluded posts in a row both go; the post after them stays",
       {"ぬるぽ", " ID:"},
       DRAW + "\n" + A + "\nぬるぽ\n" + B + "\n>>1" + B.substr(1) + "\n" + C + "\nc1\n",
       DRAW + "\n\n" + C + "\nc1\n",
       true},
      {"a header after an excluded post stays, also as the last line",
       {"ぬるぽ"},
       DRAW + "\n" + A + "\nぬるぽ\n" + B,
       DRAW + "\n\n" + B + "\n",
       true},
      {"the lines before the first header go with their empty header",
       {"ぬるぽ"},
       DRAW + "\nlead\nぬるぽ\n" + A + "\na1\n",
       DRAW + "\n" + A + "\na1\n",
       true},
      {"without the draw, line 1 is neither written nor tested",
       {"ぬるぽ"},
       "ぬるぽ\nlead\n" + A + "\na1\n",
       "lead\n" + A + "\na1\n",
       false},
      {"entries are plain bytes: no case folding, no trimming",
       {"nurupo "},
       DRAW + "\n" + A + "\nNURUPO \nnurupo\n" + B + "\nnurupo x\n",
       DRAW + "\n\n" + A + "\nNURUPO \nnurupo\n\n",
       true},
      {"a CRLF text reads like LF",
       {"ぬるぽ"},
       DRAW + "\r\n" + A + "\r\na1\r\n" + B + "\r\nぬるぽ\r\n",
       DRAW + "\n\n" + A + "\na1\n\n",
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(excluded(c.list, c.input, c.firstLine), c.output);
  }
}

TEST(ExcludeText, ABodyLineHasNoLengthLimit) {
  const std::string A = header(1), B = header(2);
  const std::string longLine(3000, 'x');
  // A long body line is an ordinary line: it is kept whole, and an entry at its end counts.
  EXPECT_EQ(excluded({"ぬるぽ"}, DRAW + "\n" + A + "\n" + longLine + "\n" + B + "\n" + longLine +
                                     "ぬるぽ\nb2\n"),
            DRAW + "\n\n" + A + "\n" + longLine + "\n\n");
}

TEST(ExcludeText, Line1MustBeReadable) {
  ExcludeText stage("exclude.txt", true, OutputNaming{false, false});
  for (const std::string& input : {std::string(), std::string(BUFFER_SIZE, '1') + "\nx\n"}) {
    EXPECT_FALSE(stage.transforming(input, {}));
    EXPECT_EQ(stage.inquiry(), "e22(Line-1): in.getline(c, BUFFER_SIZE) ");
  }
  // The longest line 1 that fits the buffer is read, also without the draw.
  ExcludeText noDraw("exclude.txt", false, OutputNaming{false, false});
  ASSERT_TRUE(noDraw.transforming(std::string(BUFFER_SIZE - 1, '1') + "\nx\n", {"y"}));
  EXPECT_EQ(noDraw.result(), "x\n");
}

// The list file, as the stage reads it: an empty line stands for "\\a" (it would otherwise
// match every line), CRLF lines lose their CR, and a line of BUFFER_SIZE bytes ends the list.
TEST_F(ExcludeFiles, ReadsTheListFile) {
  const std::string A = header(1), B = header(2), C = header(3), D = header(4);
  dir.write("in.txt", sjis(DRAW + "\n" + A + "\na1\n" + B + "\nb1 \\a\n" + C + "\nぬるぽ\n" + D +
                           "\nlater\n"));
  dir.write("list.txt", sjis("\r\nぬるぽ\r\n") + std::string(BUFFER_SIZE, 'y') + "\nlater\n");
  ExcludeText stage("list.txt", true, OutputNaming{true, false});
  ASSERT_TRUE(stage.altering("in.txt")) << stage.inquiry();
  EXPECT_EQ(stage.altered(), "who.txt");
  EXPECT_EQ(utf8(dir.read("who.txt")), DRAW + "\n\n" + A + "\na1\n" + D + "\nlater\n");
}
