/*
 * Renders the see page as a UTF-8 HTML document that holds one inline SVG. It draws, in order, the
 * heading, the nine balls, the mark sheet, and then the right-hand panel. Every position comes
 * from the pixel constants through ballCentre() and cellCentre(), which the grid, the rings and
 * the labels share. The panel is stacked: drawReplacement() returns the height its legend used,
 * and drawAnswers() starts below that.
 */
#include "marking/SeePage.h"

#include "thread/BallColorSet.h"

namespace {

// UTF-8 texts of the page, written with escapes.
const char* const DRAW_OPENING = "\xE7\xAC\xAC";                      // 第
const char* const DRAW_CLOSING = "\xE5\x9B\x9E";                      // 回
const char* const SET_WORD = "\xE3\x82\xBB\xE3\x83\x83\xE3\x83\x88";  // セット

// The layout, in CSS pixels.
constexpr int HEADING_X = 24;
constexpr int HEADING_Y = 42;
constexpr int BALL_Y = 110;
constexpr int FIRST_BALL_X = 46;
constexpr int BALL_PITCH = 64;
constexpr int BONUS_GAP = 40;  // more room before the bonus balls
constexpr int FIRST_CELL_X = 104;
// Row 1's centre is 66 pixels below the sheet's top edge, which leaves room for the column heads
// at y 220.
constexpr int FIRST_CELL_Y = 256;
constexpr int CELL_PITCH = 44;
constexpr int SHEET_LEFT = 32;
constexpr int SHEET_TOP = 190;
constexpr int SHEET_WIDTH = 276;
constexpr int SHEET_HEIGHT = 522;
constexpr int LABEL_OFFSET = 42;  // from the outer cell centres to the row numbers
constexpr int PANEL_X = 344;      // the legend and the colour answers, right of the sheet
constexpr int PANEL_TOP = 222;
constexpr int PANEL_LINE = 34;
// The missing ring is smaller than the bonus ring, so when both name the same cell the two rings
// stay apart.
constexpr int MISSING_RING = 18;
constexpr int BONUS_RING = 22;

// Holds the class names that the text and circle calls below pass: the missing ring is dashed
// orange and the bonus ring solid blue.
const char* const STYLE =
    "body{margin:0;background:#fff}"
    "svg{display:block}"
    "text{font-family:\"DejaVu Sans\",\"Liberation Sans\",Arial,\"IPAGothic\",sans-serif;"
    "fill:#222}"
    ".heading{font-size:26px;font-weight:bold}"
    ".number{font-size:22px;font-weight:bold;text-anchor:middle;dominant-baseline:central}"
    ".label{font-size:15px;fill:#a4262c;text-anchor:middle;dominant-baseline:central}"
    ".note{font-size:15px;dominant-baseline:central}"
    ".title{font-size:15px;font-weight:bold;dominant-baseline:central}"
    ".sheet{fill:#fdecef;stroke:#d9534f;stroke-width:2}"
    ".cell{stroke:#d9534f;stroke-width:1.5}"
    ".missing{fill:none;stroke:#e8590c;stroke-width:3;stroke-dasharray:5 3}"
    ".bonus{fill:none;stroke:#1c7ed6;stroke-width:3}";

std::string number(int value) { return std::to_string(value); }

void circle(Svg& svg, SeePage::Point centre, int radius, const std::string& attributes) {
  svg.circle(centre.x, centre.y, radius, attributes);
}

void drawBalls(Svg& svg, const SeeView& view) {
  for (int i = 0; i < SeeView::BALLS; ++i) {
    int colour = view.balls[i].colour;
    SeePage::Point centre = SeePage::ballCentre(i);
    // Each ball is a group whose title reads its text and colour name, with "(bonus)" added for
    // indexes from DRAWN_BALLS on.
    svg.out += "<g class=\"ball\" data-ball=\"" + number(i) + "\"><title>" +
               htmlEscaped(view.balls[i].text) + " " + colourName(colour) +
               (i < SeeView::DRAWN_BALLS ? "" : " (bonus)") + "</title>\n";
    circle(svg, centre, SeePage::BALL_RADIUS, fillOf(ballFill(colour)));
    // The number's fill comes from ballInk of the same colour index and is set as an inline style
    // over the class.
    svg.text(centre.x, centre.y, "number", view.balls[i].text,
             " style=\"fill:" + ballInk(colour).css() + "\"");
    svg.out += "</g>\n";
  }
  // The bonus balls stand apart: a rule before them and their name below.
  int rule = (SeePage::ballCentre(SeeView::DRAWN_BALLS - 1).x +
              SeePage::ballCentre(SeeView::DRAWN_BALLS).x) /
             2;
  // The rule sits midway between the last drawn ball and the first bonus ball. With the last drawn
  // ball at index i, the centres are 46+64i and 46+64(i+1)+40, so the rule lies 52 pixels right of
  // the former. It spans the balls' height, BALL_Y ± BALL_RADIUS.
  svg.out += "<line x1=\"" + number(rule) + "\" y1=\"" + number(BALL_Y - SeePage::BALL_RADIUS) +
             "\" x2=\"" + number(rule) + "\" y2=\"" + number(BALL_Y + SeePage::BALL_RADIUS) +
             "\" stroke=\"#999\" stroke-width=\"2\" stroke-dasharray=\"4 4\"/>\n";
  // The "bonus" label is centred under the bonus balls, 20 pixels below their lower edge.
  int bonusMiddle =
      (SeePage::ballCentre(SeeView::DRAWN_BALLS).x + SeePage::ballCentre(SeeView::BALLS - 1).x) / 2;
  svg.text(bonusMiddle, BALL_Y + SeePage::BALL_RADIUS + 20, "label", "bonus");
}

void drawSheet(Svg& svg, const SeeView& view) {
  svg.out += "<rect class=\"sheet\" x=\"" + number(SHEET_LEFT) + "\" y=\"" + number(SHEET_TOP) +
             "\" width=\"" + number(SHEET_WIDTH) + "\" height=\"" + number(SHEET_HEIGHT) +
             "\" rx=\"10\"/>\n";
  // The heads sit a pitch above row 1 less 8 pixels, 256-44+8 = 220, and the feet sit likewise
  // below the last row.
  int headY = SeePage::cellCentre(1, 1).y - CELL_PITCH + 8;
  int footY = SeePage::cellCentre(SeeView::ROWS, 1).y + CELL_PITCH - 8;
  for (int column = 1; column <= SeeView::COLUMNS; ++column) {
    svg.text(SeePage::cellCentre(1, column).x, headY, "label", view.columnHeads[column - 1]);
    // Each column gets a head, but a foot is drawn only for the columns before the last.
    if (column < SeeView::COLUMNS) {
      svg.text(SeePage::cellCentre(1, column).x, footY, "label", view.columnFeet[column - 1]);
    }
  }
  for (int row = 1; row <= SeeView::ROWS; ++row) {
    const SeeView::Row& cells = view.rows[row - 1];
    int y = SeePage::cellCentre(row, 1).y;
    svg.text(SeePage::cellCentre(row, 1).x - LABEL_OFFSET, y, "label", cells.left);
    // The cell count is clamped to 0 to COLUMNS, so no circle falls outside the sheet's columns.
    int count = cells.cells < 0                  ? 0
                : cells.cells > SeeView::COLUMNS ? SeeView::COLUMNS
                                                 : cells.cells;
    for (int column = 1; column <= count; ++column) {
      bool black = cells.black[column - 1];
      // Each cell carries data-cell "row-column" and data-drawn "1" or "0" beside its fill.
      circle(svg, SeePage::cellCentre(row, column), SeePage::CELL_RADIUS,
             " class=\"cell\" data-cell=\"" + number(row) + "-" + number(column) +
                 "\" data-drawn=\"" + (black ? "1" : "0") + "\"" +
                 fillOf(black ? SeePage::BLACK_CELL : SeePage::WHITE_CELL));
    }
    // Mark leaves `right` empty for the three-column rows, so those rows get no right-hand label.
    if (!cells.right.empty()) {
      svg.text(SeePage::cellCentre(row, SeeView::COLUMNS).x + LABEL_OFFSET, y, "label",
               cells.right);
    }
  }
}

std::string cellName(const SeeView::Cell& cell) {
  return number(cell.row) + "-" + number(cell.column);
}

// Mark's cellOf() gives row 0 for a ball with no cell, so such a ball gets no ring, while its
// legend line is still drawn.
bool onSheet(const SeeView::Cell& cell) {
  return cell.row >= 1 && cell.row <= SeeView::ROWS && cell.column >= 1 &&
         cell.column <= SeeView::COLUMNS;
}

// The "-z" rings on the grid and their legend; returns the height the legend took.
int drawReplacement(Svg& svg, const SeeView& view, int top) {
  // With no "-z" pair the panel height is 0, and the colour answers start at PANEL_TOP.
  if (view.replacement.empty()) return 0;
  if (onSheet(view.missingCell)) {
    circle(svg, SeePage::cellCentre(view.missingCell.row, view.missingCell.column), MISSING_RING,
           " class=\"missing\" data-cell=\"" + cellName(view.missingCell) + "\"");
  }
  if (onSheet(view.bonusCell)) {
    circle(svg, SeePage::cellCentre(view.bonusCell.row, view.bonusCell.column), BONUS_RING,
           " class=\"bonus\" data-cell=\"" + cellName(view.bonusCell) + "\"");
  }
  // The legend is a title plus two lines, each with a small cell icon inside the ring of the
  // matching class.
  svg.text(PANEL_X, top, "title", "-z " + view.replacement);
  int y = top + PANEL_LINE;
  SeePage::Point icon{PANEL_X + 14, y};
  circle(svg, icon, 8, fillOf(SeePage::WHITE_CELL) + " class=\"cell\"");
  circle(svg, icon, 12, " class=\"missing\"");
  svg.text(PANEL_X + 36, y, "note", view.missingBall + ": gave its place");
  y += PANEL_LINE;
  icon.y = y;
  circle(svg, icon, 8, fillOf(SeePage::BLACK_CELL) + " class=\"cell\"");
  circle(svg, icon, 12, " class=\"bonus\"");
  svg.text(PANEL_X + 36, y, "note", view.bonusBall + ": bonus ball in its place");
  // The title and two lines take 3 × 34 = 102 pixels, so the answers' title lands at 222 + 102 =
  // 324.
  return 3 * PANEL_LINE;
}

void drawAnswers(Svg& svg, const SeeView& view, int top) {
  if (view.answers.empty()) return;
  svg.text(PANEL_X, top, "title", "colour words");
  int y = top;
  for (const SeeView::ColourAnswer& answer : view.answers) {
    // The step comes before each answer, so the first answer sits one line below the title.
    y += PANEL_LINE;
    int colour = answer.colour;
    svg.out += "<g class=\"answer\">";
    svg.circle(PANEL_X + 14, y, 11, fillOf(ballFill(colour)));
    svg.text(PANEL_X + 36, y, "note",
             std::string(colourName(colour)) + " " + answer.ball + ": " + answer.sets);
    svg.out += "</g>\n";
  }
}

}  // namespace

