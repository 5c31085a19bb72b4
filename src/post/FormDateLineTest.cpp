// The date-line forming stage: headers split over three lines united, other lines delayed by
// two, an unreadable line 1 refused.
#include <gtest/gtest.h>

#include "Sjis.h"
#include "post/FormDateLine.h"

namespace {

const std::string DRAW = "01 02 03 04 05 06 07 08 09 ";

struct FormingCase {
  const char* what;
  std::string input;  // after line 1
  std::string expected;
};

}  // namespace

TEST(FormDateLine, UnitesSplitHeadersAndDelaysOtherLinesByTwo) {
  // A header whole on one line: quickDateLine recognises it, so unitedHeader leaves it, and the
  // pick line of digits before it, alone.
  const std::string oneLineHeader = sjis("13 ：名無し ：2013/05/08(水) 12:34:56.78 ID:abcdefgh");
  const FormingCase cases[] = {
      {"two split headers in a row, each followed by its body",
       sjis("12 ：\nN\n：2013/05/08(水) 12:34:56.78 ID:abcdefgh\nP1\n"
            "13 ：\nM\n：2013/05/09(木) 01:02:03.45 ID:ijklmnop\nP2\n"),
       DRAW + "\n\n \n \n" +
           sjis("12 ：N ：2013/05/08(Wed) 12:34:56.78 ID:abcdefgh \n \n \nP1\n"
                "13 ：M ：2013/05/09(Thu) 01:02:03.45 ID:ijklmnop \n \n \nP2\n")},
      {"a line with the ID mark that forms no header is an ordinary line", "a\nb\nc ID:d\ne\n",
       DRAW + "\n\n \n \na\nb\nc ID:d\ne\n"},
      {"a header whole on its line keeps the pick line before it",
       "03 08 15 21 27 30 35\n\n" + oneLineHeader + "\n01 02 03 04 05 06 07\n",
       DRAW + "\n\n \n \n03 08 15 21 27 30 35\n\n" + oneLineHeader + "\n01 02 03 04 05 06 07\n"},
  };
  for (const FormingCase& c : cases) {
    SCOPED_TRACE(c.what);
    FormDateLine stage(true, OutputNaming{true, false});
    ASSERT_TRUE(stage.transforming(DRAW + "\n" + c.input)) << stage.inquiry();
    EXPECT_EQ(utf8(std::string(stage.result())), utf8(c.expected));
  }
}

TEST(FormDateLine, RefusesAnUnreadableLine1) {
  const std::string tooLong(2048, '1');
  for (const std::string& text : {std::string(), tooLong + "\nP\n"}) {
    FormDateLine stage(true, OutputNaming{true, false});
    EXPECT_FALSE(stage.transforming(text));
    EXPECT_EQ(stage.inquiry(), "e28(Line-1): in.getline(c, BUFFER_SIZE )");
  }
}
