// The see page: the marking view drawn for a person, written beside the see file as one
// self-contained HTML5 file in UTF-8 (inline SVG and CSS; no script, nothing loaded from
// elsewhere): the nine balls in their colours, the set and the draw number, the mark-sheet
// grid, the "-z" replacement and the colour answers. Every shape sits at a fixed place in CSS
// pixels, given by the operations below, so that a picture of the page can be checked point by
// point.
#ifndef TAVU_MARKING_SEEPAGE_H
#define TAVU_MARKING_SEEPAGE_H

#include <string>
#include <string_view>
#include <vector>

#include "bytes/PageText.h"

// What the page shows, as the see file shows it. Every text is UTF-8; the page shows it as it
// stands, escaped for HTML.
struct SeeView {
  static constexpr int BALLS = 9;  // the seven drawn balls, then the two bonus balls
  static constexpr int DRAWN_BALLS = 7;
  static constexpr int ROWS = 10;
  static constexpr int COLUMNS = 4;  // in rows 1 to 7; rows 8 to 10 have three

  struct Ball {
    std::string text;  // the ball as line 1 writes it ("05")
    int colour = 0;    // its colour in the set used: 0 red ... 6 purple
  };
  struct Row {
    std::string left;   // the number on the left of the row ("01")
    std::string right;  // the number on its right ("31"); empty in rows 8 to 10
    int cells = COLUMNS;
    bool black[COLUMNS] = {};  // by column: the cell is drawn black
  };
  // A cell of the grid: row 1 to 10, column 1 to 4; row 0 for a ball with no cell.
  struct Cell {
    int row = 0;
    int column = 0;
  };
  // The answer to one colour word.
  struct ColourAnswer {
    int colour = 0;    // the colour of the word
    std::string ball;  // its ball number in decimal ("17")
    std::string sets;  // the answer as the console prints it ("A H / ")
  };

  Ball balls[BALLS];
  std::string setLetter;                // "C" of the set field "-C"
  std::string drawNumber;               // "123" of the draw-number field "-123"
  std::string columnHeads[COLUMNS];     // above the columns: their first balls
  std::string columnFeet[COLUMNS - 1];  // below columns 1 to 3: their last balls
  Row rows[ROWS];
  // "-z": the pair as the console shows it ("19-27"), empty without "-z"; the ball that gave
  // its place and the bonus ball that took it, in decimal, and their cells.
  std::string replacement;
  std::string missingBall;
  std::string bonusBall;
  Cell missingCell;
  Cell bonusCell;
  std::vector<ColourAnswer> answers;  // in the order the console prints them
};

class SeePage {
 public:
  struct Point {
    int x;
    int y;
  };

  // The size of the page's picture in CSS pixels; the picture starts at the page's top left.
  static constexpr int WIDTH = 640;
  static constexpr int HEIGHT = 730;
  static constexpr int BALL_RADIUS = 27;
  static constexpr int CELL_RADIUS = 14;

  // The page of `view`. A colour index outside 0 to 6 counts as red, as a text that names no
  // ball does in the see file.
  static std::string text(const SeeView& view);

  // The centre of ball `index` (0 to 8, in the order of line 1) and of the grid cell in `row`
  // (1 to 10) and `column` (1 to 4).
  static Point ballCentre(int index);
  static Point cellCentre(int row, int column);

  // The fills of a drawn and of an undrawn cell of the grid.
  static const Rgb BLACK_CELL;
  static const Rgb WHITE_CELL;
};

#endif
