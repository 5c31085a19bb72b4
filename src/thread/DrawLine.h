// The check of line 1: does it hold a Loto 7 draw (nine two-digit numbers, each followed by a
// blank, 27 bytes or "-" at byte 27), a draw of another game, or no draw at all? Each caller
// maps the code to its own message through a DrawMessages table.
#ifndef TAVU_THREAD_DRAWLINE_H
#define TAVU_THREAD_DRAWLINE_H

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

#endif
