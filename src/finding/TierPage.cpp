/*
 * Builds the tier page as one string: an HTML head with inline CSS, then one SVG picture whose
 * shapes all sit at fixed coordinates. TierPage::text first gets the picture's height from
 * height(). It then draws the heading, the draw's balls, the legend, the summary table and one
 * section per tier, each section starting where the previous one ended. Vertical space is counted
 * twice: by pickHeight and sectionHeight for height(), and by drawPick and drawSection while
 * drawing. The two counts must agree, or the picture is cut or padded.
 */
#include "finding/TierPage.h"

#include "thread/BallColorSet.h"

namespace {

// UTF-8 texts of the page, written with escapes.
const char* const TIER_MARK = "\xE7\xAD\x89";                             // 等
const char* const COUNT_MARK = "\xE4\xBB\xB6";                            // 件
const char* const DRAW_OPENING = "\xE7\xAC\xAC";                          // 第
const char* const DRAW_CLOSING = "\xE5\x9B\x9E";                          // 回
const char* const SET_WORD = "\xE3\x82\xBB\xE3\x83\x83\xE3\x83\x88";      // セット
const char* const WINNING_NUMBERS =                                       //
    "\xE5\xBD\x93\xE3\x81\x9B\xE3\x82\x93\xE7\x95\xAA\xE5\x8F\xB7";       // 当せん番号
const char* const BONUS_NUMBERS =                                         //
    "\xE3\x83\x9C\xE3\x83\xBC\xE3\x83\x8A\xE3\x82\xB9\xE6\x95\xB0"        //
    "\xE5\xAD\x97";                                                       // ボーナス数字
const char* const MAIN_NUMBERS = "\xE6\x9C\xAC\xE6\x95\xB0\xE5\xAD\x97";  // 本数字
const char* const MATCHED = "\xE3\x81\xA8\xE4\xB8\x80\xE8\x87\xB4";       // と一致
const char* const NONE = "\xE3\x81\xAA\xE3\x81\x97";                      // なし
const char* const OTHERS = "\xE3\x81\xBB\xE3\x81\x8B ";                   // ほか
const char* const ELLIPSIS = "\xE2\x80\xA6";                              // …

// What each tier asks of a pick, by tier: the winning numbers it holds, "+" a bonus number.
const char* const CONDITIONS[TierView::TIERS] = {
    "\xE6\x9C\xAC\xE6\x95\xB0\xE5\xAD\x97 7",  // 本数字 7
    "\xE6\x9C\xAC\xE6\x95\xB0\xE5\xAD\x97 6 + "
    "\xE3\x83\x9C\xE3\x83\xBC\xE3\x83\x8A\xE3\x82\xB9",  // 本数字 6 + ボーナス
    "\xE6\x9C\xAC\xE6\x95\xB0\xE5\xAD\x97 6",            // 本数字 6
    "\xE6\x9C\xAC\xE6\x95\xB0\xE5\xAD\x97 5",            // 本数字 5
    "\xE6\x9C\xAC\xE6\x95\xB0\xE5\xAD\x97 4",            // 本数字 4
    "\xE6\x9C\xAC\xE6\x95\xB0\xE5\xAD\x97 3 + "
    "\xE3\x83\x9C\xE3\x83\xBC\xE3\x83\x8A\xE3\x82\xB9",  // 本数字 3 + ボーナス
};

// The layout, in the picture's units.
constexpr int MARGIN = 16;
constexpr int HEADING_Y = 32;
constexpr int DRAW_Y = 78;
constexpr int FIRST_DRAW_X = 30;
constexpr int DRAW_PITCH = 38;
constexpr int BONUS_GAP = 22;  // more room before the bonus balls
constexpr int LEGEND_Y = 140;
constexpr int TABLE_TOP = 160;
constexpr int TABLE_ROW = 30;
constexpr int CONDITION_X = 60;
// Worked: 160 + 6 × 30 + 18 = 358, so the first section starts 18 units below the table's last
// row.
constexpr int SECTIONS_TOP = TABLE_TOP + TierView::TIERS * TABLE_ROW + 18;
constexpr int SECTION_HEADING = 44;
constexpr int POST_LINES = 40;  // the post and name, the ID and time
constexpr int BALL_ROW = 40;
constexpr int NOTE_HEIGHT = 30;
// SECTION_GAP is counted into every section's height, but nothing is drawn in it; it is the space
// left below each section.
constexpr int SECTION_GAP = 10;
constexpr int FIRST_PICK_X = 31;
// Pick ball i sits at x = 31 + 34·i, so a pick of seven numbers has its last ball at x = 235.
constexpr int PICK_PITCH = 34;
// A name is cut to this many characters, so that its line stays within the picture.
constexpr size_t NAME_CHARACTERS = 20;

// The class names here are the ones the draw functions put on their elements, so a class renamed
// on one side loses its style.
const char* const STYLE =
    "body{margin:0;background:#fff}"
    "svg{display:block;width:100%;max-width:520px;height:auto;margin:0 auto}"
    "text{font-family:\"DejaVu Sans\",\"Liberation Sans\",Arial,\"IPAGothic\",sans-serif;"
    "fill:#222}"
    ".heading{font-size:20px;font-weight:bold}"
    ".number{font-weight:bold;text-anchor:middle;dominant-baseline:central}"
    ".draw .number{font-size:17px}"
    ".pick .number{font-size:15px}"
    ".label{font-size:12px;fill:#555;text-anchor:middle}"
    ".legend{font-size:13px;dominant-baseline:central}"
    ".tier{font-size:15px;font-weight:bold;dominant-baseline:central}"
    ".condition{font-size:14px;fill:#444;dominant-baseline:central}"
    ".count{font-size:15px;font-weight:bold;text-anchor:end;dominant-baseline:central}"
    ".stripe{fill:#f1f3f5}"
    ".title{font-size:17px;font-weight:bold}"
    ".rule{stroke:#ced4da;stroke-width:1}"
    ".who{font-size:15px}"
    ".post{font-weight:bold;fill:#a4262c}"
    ".qp{fill:#777}"
    ".meta{font-size:13px;fill:#666}"
    ".note{font-size:14px;fill:#555}"
    ".other{stroke:#adb5bd;stroke-width:1.5}";

std::string number(int value) { return std::to_string(value); }
std::string number(size_t value) { return std::to_string(value); }

// `text` cut to `most` characters, "…" in place of the rest; `text` is UTF-8.
std::string cutTo(const std::string& text, size_t most) {
  // Only lead bytes are counted, since a byte of the form 10xxxxxx continues the character before
  // it. The cut falls where character `most` + 1 begins, so a text of exactly `most` characters
  // comes back whole. For "abcdef" with most 3, the cut is at i = 3 and gives "abc…". An empty
  // text comes back empty.
  size_t characters = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;  // a trail byte
    if (characters++ == most) return text.substr(0, i) + ELLIPSIS;
  }
  return text;
}

