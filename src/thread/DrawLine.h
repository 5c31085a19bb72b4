// The check of line 1: does it hold a Loto 7 draw (nine two-digit numbers, each followed by a
// blank, 27 bytes or "-" at byte 27), a draw of another game, or no draw at all? Each caller
// maps the code to its own message through a DrawMessages table.
#ifndef TAVU_THREAD_DRAWLINE_H
#define TAVU_THREAD_DRAWLINE_H

#include <string>
#include <string_view>

#include "thread/Failure.h"

enum DrawCode : int {
  NO_DRAW = 3,       // no draw on line 1
  TOO_FEW_GAPS = 4,  // fewer than six blanks
  MINILOTO = 5,      // a five-ball draw: 18 bytes or "-" at byte 18
  LOTO6 = 6,         // a six-ball draw: 21 bytes or "-" at byte 21
  LOTO7 = 7,         // a seven-ball draw: 27 bytes or "-" at byte 27
};

int checkLine1(std::string_view line);

// One caller's errors for the refused codes.
struct DrawMessages {
  ErrorCode noDraw;
  ErrorCode tooFewGaps;
  ErrorCode miniLoto;
  ErrorCode loto6;
};

// The caller's error for `code`; none for LOTO7.
ErrorCode drawMessage(int code, const DrawMessages& messages);

// The check of a line 1 that checkLine1() took for a Loto 7 draw, as a draw: each of the nine
// fields (bytes 3k to 3k + 2) is two ASCII digits from 01 to 37 and a blank, the seven winning
// numbers are distinct, and the two bonus numbers distinct from each other and from the seven.
// No failure when they are; otherwise the failure that names the first field breaking a rule,
// the bytes found there and the rule.
Failure drawFieldsError(std::string_view line);

// The whole check of line 1 as a Loto 7 draw: the caller's error for a code other than LOTO7,
// else what drawFieldsError() says.
Failure drawError(std::string_view line, const DrawMessages& messages);

// The rule of a draw line that a line 1 breaks, as a person puts it right: a line of text
// where no nine numbers can be read holds no draw; otherwise the first rule in this order
// that the line breaks.
enum class DrawFlaw {
  NONE,                 // a Loto 7 draw whose fields keep every rule
  FULL_WIDTH,           // full-width digits
  COMMA,                // numbers separated by commas
  ONE_DIGIT,            // a number of one digit
  LOTO6,                // six numbers and a bonus number, one of them 38 to 43: a Loto 6 draw
  TOO_FEW,              // fewer than nine numbers
  SEPARATOR,            // numbers not separated by one blank each (two blanks, a tab, "/")
  NO_TRAILING_BLANK,    // the nine numbers without the blank after the last
  NOTE_WITHOUT_HYPHEN,  // a note after the nine numbers that does not begin with "-"
  FIELD,                // a number outside 01 to 37, or a number twice
  NO_DRAW,              // text, not numbers, or none of the shapes above
};

// What is wrong with a line 1 and the line written as it must be.
struct DrawDiagnosis {
  DrawFlaw flaw = DrawFlaw::NONE;
  int numbers = 0;  // the runs of digits on the line
  // Where nine numbers from 1 to 37, each of one or two digits, stand first on the line (in
  // ASCII or full-width digits, separated by anything but digits): those nine, each of two
  // digits and followed by a blank, then the set field and the draw-number field when the rest
  // of the line has a set letter (A to J) and a number, with their "-"; "" otherwise, and for a
  // line whose numbers are wrong in themselves (FIELD).
  std::string rewritten;
};

DrawDiagnosis diagnoseLine1(std::string_view line);

#endif