// These fills are shared by the grid cells and the legend icons, so the two always match.
const Rgb SeePage::BLACK_CELL = {0x1A, 0x1A, 0x1A};
const Rgb SeePage::WHITE_CELL = {0xFF, 0xFF, 0xFF};

// For example, index 0 gives x 46 and index 2 gives 174; indexes from DRAWN_BALLS on are moved a
// further 40 pixels right.
SeePage::Point SeePage::ballCentre(int index) {
  int x = FIRST_BALL_X + BALL_PITCH * index;
  if (index >= SeeView::DRAWN_BALLS) x += BONUS_GAP;
  return {x, BALL_Y};
}

// For example, row 1, column 1 gives (104, 256), and row 3, column 2 gives (148, 344).
SeePage::Point SeePage::cellCentre(int row, int column) {
  return {FIRST_CELL_X + CELL_PITCH * (column - 1), FIRST_CELL_Y + CELL_PITCH * (row - 1)};
}

std::string SeePage::text(const SeeView& view) {
  // A line 1 without the draw-number field or the set field leaves that part out, instead of
  // an empty "第回" or a bare "セット".
  std::string heading;
  if (!view.drawNumber.empty()) heading = DRAW_OPENING + view.drawNumber + DRAW_CLOSING;
  // A blank joins the two parts only when both are present: draw number "589" and set "C" give
  // "第589回 Cセット".
  if (!view.setLetter.empty()) heading += (heading.empty() ? "" : " ") + view.setLetter + SET_WORD;
  Svg svg;
  svg.text(HEADING_X, HEADING_Y, "heading", heading, " lang=\"ja\"");
  drawBalls(svg, view);
  drawSheet(svg, view);
  // The legend goes first, and the answers start below whatever height the legend used.
  int used = drawReplacement(svg, view, PANEL_TOP);
  drawAnswers(svg, view, PANEL_TOP + used);

  // The heading also goes into the document title, HTML-escaped, after "tavu see ".
  std::string page =
      "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>" +
      htmlEscaped("tavu see " + heading) + "</title>\n<style>" + STYLE +
      "</style>\n</head>\n<body>\n";
  // The viewBox matches the width and height, so one SVG unit is one CSS pixel, as the layout
  // constants assume.
  page += "<svg width=\"" + number(WIDTH) + "\" height=\"" + number(HEIGHT) + "\" viewBox=\"0 0 " +
          number(WIDTH) + " " + number(HEIGHT) + "\" role=\"img\">\n";
  page += svg.out;
  page += "</svg>\n</body>\n</html>\n";
  return page;
}