std::string tierName(int tier) { return number(tier) + TIER_MARK; }

// The heights of the parts of a section: a pick, under the lines of its post when it is the
// first of its post; the note of a tier without picks or with picks left out; a whole section.
int pickHeight(const TierView::Pick& pick) {
  // A pick that continues its post takes 40 units; the first pick of a post takes 80, with its two
  // post lines.
  return BALL_ROW + (pick.firstOfPost ? POST_LINES : 0);
}
bool hasNote(const TierView::Tier& tier) {
  // A note stands under a tier with no winners, or under one with more winners than it shows.
  return tier.count == 0 || tier.count > tier.shown.size();
}
int sectionHeight(const TierView::Tier& tier) {
  // Example: count 3 with two shown picks of one post gives 44 + 10 + 30 + 80 + 40 = 204.
  int height = SECTION_HEADING + SECTION_GAP + (hasNote(tier) ? NOTE_HEIGHT : 0);
  for (const TierView::Pick& pick : tier.shown) height += pickHeight(pick);
  return height;
}

// A ball: its circle with `fill` and `circleAttributes`, its number in `ink`.
void ball(Svg& svg, int x, int y, int radius, const Rgb& fill, const Rgb& ink,
          std::string_view text, std::string_view circleAttributes) {
  // Only the draw balls go through here; pick balls append the prebuilt strings of pickBallForm
  // instead.
  svg.circle(x, y, radius, fillOf(fill) + std::string(circleAttributes));
  svg.text(x, y, "number", text, " style=\"fill:" + ink.css() + "\"");
}

