// The colours of the balls in the ten ball sets A to J of a Loto 7 draw: which colour a ball
// has in a set, and in which sets a ball has a given colour. Colours are numbered 0 red,
// 1 yellow, 2 beige, 3 green, 4 blue, 5 navy blue, 6 purple; sets 0 to 9 stand for A to J.
#ifndef TAVU_THREAD_BALLCOLORSET_H
#define TAVU_THREAD_BALLCOLORSET_H

#include <string>
#include <string_view>

#include "bytes/PageText.h"

constexpr int LAST_BALL = 43;  // balls are numbered 1 to 43
constexpr int COLOUR_COUNT = 7;
constexpr int SET_COUNT = 10;

namespace colour {
enum Index : int { RED, YELLOW, BEIGE, GREEN, BLUE, NAVY_BLUE, PURPLE };
}

// The set that a set field of line 1 names: "-A" to "-J" name 0 to 9; -1 for any other text.
int setNamedBy(std::string_view field);

// How a page paints a ball of colour index 0 to 6: its fill, and a colour for its number that
// stands out on it by a contrast ratio of at least 4.5 to 1. An index outside 0 to 6 counts as
// red, as a text that names no ball does.
Rgb ballFill(int colour);
Rgb ballInk(int colour);
// The colour's English name ("navy blue"), as the pages write it.
const char* colourName(int colour);

// The two-digit text of ball 1 to 43 ("01" to "43"); "" for any other number.
std::string ballText(int ball);
// The ball named by its two-digit text "01" to "43"; 0 for any other text.
int ballNumberOf(std::string_view text);

class BallColorSet {
 public:
  BallColorSet();

  // The colour of the ball named by `ballText` in `set` (0 to 9). A text that is not one of
  // "01" to "43" counts as ball 0, which is red (0) in every set.
  int ballColor(std::string_view ballText, int set) const;

  // The answer to one colour word: the letter of each set in which `ball` has the colour,
  // in set order, each followed by " ", then "/ ". A ball outside 1 to 43 or a colour
  // outside 0 to 6 has no set: the answer is "/ ".
  std::string ballSetList(int ball, int colourIndex) const;

 private:
  // A ball has a given colour in at most one set of A to E and one of F to J.
  static constexpr int MOST_SETS = 2;

  void addingToBallSetArray(int ball, int colourIndex, int set);

  int colourOf[LAST_BALL + 1][SET_COUNT];
  int setsOf[LAST_BALL + 1][COLOUR_COUNT][MOST_SETS];
  int setCount[LAST_BALL + 1][COLOUR_COUNT];
};

#endif
