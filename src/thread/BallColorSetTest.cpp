// The ball colour sets: every ball's colour in every set, texts that name no ball, and the sets
// in which a ball has a colour.
#include <gtest/gtest.h>

#include <string>

#include "Colours.h"
#include "thread/BallColorSet.h"

TEST(BallColorSet, EveryBallHasTheColourOfItsRowInEverySet) {
  // The colours of the seven kinds of ball in sets A to J; ball n is of kind (n - 1) mod 7.
  static const int table[7][10] = {
      {0, 1, 2, 3, 4, 6, 5, 4, 3, 2},  // 01 08 15 22 29 36 43
      {1, 2, 3, 4, 5, 5, 4, 3, 2, 1},  // 02 09 16 23 30 37
      {2, 3, 4, 5, 6, 4, 3, 2, 1, 0},  // 03 10 17 24 31 38
      {3, 4, 5, 6, 0, 3, 2, 1, 0, 6},  // 04 11 18 25 32 39
      {4, 5, 6, 0, 1, 2, 1, 0, 6, 5},  // 05 12 19 26 33 40
      {5, 6, 0, 1, 2, 1, 0, 6, 5, 4},  // 06 13 20 27 34 41
      {6, 0, 1, 2, 3, 0, 6, 5, 4, 3},  // 07 14 21 28 35 42
  };
  BallColorSet colours;
  for (int ball = 1; ball <= 43; ++ball) {
    std::string text = ballText(ball);
    ASSERT_EQ(text.size(), 2u);
    EXPECT_EQ(text[0] - '0', ball / 10);
    EXPECT_EQ(ballNumberOf(text), ball);
    for (int set = 0; set < 10; ++set) {
      SCOPED_TRACE("ball " + text + " set " + std::string(1, static_cast<char>('A' + set)));
      int colour = table[(ball - 1) % 7][set];
      EXPECT_EQ(colours.ballColor(text, set), colour);
      // The answer for the ball in its colour names this set.
      std::string letter(1, static_cast<char>('A' + set));
      EXPECT_NE(colours.ballSetList(ball, colour).find(letter + " "), std::string::npos);
    }
  }
}

TEST(BallColorSet, TextsThatNameNoBallAreRed) {
  BallColorSet colours;
  for (const char* text : {"44", "7", "", "00", "1a", "001", " 1", "\x82\x50\x82\x4f"}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(ballNumberOf(text), 0);
    EXPECT_EQ(colours.ballColor(text, 3), 0);
  }
  EXPECT_EQ(colours.ballColor("01", 5), 6);
  EXPECT_EQ(ballText(0), "");
  EXPECT_EQ(ballText(44), "");
}

TEST(BallColorSet, AnswersInWhichSetsABallHasAColour) {
  static const struct {
    int ball;
    int colour;
    const char* answer;
  } cases[] = {
      {17, 2, "A H / "},  // -be17
      {15, 4, "E H / "},  // -bl15
      {35, 3, "E J / "},  // -gr35
      {34, 5, "A I / "},  // -na34
      {28, 6, "A G / "},  // -pu28
      {15, 0, "A / "},    // -re15
      {23, 1, "A J / "},  // -ye23
      {16, 0, "/ "},      // ball 16 is never red
      {2, 6, "/ "},       // nor purple
      {43, 0, "A / "},
      // Numbers the table has no row for answer with no set.
      {0, 0, "/ "},
      {44, 2, "/ "},
      {-1, 2, "/ "},
      {100000, 2, "/ "},
      {17, 7, "/ "},
      {17, -1, "/ "},
  };
  BallColorSet colours;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.ball) + " colour " + std::to_string(c.colour));
    EXPECT_EQ(colours.ballSetList(c.ball, c.colour), c.answer);
  }
}

TEST(BallPaint, EveryNumberStandsOutOnItsBall) {
  for (int colour = 0; colour < 7; ++colour) {
    SCOPED_TRACE(colour);
    EXPECT_GE(contrast(ballFill(colour), ballInk(colour)), 4.5);
  }
}

TEST(BallPaint, FillsLookLikeTheColoursTheyStandFor) {
  static const struct {
    int colour;
    double lowHue, highHue;              // degrees, reds around 0
    double lowLightness, highLightness;  // 0 to 1
  } cases[] = {
      {0, -20, 10, 0.25, 0.55},   // red
      {1, 40, 60, 0.40, 0.65},    // yellow
      {2, 25, 50, 0.70, 0.90},    // beige: a light, pale orange-yellow
      {3, 100, 160, 0.20, 0.55},  // green
      {4, 200, 230, 0.35, 0.60},  // blue
      {5, 210, 245, 0.10, 0.30},  // navy blue: a dark blue
      {6, 260, 300, 0.20, 0.50},  // purple
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.colour);
    double hue, lightness;
    hueAndLightness(ballFill(c.colour), hue, lightness);
    if (c.lowHue < 0 && hue > 180) hue -= 360;
    EXPECT_GE(hue, c.lowHue);
    EXPECT_LE(hue, c.highHue);
    EXPECT_GE(lightness, c.lowLightness);
    EXPECT_LE(lightness, c.highLightness);
  }
  // A colour index outside the seven counts as red.
  EXPECT_EQ(ballFill(7).css(), ballFill(0).css());
  EXPECT_EQ(ballFill(-1).css(), ballFill(0).css());
}