// The attributes of a pick's ball of each kind, made once: a page draws thousands of them.
struct PickBallForm {
  std::string circle;  // its fill and what it matched
  std::string ink;     // the style of its number
};
// The forms are built on the first call and reused. Match::NONE, and any value not named below,
// takes the first form, the white ball marked "other".
const PickBallForm& pickBallForm(TierView::Match match) {
  static const PickBallForm forms[] = {
      {fillOf(TierPage::OTHER_FILL) + " data-match=\"other\" class=\"other\"",
       " style=\"fill:" + TierPage::OTHER_INK.css() + "\""},
      {fillOf(TierPage::WINNING_FILL) + " data-match=\"winning\"",
       " style=\"fill:" + TierPage::WINNING_INK.css() + "\""},
      {fillOf(TierPage::BONUS_FILL) + " data-match=\"bonus\"",
       " style=\"fill:" + TierPage::BONUS_INK.css() + "\""},
  };
  switch (match) {
    case TierView::Match::WINNING:
      return forms[1];
    case TierView::Match::BONUS:
      return forms[2];
    default:
      return forms[0];
  }
}

void drawHeading(Svg& svg, const TierView& view) {
  std::string heading = WINNING_NUMBERS;
  // A draw number replaces the generic heading instead of adding to it. A set letter, when
  // present, follows either heading after a space.
  if (!view.drawNumber.empty()) heading = DRAW_OPENING + view.drawNumber + DRAW_CLOSING;
  if (!view.setLetter.empty()) heading += " " + view.setLetter + SET_WORD;
  svg.text(MARGIN, HEADING_Y, "heading", heading, " lang=\"ja\"");
}

void drawDraw(Svg& svg, const TierView& view) {
  svg.out += "<g class=\"draw\">\n";
  for (int i = 0; i < TierView::DRAW_BALLS; ++i) {
    const TierView::DrawBall& drawn = view.draw[i];
    bool coloured = drawn.colour >= 0;
    TierPage::Point centre = TierPage::drawCentre(i);
    svg.out += "<g class=\"draw-ball\" data-ball=\"" + number(i) + "\">";
    ball(svg, centre.x, centre.y, TierPage::DRAW_RADIUS,
         coloured ? ballFill(drawn.colour) : TierPage::DRAW_FILL,
         coloured ? ballInk(drawn.colour) : TierPage::DRAW_INK, drawn.text, std::string());
    svg.out += "</g>\n";
  }
  svg.out += "</g>\n";
  // The dashed rule stands midway between the last winning ball and the first bonus ball: (258 +
  // 318) / 2 = 288. It spans the balls' height, from y = 61 to 95.
  int rule = (TierPage::drawCentre(TierView::WINNING_BALLS - 1).x + TierPage::drawCentre(7).x) / 2;
  svg.out += "<line class=\"rule\" x1=\"" + number(rule) + "\" y1=\"" +
             number(DRAW_Y - TierPage::DRAW_RADIUS) + "\" x2=\"" + number(rule) + "\" y2=\"" +
             number(DRAW_Y + TierPage::DRAW_RADIUS) + "\" stroke-dasharray=\"4 4\"/>\n";
  // The bonus label is centred under the two bonus balls, at x = (318 + 356) / 2 = 337 and y = 78
  // + 17 + 16 = 111.
  int bonusMiddle = (TierPage::drawCentre(7).x + TierPage::drawCentre(8).x) / 2;
  svg.text(bonusMiddle, DRAW_Y + TierPage::DRAW_RADIUS + 16, "label", BONUS_NUMBERS,
           " lang=\"ja\"");
}

void drawLegend(Svg& svg) {
  svg.circle(MARGIN + 8, LEGEND_Y, 8, fillOf(TierPage::WINNING_FILL));
  svg.text(MARGIN + 22, LEGEND_Y, "legend", std::string(MAIN_NUMBERS) + MATCHED, " lang=\"ja\"");
  // The second legend entry starts 170 units to the right of the first, at x = 186.
  int bonusX = MARGIN + 170;
  svg.circle(bonusX + 8, LEGEND_Y, 8, fillOf(TierPage::BONUS_FILL));
  svg.text(bonusX + 22, LEGEND_Y, "legend", std::string(BONUS_NUMBERS) + MATCHED, " lang=\"ja\"");
}

