#include "marking/SeePage.h"

#include <cstdio>

namespace {

// UTF-8 texts of the page, written with escapes.
const char* const DRAW_OPENING = "\xE7\xAC\xAC";                      // 第
const char* const DRAW_CLOSING = "\xE5\x9B\x9E";                      // 回
const char* const SET_WORD = "\xE3\x82\xBB\xE3\x83\x83\xE3\x83\x88";  // セット
const char* const REPLACEMENT_CHARACTER = "\xEF\xBF\xBD";             // U+FFFD

// By colour index: the colour of the balls, and a number colour that stands out on it by a
// contrast ratio of at least 4.5 to 1 (the unit test works the ratios out).
const SeePage::Rgb FILLS[] = {
    {0xC8, 0x10, 0x2E},  // red
    {0xF6, 0xC7, 0x00},  // yellow
    {0xE3, 0xCF, 0xA6},  // beige
    {0x1F, 0x7A, 0x3A},  // green
    {0x1E, 0x63, 0xC8},  // blue
    {0x1B, 0x2A, 0x5E},  // navy blue
    {0x6B, 0x2D, 0x91},  // purple
};
const SeePage::Rgb WHITE_INK = {0xFF, 0xFF, 0xFF};
const SeePage::Rgb DARK_INK = {0x1A, 0x1A, 0x1A};
const SeePage::Rgb INKS[] = {WHITE_INK, DARK_INK,  DARK_INK, WHITE_INK,
                             WHITE_INK, WHITE_INK, WHITE_INK};
const char* const COLOUR_NAMES[] = {"red",  "yellow",    "beige", "green",
                                    "blue", "navy blue", "purple"};

constexpr int COLOUR_COUNT = 7;

// The layout, in CSS pixels.
constexpr int HEADING_X = 24;
constexpr int HEADING_Y = 42;
constexpr int BALL_Y = 110;
constexpr int FIRST_BALL_X = 46;
constexpr int BALL_PITCH = 64;
constexpr int BONUS_GAP = 40;  // more room before the bonus balls
constexpr int FIRST_CELL_X = 104;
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
constexpr int MISSING_RING = 18;
constexpr int BONUS_RING = 22;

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

int colourOrRed(int colour) { return colour >= 0 && colour < COLOUR_COUNT ? colour : 0; }

std::string number(int value) { return std::to_string(value); }

// The length of the well-formed UTF-8 sequence at the start of `text`, 0 when there is none.
size_t sequenceLength(std::string_view text) {
  unsigned char lead = static_cast<unsigned char>(text[0]);
  size_t length;
  unsigned char low = 0x80;   // the range of the second byte, narrowed for the lead bytes
  unsigned char high = 0xBF;  // that would otherwise allow overlong forms or surrogates
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (text.size() < length) return 0;
  for (size_t i = 1; i < length; ++i) {
    unsigned char next = static_cast<unsigned char>(text[i]);
    if (next < (i == 1 ? low : 0x80) || next > (i == 1 ? high : 0xBF)) return 0;
  }
  return length;
}

// A control character that HTML text should not carry: C0 but the tab and line feed, DEL, C1.
bool isControl(std::string_view sequence) {
  unsigned char lead = static_cast<unsigned char>(sequence[0]);
  if (sequence.size() == 1) return (lead < 0x20 && lead != '\t' && lead != '\n') || lead == 0x7F;
  return lead == 0xC2 && static_cast<unsigned char>(sequence[1]) < 0xA0;
}

class Svg {
 public:
  void text(int x, int y, const char* style, const std::string& content,
            const std::string& extra = std::string()) {
    out += "<text x=\"" + number(x) + "\" y=\"" + number(y) + "\" class=\"" + style + "\"" + extra +
           ">" + SeePage::escaped(content) + "</text>\n";
  }
  void circle(SeePage::Point centre, int radius, const std::string& attributes) {
    out += "<circle cx=\"" + number(centre.x) + "\" cy=\"" + number(centre.y) + "\" r=\"" +
           number(radius) + "\"" + attributes + "/>\n";
  }
  std::string out;
};

std::string fillOf(const SeePage::Rgb& colour) { return " fill=\"" + colour.css() + "\""; }

void drawBalls(Svg& svg, const SeeView& view) {
  for (int i = 0; i < SeeView::BALLS; ++i) {
    int colour = colourOrRed(view.balls[i].colour);
    SeePage::Point centre = SeePage::ballCentre(i);
    svg.out += "<g class=\"ball\" data-ball=\"" + number(i) + "\"><title>" +
               SeePage::escaped(view.balls[i].text) + " " + COLOUR_NAMES[colour] +
               (i < SeeView::DRAWN_BALLS ? "" : " (bonus)") + "</title>\n";
    svg.circle(centre, SeePage::BALL_RADIUS, fillOf(FILLS[colour]));
    svg.text(centre.x, centre.y, "number", view.balls[i].text,
             " style=\"fill:" + INKS[colour].css() + "\"");
    svg.out += "</g>\n";
  }
  // The bonus balls stand apart: a rule before them and their name below.
  int rule = (SeePage::ballCentre(SeeView::DRAWN_BALLS - 1).x +
              SeePage::ballCentre(SeeView::DRAWN_BALLS).x) /
             2;
  svg.out += "<line x1=\"" + number(rule) + "\" y1=\"" + number(BALL_Y - SeePage::BALL_RADIUS) +
             "\" x2=\"" + number(rule) + "\" y2=\"" + number(BALL_Y + SeePage::BALL_RADIUS) +
             "\" stroke=\"#999\" stroke-width=\"2\" stroke-dasharray=\"4 4\"/>\n";
  int bonusMiddle =
      (SeePage::ballCentre(SeeView::DRAWN_BALLS).x + SeePage::ballCentre(SeeView::BALLS - 1).x) / 2;
  svg.text(bonusMiddle, BALL_Y + SeePage::BALL_RADIUS + 20, "label", "bonus");
}

void drawSheet(Svg& svg, const SeeView& view) {
  svg.out += "<rect class=\"sheet\" x=\"" + number(SHEET_LEFT) + "\" y=\"" + number(SHEET_TOP) +
             "\" width=\"" + number(SHEET_WIDTH) + "\" height=\"" + number(SHEET_HEIGHT) +
             "\" rx=\"10\"/>\n";
  int headY = SeePage::cellCentre(1, 1).y - CELL_PITCH + 8;
  int footY = SeePage::cellCentre(SeeView::ROWS, 1).y + CELL_PITCH - 8;
  for (int column = 1; column <= SeeView::COLUMNS; ++column) {
    svg.text(SeePage::cellCentre(1, column).x, headY, "label", view.columnHeads[column - 1]);
    if (column < SeeView::COLUMNS) {
      svg.text(SeePage::cellCentre(1, column).x, footY, "label", view.columnFeet[column - 1]);
    }
  }
  for (int row = 1; row <= SeeView::ROWS; ++row) {
    const SeeView::Row& cells = view.rows[row - 1];
    int y = SeePage::cellCentre(row, 1).y;
    svg.text(SeePage::cellCentre(row, 1).x - LABEL_OFFSET, y, "label", cells.left);
    int count = cells.cells < 0                  ? 0
                : cells.cells > SeeView::COLUMNS ? SeeView::COLUMNS
                                                 : cells.cells;
    for (int column = 1; column <= count; ++column) {
      bool black = cells.black[column - 1];
      svg.circle(SeePage::cellCentre(row, column), SeePage::CELL_RADIUS,
                 " class=\"cell\" data-cell=\"" + number(row) + "-" + number(column) +
                     "\" data-drawn=\"" + (black ? "1" : "0") + "\"" +
                     fillOf(black ? SeePage::BLACK_CELL : SeePage::WHITE_CELL));
    }
    if (!cells.right.empty()) {
      svg.text(SeePage::cellCentre(row, SeeView::COLUMNS).x + LABEL_OFFSET, y, "label",
               cells.right);
    }
  }
}

std::string cellName(const SeeView::Cell& cell) {
  return number(cell.row) + "-" + number(cell.column);
}

bool onSheet(const SeeView::Cell& cell) {
  return cell.row >= 1 && cell.row <= SeeView::ROWS && cell.column >= 1 &&
         cell.column <= SeeView::COLUMNS;
}

// The "-z" rings on the grid and their legend; returns the height the legend took.
int drawReplacement(Svg& svg, const SeeView& view, int top) {
  if (view.replacement.empty()) return 0;
  if (onSheet(view.missingCell)) {
    svg.circle(SeePage::cellCentre(view.missingCell.row, view.missingCell.column), MISSING_RING,
               " class=\"missing\" data-cell=\"" + cellName(view.missingCell) + "\"");
  }
  if (onSheet(view.bonusCell)) {
    svg.circle(SeePage::cellCentre(view.bonusCell.row, view.bonusCell.column), BONUS_RING,
               " class=\"bonus\" data-cell=\"" + cellName(view.bonusCell) + "\"");
  }
  svg.text(PANEL_X, top, "title", "-z " + view.replacement);
  int y = top + PANEL_LINE;
  SeePage::Point icon{PANEL_X + 14, y};
  svg.circle(icon, 8, fillOf(SeePage::WHITE_CELL) + " class=\"cell\"");
  svg.circle(icon, 12, " class=\"missing\"");
  svg.text(PANEL_X + 36, y, "note", view.missingBall + ": gave its place");
  y += PANEL_LINE;
  icon.y = y;
  svg.circle(icon, 8, fillOf(SeePage::BLACK_CELL) + " class=\"cell\"");
  svg.circle(icon, 12, " class=\"bonus\"");
  svg.text(PANEL_X + 36, y, "note", view.bonusBall + ": bonus ball in its place");
  return 3 * PANEL_LINE;
}

void drawAnswers(Svg& svg, const SeeView& view, int top) {
  if (view.answers.empty()) return;
  svg.text(PANEL_X, top, "title", "colour words");
  int y = top;
  for (const SeeView::ColourAnswer& answer : view.answers) {
    y += PANEL_LINE;
    int colour = colourOrRed(answer.colour);
    svg.out += "<g class=\"answer\">";
    svg.circle({PANEL_X + 14, y}, 11, fillOf(FILLS[colour]));
    svg.text(PANEL_X + 36, y, "note",
             std::string(COLOUR_NAMES[colour]) + " " + answer.ball + ": " + answer.sets);
    svg.out += "</g>\n";
  }
}

}  // namespace

