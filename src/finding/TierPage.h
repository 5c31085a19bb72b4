// The tier page: the winners of every prize tier drawn for a person, one self-contained HTML5
// file in UTF-8 (inline SVG and CSS; no script, nothing loaded from elsewhere): the draw's balls,
// in their colours when line 1 names the set, a table of the six tiers with their counts, and
// per tier the winning picks with their numbers drawn as balls, the winning numbers they hold
// filled, a bonus number they hold filled apart, and the post each came from. The picture is one
// SVG of a fixed width that the page scales to the window, at most MAX_WIDTH pixels wide, so
// that it reads on a phone; every shape sits at a fixed point of the picture.
#ifndef TAVU_FINDING_TIERPAGE_H
#define TAVU_FINDING_TIERPAGE_H

#include <cstddef>
#include <string>
#include <vector>

#include "bytes/PageText.h"

// What the page shows. Every text is UTF-8; the page shows it as it stands, escaped for HTML.
struct TierView {
  static constexpr int TIERS = 6;
  static constexpr int DRAW_BALLS = 9;  // the seven winning numbers, then the two bonus numbers
  static constexpr int WINNING_BALLS = 7;

  struct DrawBall {
    std::string text;  // the number as line 1 writes it ("05")
    int colour = -1;   // its colour in the set line 1 names, 0 red ... 6 purple; -1: no set
  };
  // A number of a pick, and what it matched.
  enum class Match { NONE, WINNING, BONUS };
  struct PickBall {
    std::string text;
    Match match = Match::NONE;
  };
  struct Pick {
    std::string post;      // ">>12"; empty for a pick before the first post
    std::string name;      // the poster's name
    std::string id;        // "ID:abcdefgh"
    std::string dateTime;  // as the header writes them
    bool quickPick = false;
    // The first pick the tier shows of its post; the post's other picks that follow it are
    // drawn under the same lines.
    bool firstOfPost = true;
    std::vector<PickBall> balls;
  };
  struct Tier {
    size_t count = 0;         // the winning picks of the tier
    std::vector<Pick> shown;  // the first of them, in thread order
  };

  DrawBall draw[DRAW_BALLS];
  std::string drawNumber;  // "589" of the draw-number field "-589"; may be empty
  std::string setLetter;   // "C" of the set field "-C"; empty when line 1 names no set
  Tier tiers[TIERS];       // 1等 to 6等
  std::string listName;    // the tier list and the tier table, which hold every pick
  std::string tableName;
};

class TierPage {
 public:
  struct Point {
    int x;
    int y;
  };

  // The page draws at most this many picks of a tier: a page of thousands of picks opens on no
  // phone. The tier list and the tier table hold them all; the page says how many it left out.
  static constexpr size_t SHOWN_PICKS = 100;

  // The picture's width in its own units, and the most CSS pixels the page gives it.
  static constexpr int WIDTH = 400;
  static constexpr int MAX_WIDTH = 520;
  static constexpr int DRAW_RADIUS = 17;
  static constexpr int PICK_RADIUS = 15;

  // The page of `view`.
  static std::string text(const TierView& view);
  // The height of its picture, in the picture's units.
  static int height(const TierView& view);

  // The fills of the balls of a pick: a winning number, a bonus number, any other; and the
  // colours of the numbers written on them. A draw ball of a line 1 that names no set takes
  // DRAW_FILL.
  static const Rgb WINNING_FILL;
  static const Rgb WINNING_INK;
  static const Rgb BONUS_FILL;
  static const Rgb BONUS_INK;
  static const Rgb OTHER_FILL;
  static const Rgb OTHER_INK;
  static const Rgb DRAW_FILL;
  static const Rgb DRAW_INK;

  // The centre of draw ball `index` (0 to 8, in the order of line 1).
  static Point drawCentre(int index);
};

#endif