void drawTable(Svg& svg, const TierView& view) {
  for (int t = 0; t < TierView::TIERS; ++t) {
    int top = TABLE_TOP + t * TABLE_ROW;
    int y = top + TABLE_ROW / 2;
    svg.out += "<g class=\"summary\" data-tier=\"" + number(t + 1) + "\">";
    // Rows with an even t, which are tiers 1, 3 and 5, get a stripe from x = 8 that is 384 wide,
    // half a margin in from each edge.
    if (t % 2 == 0) {
      svg.out += "<rect class=\"stripe\" x=\"" + number(MARGIN / 2) + "\" y=\"" + number(top) +
                 "\" width=\"" + number(TierPage::WIDTH - MARGIN) + "\" height=\"" +
                 number(TABLE_ROW) + "\"/>";
    }
    svg.text(MARGIN, y, "tier", tierName(t + 1));
    svg.text(CONDITION_X, y, "condition", CONDITIONS[t], " lang=\"ja\"");
    // The count is right-aligned at x = 384 by its class's text-anchor, and its bare number is
    // repeated in data-count.
    svg.text(TierPage::WIDTH - MARGIN, y, "count", number(view.tiers[t].count) + COUNT_MARK,
             " data-count=\"" + number(view.tiers[t].count) + "\"");
    svg.out += "</g>\n";
  }
}

// One winning pick from `top`; returns its height.
int drawPick(Svg& svg, const TierView::Pick& pick, int tier, int top) {
  // The numbers of winning and bonus matches go only into the group's data attributes; nothing
  // draws them.
  int winning = 0, bonus = 0;
  for (const TierView::PickBall& ball : pick.balls) {
    winning += ball.match == TierView::Match::WINNING;
    bonus += ball.match == TierView::Match::BONUS;
  }
  svg.out += "<g class=\"pick\" data-tier=\"" + number(tier) + "\" data-winning=\"" +
             number(winning) + "\" data-bonus=\"" + number(bonus) + "\">\n";
  // Only the first pick of a post draws the post lines; the post's later picks in this tier are
  // drawn as ball rows under them.
  if (pick.firstOfPost) {
    // The post, the name and the quick-pick mark, each a piece of one line; the ID and the
    // time below.
    std::string who = "<text x=\"" + number(MARGIN) + "\" y=\"" + number(top + 18) +
                      "\" class=\"who\"><tspan class=\"post\">" + htmlEscaped(pick.post) +
                      "</tspan><tspan> " + htmlEscaped(cutTo(pick.name, NAME_CHARACTERS)) +
                      "</tspan>";
    if (pick.quickPick) who += "<tspan class=\"qp\"> QP</tspan>";
    svg.out += who + "</text>\n";
    svg.out += "<text x=\"" + number(MARGIN) + "\" y=\"" + number(top + 37) +
               "\" class=\"meta\"><tspan>" + htmlEscaped(pick.id) + "</tspan><tspan dx=\"10\">" +
               htmlEscaped(pick.dateTime) + "</tspan></text>\n";
    // Moving `top` past the post lines puts the first pick's balls 40 units lower, matching the 80
    // that pickHeight gives it.
    top += POST_LINES;
  }
  int y = top + BALL_ROW / 2;
  for (size_t i = 0; i < pick.balls.size(); ++i) {
    const TierView::PickBall& drawn = pick.balls[i];
    int x = FIRST_PICK_X + PICK_PITCH * static_cast<int>(i);
    const PickBallForm& form = pickBallForm(drawn.match);
    svg.circle(x, y, TierPage::PICK_RADIUS, form.circle);
    svg.text(x, y, "number", drawn.text, form.ink);
  }
  svg.out += "</g>\n";
  // The height comes from pickHeight, not from the moved `top`, so drawing and height() count the
  // same way.
  return pickHeight(pick);
}

