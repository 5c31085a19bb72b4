// The tier page's colours: a number stands out on every ball, and the three kinds of ball of a
// pick are told apart at a glance.
#include <gtest/gtest.h>

#include <cmath>

#include "Colours.h"
#include "finding/TierPage.h"

TEST(TierPage, EveryNumberStandsOutOnItsBallAndTheKindsOfBallDiffer) {
  static const struct {
    const char* kind;
    Rgb fill;
    Rgb ink;
  } balls[] = {
      {"winning", TierPage::WINNING_FILL, TierPage::WINNING_INK},
      {"bonus", TierPage::BONUS_FILL, TierPage::BONUS_INK},
      {"other", TierPage::OTHER_FILL, TierPage::OTHER_INK},
      {"draw", TierPage::DRAW_FILL, TierPage::DRAW_INK},
  };
  for (const auto& ball : balls) {
    SCOPED_TRACE(ball.kind);
    EXPECT_GE(contrast(ball.fill, ball.ink), 4.5);
  }
  // A winning number red, a bonus number blue: hues far apart, as a reader with red-green
  // colour blindness still tells them; a number that matched nothing on white.
  double winningHue, bonusHue, lightness;
  hueAndLightness(TierPage::WINNING_FILL, winningHue, lightness);
  hueAndLightness(TierPage::BONUS_FILL, bonusHue, lightness);
  double apart = std::fabs(winningHue - bonusHue);
  EXPECT_GE(std::min(apart, 360 - apart), 120);
  EXPECT_EQ(TierPage::OTHER_FILL.css(), "#ffffff");
}
