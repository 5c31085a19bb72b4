// The marking run: from line 1 alone it writes the see file (the draw, its ball colours, the
// set, the draw number and the mark-sheet grid) and answers the colour words on the console.
#ifndef TAVU_MARKING_MARK_H
#define TAVU_MARKING_MARK_H

#include <string>

// What the entry hands to the marking run: line 1 and the numbers of the command line.
class MarkMemo {
 public:
  // The colour numbers come in the order beige, blue, green, navy blue, purple, red, yellow.
  MarkMemo(const std::string& line, int beige, int blue, int green, int navyBlue, int purple,
           int red, int yellow, int bonus, int missing);
  int ballNumber(int colourIndex) const { return colourBalls[colourIndex]; }
  int bonus() const { return bonusBall; }
  int missing() const { return missingBall; }
  std::string firstLine() const { return drawLine; }

 private:
  int bonusBall;
  int missingBall;
  int colourBalls[7];  // by colour index: red, yellow, beige, green, blue, navy blue, purple
  std::string drawLine;
};

class Mark {
 public:
  // Performs the whole marking run.
  explicit Mark(MarkMemo* memo);
};

#endif
