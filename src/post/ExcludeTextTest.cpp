#include "post/ExcludeText.h"

#include <gtest/gtest.h>

#include "Sjis.h"
#include "control/ErrorTexts.h"

namespace {
const std::string DRAW = "01 02 03 04 05 06 07 08 09 ";

std::string header(int number) {
  return std::to_string(number) + " ：名無しさん：2013/05/08(水) 12:34:56.78 ID:abcdefgh";
}

// The text the stage leaves of `input` (both readable UTF-8) with the list `list`.
std::string excluded(const std::string& list, const std::string& input, bool firstLine = true) {
  ExcludeText stage("exclude.txt", firstLine, false, false);
  stage.readingToProduceArray(sjis(list));
  EXPECT_TRUE(stage.excluding(sjis(input))) << stage.inquiry();
  return std::string(stage.result());
}

struct Case {
  const char* what;
  std::string list;
  std::string input;
  std::string output;
  bool firstLine;
};
}  // namespace

TEST(ExcludeText, DropsEveryPostWhoseBodyHoldsAnEntry) {
  const std::string A = header(1), B = header(2), C = header(3);
  const Case cases[] = {
      {"the worked example", "ぬるぽ\n",
       DRAW + "\n" + A + "\na1\na2 ぬるぽ\na3\n" + B + "\nb1\n",
       DRAW + "\n\n" + B + "\nb1\n", true},
      {"an empty list excludes nothing", "",
       DRAW + "\nlead\n" + A + "\na1\n" + B + "\nb1\n",
       DRAW + "\n\nlead\n" + A + "\na1\n" + B + "\nb1\n", true},
      {"a header holding an entry stays; only body lines are tested", "ID:abc\n",
       DRAW + "\n" + A + "\na1\n",
       DRAW + "\n\n" + A + "\na1\n", true},
      {"an excluded last post leaves one empty line and nothing of the post", "ぬるぽ\n",
       DRAW + "\n" + A + "\na1\n" + B + "\nb1\nぬるぽ\nb3\n",
       DRAW + "\n\n" + A + "\na1\n\n", true},
      {"two excluded posts in a row both go; the post after them stays", "ぬるぽ\n ID:\n",
       DRAW + "\n" + A + "\nぬるぽ\n" + B + "\n>>1" + B.substr(1) + "\n" + C + "\nc1\n",
       DRAW + "\n\n" + C + "\nc1\n", true},
      {"a header after an excluded post stays, also as the last line", "ぬるぽ\n",
       DRAW + "\n" + A + "\nぬるぽ\n" + B,
       DRAW + "\n\n" + B + "\n", true},
      {"the lines before the first header go with their empty header", "ぬるぽ\n",
       DRAW + "\nlead\nぬるぽ\n" + A + "\na1\n",
       DRAW + "\n" + A + "\na1\n", true},
      {"without the draw, line 1 is neither written nor tested", "ぬるぽ\n",
       "ぬるぽ\nlead\n" + A + "\na1\n",
       "lead\n" + A + "\na1\n", false},
      {"an empty entry matches only a backslash and a", "\n",
       DRAW + "\n" + A + "\na1\n" + B + "\nb1 \\a\n",
       DRAW + "\n\n" + A + "\na1\n\n", true},
      {"entries are plain bytes: no case folding, no trimming", "nurupo \n",
       DRAW + "\n" + A + "\nNURUPO \nnurupo\n" + B + "\nnurupo x\n",
       DRAW + "\n\n" + A + "\nNURUPO \nnurupo\n\n", true},
      {"CRLF text and list read like LF", "ぬるぽ\r\n",
       DRAW + "\r\n" + A + "\r\na1\r\n" + B + "\r\nぬるぽ\r\n",
       DRAW + "\n\n" + A + "\na1\n\n", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(utf8(excluded(c.list, c.input, c.firstLine)), c.output);
  }
}

TEST(ExcludeText, BodyLinesHaveNoLengthLimitButTheListHas) {
  const std::string A = header(1), B = header(2);
  const std::string longLine(3000, 'x');
  // A long body line is an ordinary line: it is kept whole, and an entry at its end counts.
  EXPECT_EQ(utf8(excluded("ぬるぽ\n", DRAW + "\n" + A + "\n" + longLine + "\n" + B + "\n" +
                                          longLine + "ぬるぽ\nb2\n")),
            DRAW + "\n\n" + A + "\n" + longLine + "\n\n");
  // A list line of BUFFER_SIZE bytes ends the list: the entries after it do not count.
  const std::string input = DRAW + "\n" + A + "\nぬるぽ\n" + B + "\nb1\n";
  EXPECT_EQ(utf8(excluded(std::string(BUFFER_SIZE - 1, 'y') + "\nぬるぽ\n", input)),
            DRAW + "\n\n" + B + "\nb1\n");
  EXPECT_EQ(utf8(excluded(std::string(BUFFER_SIZE, 'y') + "\nぬるぽ\n", input)),
            DRAW + "\n\n" + A + "\nぬるぽ\n" + B + "\nb1\n");
}

TEST(ExcludeText, Line1MustBeReadable) {
  ExcludeText stage("exclude.txt", true, false, false);
  stage.readingToProduceArray("");
  for (const std::string& input : {std::string(), std::string(BUFFER_SIZE, '1') + "\nx\n"}) {
    EXPECT_FALSE(stage.excluding(input));
    EXPECT_EQ(stage.inquiry(), "e22(Line-1): in.getline(c, BUFFER_SIZE) ");
  }
  // The longest line 1 that fits the buffer is read, also without the draw.
  ExcludeText noDraw("exclude.txt", false, false, false);
  ASSERT_TRUE(noDraw.excluding(std::string(BUFFER_SIZE - 1, '1') + "\nx\n"));
  EXPECT_EQ(noDraw.result(), "x\n");
}
