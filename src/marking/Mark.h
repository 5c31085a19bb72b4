// The marking run: from line 1 alone it writes the see file (the draw, its ball colours, the
// set, the draw number and the mark-sheet grid) and answers the colour words on the console.
#ifndef TAVU_MARKING_MARK_H
#define TAVU_MARKING_MARK_H

#include <string>

class MissingBonus;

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

// One ball's cell on the mark sheet: its column, its row, and whether it is drawn black.
class BallXY {
 public:
  BallXY(const std::string& ballText, int x, int y, bool black)
      : filled(black), column(x), row(y), ballText(ballText) {}
  int ballX() const { return column; }
  int ballY() const { return row; }
  bool black() const { return filled; }

 private:
  bool filled;
  int column;
  int row;
  std::string ballText;
};

class Mark {
 public:
  // Performs the whole marking run. A line 1 that holds no Loto 7 draw gets its error text in
  // error.txt and no see file; otherwise the see file is written and its name printed, after
  // the "-z" pair when one was given. The colour answers are printed last in either case.
  explicit Mark(MarkMemo* memo);

 private:
  static constexpr int BALL_SLOTS = 44;  // balls 0 to 43
  static constexpr int GRID_ROWS = 10;
  static constexpr int SEE_LINES = 18;

  bool setting();
  std::string kanjiColors(const std::string& line);
  void announcement(const std::string& drawNumber, const std::string& line);
  static std::string smallerBigger(const std::string& text);
  void arrayBallXY();
  void missingBonusHandler(const MissingBonus& replacement);
  bool createSeeText();
  void decideWhichSet();
  void add(int ball, int colourIndex);

  bool replacing = false;
  bool marked[BALL_SLOTS] = {};  // by ball number: one of the balls the grid shows black
  int colourBalls[7];            // by colour index, -1 when the colour word was not given
  int bonusBall;
  int missingBall;
  std::string drawNumber;
  std::string errorText;
  std::string drawLine;
  std::string gridRows[GRID_ROWS + 1];  // rows 1 to 10
  std::string seeLines[SEE_LINES];
  std::string setReport;
};

#endif
