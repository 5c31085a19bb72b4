// The check of line 1: the code of each shape of line, each caller's error for a code, and the
// rules of a Loto 7 draw's fields.
#include <gtest/gtest.h>

#include <string>

#include "thread/DrawLine.h"

namespace {

const DrawMessages MESSAGES = {ErrorCode::E30_NEWLINES_NO_DRAW, ErrorCode::E31_NEWLINES_GAPS,
                               ErrorCode::E38_NEWLINES_MINILOTO, ErrorCode::E37_NEWLINES_LOTO6};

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
    // A line of another shape fails with the line and its shape, for the advice to show.
    if (c.code == LOTO7) continue;
    Failure failure = drawError(c.line, MESSAGES);
    EXPECT_EQ(failure.drawCode, c.code);
    EXPECT_EQ(failure.line1, c.line);
  }
}

TEST(DrawLine, EachCodeHasTheCallersMessage) {
  EXPECT_EQ(drawMessage(NO_DRAW, MESSAGES), ErrorCode::E30_NEWLINES_NO_DRAW);
  EXPECT_EQ(drawMessage(TOO_FEW_GAPS, MESSAGES), ErrorCode::E31_NEWLINES_GAPS);
  EXPECT_EQ(drawMessage(MINILOTO, MESSAGES), ErrorCode::E38_NEWLINES_MINILOTO);
  EXPECT_EQ(drawMessage(LOTO6, MESSAGES), ErrorCode::E37_NEWLINES_LOTO6);
  EXPECT_EQ(drawMessage(LOTO7, MESSAGES), ErrorCode::NONE);
}

TEST(DrawLine, ADrawHoldsNineDistinctNumbersFromOneToThirtySeven) {
  const std::string prefix = "e43(Line-1): draw field ";
  const std::string noBall = " instead of a number from 01 to 37 and a blank";
  static const struct {
    std::string line;
    std::string error;  // after the prefix; empty for a sound draw
  } cases[] = {
      {"05 11 17 23 29 32 37 01 02 ", ""},
      {"05 11 17 23 29 32 37 01 02 -C -589", ""},
      {"01 02 03 04 05 06 07 36 37 ", ""},
      {"O5 11 17 23 29 32 37 01 02 ", "1 holds \"O5 \"" + noBall},  // the letter O
      {"05 11 17 23 29 32 38 01 02 ", "7 holds \"38 \"" + noBall},
      {"05 11 17 23 29 32 37 01 00 ", "9 holds \"00 \"" + noBall},
      {"05 11 17 23 29 32 37 01 99 ", "9 holds \"99 \"" + noBall},
      {"5  11 17 23 29 32 37 01 02 ", "1 holds \"5  \"" + noBall},  // one digit
      {"05 11 17 23 29 32 37 01 2  ", "9 holds \"2  \"" + noBall},
      {"05 11 17 23 29 32 3701 02  ", "7 holds \"370\"" + noBall},              // no blank after it
      {"\x82\x4F 11 17 23 29 32 37 01 02 ", "1 holds \"\x82\x4F \"" + noBall},  // "０"
      {"05 11 17 23 17 32 37 01 02 ", "5 holds \"17 \", the number of field 3"},
      {"05 11 17 23 29 32 37 37 02 ", "8 holds \"37 \", the number of field 7"},
      {"05 11 17 23 29 32 37 01 01 ", "9 holds \"01 \", the number of field 8"},
      {"05 11 17 23 29 32 37 01 05 ", "9 holds \"05 \", the number of field 1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("line '" + c.line + "'");
    ASSERT_EQ(checkLine1(c.line), LOTO7);
    EXPECT_EQ(errorText(drawFieldsError(c.line)), c.error.empty() ? "" : prefix + c.error);
    Failure failure = drawError(c.line, MESSAGES);
    EXPECT_EQ(errorText(failure), c.error.empty() ? "" : prefix + c.error);
    EXPECT_EQ(failure.line1, c.error.empty() ? "" : c.line);
  }
  // The shape is checked first: a line without a draw's shape gets the caller's message.
  EXPECT_EQ(drawError("05 11 17 23 29 32 37 01 02", MESSAGES).code,
            ErrorCode::E30_NEWLINES_NO_DRAW);
}

}  // namespace

