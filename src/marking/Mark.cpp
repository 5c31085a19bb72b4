#include "marking/Mark.h"

MarkMemo::MarkMemo(const std::string& line, int beige, int blue, int green, int navyBlue,
                   int purple, int red, int yellow, int bonus, int missing)
    : bonusBall(bonus),
      missingBall(missing),
      colourBalls{red, yellow, beige, green, blue, navyBlue, purple},
      drawLine(line) {}

Mark::Mark(MarkMemo* memo) { (void)memo; }