const SeePage::Rgb SeePage::BLACK_CELL = {0x1A, 0x1A, 0x1A};
const SeePage::Rgb SeePage::WHITE_CELL = {0xFF, 0xFF, 0xFF};

std::string SeePage::Rgb::css() const {
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", red & 0xFF, green & 0xFF, blue & 0xFF);
  return text;
}

SeePage::Point SeePage::ballCentre(int index) {
  int x = FIRST_BALL_X + BALL_PITCH * index;
  if (index >= SeeView::DRAWN_BALLS) x += BONUS_GAP;
  return {x, BALL_Y};
}

SeePage::Point SeePage::cellCentre(int row, int column) {
  return {FIRST_CELL_X + CELL_PITCH * (column - 1), FIRST_CELL_Y + CELL_PITCH * (row - 1)};
}

SeePage::Rgb SeePage::ballFill(int colour) { return FILLS[colourOrRed(colour)]; }
SeePage::Rgb SeePage::ballInk(int colour) { return INKS[colourOrRed(colour)]; }

std::string SeePage::escaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) {
    size_t length = sequenceLength(text);
    if (length == 0) {
      out += REPLACEMENT_CHARACTER;
      text.remove_prefix(1);
      continue;
    }
    std::string_view sequence = text.substr(0, length);
    text.remove_prefix(length);
    if (isControl(sequence)) {
      out += REPLACEMENT_CHARACTER;
      continue;
    }
    switch (sequence[0]) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        out += sequence;
    }
  }
  return out;
}

std::string SeePage::text(const SeeView& view) {
  std::string heading =
      DRAW_OPENING + view.drawNumber + DRAW_CLOSING + " " + view.setLetter + SET_WORD;
  Svg svg;
  svg.text(HEADING_X, HEADING_Y, "heading", heading, " lang=\"ja\"");
  drawBalls(svg, view);
  drawSheet(svg, view);
  int used = drawReplacement(svg, view, PANEL_TOP);
  drawAnswers(svg, view, PANEL_TOP + used);

  std::string page =
      "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>" +
      escaped("tavu see " + heading) + "</title>\n<style>" + STYLE + "</style>\n</head>\n<body>\n";
  page += "<svg width=\"" + number(WIDTH) + "\" height=\"" + number(HEIGHT) + "\" viewBox=\"0 0 " +
          number(WIDTH) + " " + number(HEIGHT) + "\" role=\"img\">\n";
  page += svg.out;
  page += "</svg>\n</body>\n</html>\n";
  return page;
}
