// The "-z" replacement of the marking view: a bonus ball drawn in the place of one of the
// drawn balls ("-z19-27": ball 19 gives up its place to bonus ball 27).
#ifndef TAVU_MARKING_MISSINGBONUS_H
#define TAVU_MARKING_MISSINGBONUS_H

#include <string>

class MissingBonus {
 public:
  // The bonus ball comes first.
  MissingBonus(int bonus, int missing);

  // The pair as the console shows it: the missing ball, "-", the bonus ball, in decimal
  // without leading zeros ("19-27", "7-31").
  std::string hyphenated() const { return hyphenatedText; }
  int bonusBallNumber() const { return bonusBall; }
  int missingBallNumber() const { return missingBall; }

 private:
  int bonusBall;
  int missingBall;
  std::string hyphenatedText;
};

#endif