// The section of tier `tier` (1 to 6) from `top`; returns its height.
int drawSection(Svg& svg, const TierView& view, int tier, int top) {
  // `tier` must be 1 to 6, since it indexes view.tiers[tier - 1].
  const TierView::Tier& winners = view.tiers[tier - 1];
  svg.out += "<g class=\"section\" data-tier=\"" + number(tier) + "\">\n";
  svg.text(MARGIN, top + 28, "title", tierName(tier) + " " + number(winners.count) + COUNT_MARK,
           " lang=\"ja\"");
  svg.out += "<line class=\"rule\" x1=\"" + number(MARGIN) + "\" y1=\"" + number(top + 40) +
             "\" x2=\"" + number(TierPage::WIDTH - MARGIN) + "\" y2=\"" + number(top + 40) +
             "\"/>\n";
  // The first pick starts below the title's baseline at top + 28 and the rule at top + 40.
  int y = top + SECTION_HEADING;
  for (const TierView::Pick& pick : winners.shown) y += drawPick(svg, pick, tier, y);
  // With no winners the note says there are none. With winners left out, it gives how many, for
  // example 250 winners with 100 shown gives 150, and names the list and the table that hold them
  // all.
  if (winners.count == 0) {
    svg.text(MARGIN, y + 20, "note", NONE, " lang=\"ja\"");
  } else if (hasNote(winners)) {
    svg.text(MARGIN, y + 20, "note",
             OTHERS + number(winners.count - winners.shown.size()) + COUNT_MARK + ": " +
                 view.listName + ", " + view.tableName,
             " lang=\"ja\"");
  }
  svg.out += "</g>\n";
  // The height comes from sectionHeight, not from y − top, so that it includes the note and
  // SECTION_GAP exactly as height() does.
  return sectionHeight(winners);
}

}  // namespace

const Rgb TierPage::WINNING_FILL = {0xC8, 0x10, 0x2E};
const Rgb TierPage::WINNING_INK = {0xFF, 0xFF, 0xFF};
const Rgb TierPage::BONUS_FILL = {0x18, 0x64, 0xAB};
const Rgb TierPage::BONUS_INK = {0xFF, 0xFF, 0xFF};
const Rgb TierPage::OTHER_FILL = {0xFF, 0xFF, 0xFF};
const Rgb TierPage::OTHER_INK = {0x49, 0x50, 0x57};
const Rgb TierPage::DRAW_FILL = {0x34, 0x3A, 0x40};
const Rgb TierPage::DRAW_INK = {0xFF, 0xFF, 0xFF};

// Worked: indices 0 to 6 sit at 30 + 38·index, so index 6 is at 258. The bonus balls add
// BONUS_GAP, which puts index 7 at 318 and index 8 at 356.
TierPage::Point TierPage::drawCentre(int index) {
  int x = FIRST_DRAW_X + DRAW_PITCH * index;
  if (index >= TierView::WINNING_BALLS) x += BONUS_GAP;
  return {x, DRAW_Y};
}

// Adds the same section heights that drawSection returns, starting from SECTIONS_TOP, plus a
// bottom margin.
int TierPage::height(const TierView& view) {
  int y = SECTIONS_TOP;
  for (const TierView::Tier& tier : view.tiers) y += sectionHeight(tier);
  return y + MARGIN;
}

std::string TierPage::text(const TierView& view) {
  // The browser title holds the draw number when there is one, then the tier range from 1 to 6.
  std::string title = "tavu ";
  if (!view.drawNumber.empty()) title += DRAW_OPENING + view.drawNumber + DRAW_CLOSING + " ";
  title += std::string("1") + TIER_MARK + "-6" + TIER_MARK;
  int pictureHeight = height(view);
  // The page is written in one text from its start: the picture's height is known first.
  Svg svg;
  svg.out =
      "<!DOCTYPE html>\n<html lang=\"ja\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>" +
      htmlEscaped(title) + "</title>\n<style>" + STYLE + "</style>\n</head>\n<body>\n";
  // The width, height and viewBox use the same numbers, so one unit is one pixel until the
  // stylesheet scales the picture to at most 520 CSS pixels wide.
  svg.out += "<svg width=\"" + number(WIDTH) + "\" height=\"" + number(pictureHeight) +
             "\" viewBox=\"0 0 " + number(WIDTH) + " " + number(pictureHeight) +
             "\" data-max-width=\"" + number(MAX_WIDTH) + "\" role=\"img\">\n";
  drawHeading(svg, view);
  drawDraw(svg, view);
  drawLegend(svg);
  drawTable(svg, view);
  int y = SECTIONS_TOP;
  // Each section starts at the y where the previous one ended, in tier order 1 to 6.
  for (int tier = 1; tier <= TierView::TIERS; ++tier) y += drawSection(svg, view, tier, y);
  svg.out += "</svg>\n</body>\n</html>\n";
  // The text is moved out of the Svg, which is discarded here.
  return std::move(svg.out);
}
