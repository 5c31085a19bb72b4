#include "thread/BallColorSet.h"

namespace {

const char* const SET_LETTERS = "ABCDEFGHIJ";
const char* const AFTER_LETTER = " ";
const char* const END_OF_ANSWER = "/ ";

// The colour rule of the ball sets: the colours repeat every seven balls; sets A to E step
// forward through the colours, sets F to J backward.
int colourByRule(int ball, int set) {
  int r = (ball - 1) % COLOUR_COUNT;
  if (set < 5) return (r + set) % COLOUR_COUNT;
  return ((11 - set - r) % COLOUR_COUNT + COLOUR_COUNT) % COLOUR_COUNT;  // never negative
}

// By colour index: the colour of the balls, and a number colour that stands out on it by a
// contrast ratio of at least 4.5 to 1 (the unit test works the ratios out).
const Rgb FILLS[] = {
    {0xC8, 0x10, 0x2E},  // red
    {0xF6, 0xC7, 0x00},  // yellow
    {0xE3, 0xCF, 0xA6},  // beige
    {0x1F, 0x7A, 0x3A},  // green
    {0x1E, 0x63, 0xC8},  // blue
    {0x1B, 0x2A, 0x5E},  // navy blue
    {0x6B, 0x2D, 0x91},  // purple
};
const Rgb WHITE_INK = {0xFF, 0xFF, 0xFF};
const Rgb DARK_INK = {0x1A, 0x1A, 0x1A};
const Rgb INKS[] = {WHITE_INK, DARK_INK, DARK_INK, WHITE_INK, WHITE_INK, WHITE_INK, WHITE_INK};
const char* const COLOUR_NAMES[] = {"red",  "yellow",    "beige", "green",
                                    "blue", "navy blue", "purple"};

int colourOrRed(int colour) { return colour >= 0 && colour < COLOUR_COUNT ? colour : 0; }

}  // namespace

int setNamedBy(std::string_view field) {
  if (field.size() == 2 && field[0] == '-' && field[1] >= 'A' && field[1] < 'A' + SET_COUNT) {
    return field[1] - 'A';
  }
  return -1;
}

Rgb ballFill(int colour) { return FILLS[colourOrRed(colour)]; }
Rgb ballInk(int colour) { return INKS[colourOrRed(colour)]; }
const char* colourName(int colour) { return COLOUR_NAMES[colourOrRed(colour)]; }

std::string ballText(int ball) {
  if (ball < 1 || ball > LAST_BALL) return std::string();
  return std::string{static_cast<char>('0' + ball / 10), static_cast<char>('0' + ball % 10)};
}

int ballNumberOf(std::string_view text) {
  if (text.size() != 2 || text[0] < '0' || text[0] > '9' || text[1] < '0' || text[1] > '9') {
    return 0;
  }
  int ball = (text[0] - '0') * 10 + (text[1] - '0');
  return ball <= LAST_BALL ? ball : 0;
}

BallColorSet::BallColorSet() : colourOf{}, setsOf{}, setCount{} {
  for (int ball = 1; ball <= LAST_BALL; ++ball) {
    for (int set = 0; set < SET_COUNT; ++set) {
      int colour = colourByRule(ball, set);
      colourOf[ball][set] = colour;
      addingToBallSetArray(ball, colour, set);
    }
  }
}

void BallColorSet::addingToBallSetArray(int ball, int colourIndex, int set) {
  int& n = setCount[ball][colourIndex];
  if (n < MOST_SETS) setsOf[ball][colourIndex][n++] = set;
}

int BallColorSet::ballColor(std::string_view ballText, int set) const {
  int ball = ballNumberOf(ballText);
  if (ball == 0) return 0;
  return colourOf[ball][set];
}

std::string BallColorSet::ballSetList(int ball, int colourIndex) const {
  std::string answer;
  if (ball >= 1 && ball <= LAST_BALL && colourIndex >= 0 && colourIndex < COLOUR_COUNT) {
    for (int i = 0; i < setCount[ball][colourIndex]; ++i) {
      answer += SET_LETTERS[setsOf[ball][colourIndex][i]];
      answer += AFTER_LETTER;
    }
  }
  return answer + END_OF_ANSWER;
}
