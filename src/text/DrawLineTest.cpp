#include <gtest/gtest.h>

#include <string>

#include "text/DrawLine.h"

namespace {

const DrawMessages MESSAGES = {"no draw", "too few gaps", "miniloto", "loto6"};

TEST(DrawLine, CodesOfLine1) {
  const std::string draw = "01 02 03 04 05 06 07 08 09 ";  // 27 bytes, 9 blanks
  static const struct {
    std::string line;
    int code;
  } cases[] = {
      {draw, LOTO7},
      {draw + "-C -123", LOTO7},  // set and draw-number fields after the draw
      {"01 02 03 04 05 06 07 08 09 -remark", LOTO7},
      {draw.substr(0, 26), NO_DRAW},                               // the trailing blank missing
      {draw + " ", NO_DRAW},                                       // 28 bytes, byte 27 a blank
      {"1 2 3 4 5 6 7", NO_DRAW},                                  // 13 bytes with 6 blanks
      {"01 02 03 04 05 06", TOO_FEW_GAPS},                         // 5 blanks
      {"01 02 03 04 05 06" + std::string(40, 'x'), TOO_FEW_GAPS},  // whatever the length
      {"", TOO_FEW_GAPS},
      {"01 02 03 04 05 06 ", MINILOTO},             // 18 bytes
      {"01 02 03 04 05 06 -A -12", MINILOTO},       // "-" at byte 18
      {"01 02 03 04 05 06 07 ", LOTO6},             // 21 bytes
      {"01 02 03 04 05 06 07 -x", LOTO6},           // "-" at byte 21
      {"01 02 03 04 05 06 -1 02 03 -C", MINILOTO},  // byte 18 wins over byte 27
      {"01 02 03 04 05 06 07 -8 09 -C", LOTO6},     // byte 21 wins over byte 27
      {"      ", NO_DRAW},                          // 6 blanks and nothing else
      {std::string(27, ' '), LOTO7},                // only the length and the blanks count
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("line '" + c.line + "'");
    EXPECT_EQ(checkLine1(c.line), c.code);
  }
}

TEST(DrawLine, EachCodeHasTheCallersMessage) {
  EXPECT_EQ(drawMessage(NO_DRAW, MESSAGES), "no draw");
  EXPECT_EQ(drawMessage(TOO_FEW_GAPS, MESSAGES), "too few gaps");
  EXPECT_EQ(drawMessage(MINILOTO, MESSAGES), "miniloto");
  EXPECT_EQ(drawMessage(LOTO6, MESSAGES), "loto6");
  EXPECT_EQ(drawMessage(LOTO7, MESSAGES), "");
}

}  // namespace