TEST(DrawLine, AFlawedLine1IsToldByTheRuleItBreaksAndWrittenAsItMustBe) {
  const std::string draw = "05 11 17 23 29 32 37 01 02 ";
  static const struct {
    std::string line;
    DrawFlaw flaw;
    std::string rewritten;  // "" where nine numbers cannot be read
  } cases[] = {
      {draw, DrawFlaw::NONE, draw},
      {draw + "-C -589", DrawFlaw::NONE, draw + "-C -589"},
      {draw.substr(0, 26), DrawFlaw::NO_TRAILING_BLANK, draw},
      {"5 11 17 23 29 32 37 1 2 ", DrawFlaw::ONE_DIGIT, draw},
      // ０５ １１ …: full-width digits and a full-width blank.
      {"\x82\x4F\x82\x54 11 17 23 29 32 37 01\x81\x40\x82\x4F\x82\x51 ", DrawFlaw::FULL_WIDTH,
       draw},
      {"05,11,17,23,29,32,37,01,02", DrawFlaw::COMMA, draw},
      {"05\x81\x41"
       "11 17 23 29 32 37 01 02 ",
       DrawFlaw::COMMA, draw},  // 、
      {"05 11 17 23 29 32 37 01 ", DrawFlaw::TOO_FEW, ""},
      {"05 11 17 23 29 32 37 ", DrawFlaw::TOO_FEW, ""},
      {"05  11 17 23 29 32 37 01 02 ", DrawFlaw::SEPARATOR, draw},
      {"05\t11\t17\t23\t29\t32\t37\t01\t02\t", DrawFlaw::SEPARATOR, draw},
      {" 05 11 17 23 29 32 37 01 02 ", DrawFlaw::SEPARATOR, draw},
      {"05/11/17/23/29/32/37/01/02", DrawFlaw::SEPARATOR, draw},
      // A note after the draw needs its "-"; a set letter and a draw number get theirs.
      {draw + "C 589", DrawFlaw::NOTE_WITHOUT_HYPHEN, draw + "-C -589"},
      {draw + "from the news", DrawFlaw::NOTE_WITHOUT_HYPHEN, draw},
      {"05 11 17 23 29 32 37 01 02 C 589 ", DrawFlaw::NOTE_WITHOUT_HYPHEN, draw + "-C -589"},
      // Other games' draws.
      // A Loto 6 draw has a ball Loto 7 lacks; seven numbers alone lack the bonus numbers.
      {"05 11 17 23 29 42 08 ", DrawFlaw::LOTO6, ""},
      {"05 11 17 23 29 08 ", DrawFlaw::TOO_FEW, ""},
      // Numbers no ball bears, a number twice: nothing to write it as.
      {"05 11 17 23 29 32 38 01 02 ", DrawFlaw::FIELD, ""},
      {"05 11 17 23 29 32 37 01 05 ", DrawFlaw::FIELD, ""},
      // Text, not a draw: a post header, a title; and nothing at all.
      {"1 :Name 2013/05/08(Wed) 12:00:01.23 ID:abc", DrawFlaw::NO_DRAW, ""},
      {"Loto 7 thread part 589", DrawFlaw::NO_DRAW, ""},
      {"", DrawFlaw::TOO_FEW, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("line '" + c.line + "'");
    DrawDiagnosis diagnosis = diagnoseLine1(c.line);
    EXPECT_EQ(static_cast<int>(diagnosis.flaw), static_cast<int>(c.flaw));
    EXPECT_EQ(diagnosis.rewritten, c.rewritten);
  }
}
