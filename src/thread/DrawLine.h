// The check of line 1: does it hold a Loto 7 draw (nine two-digit numbers, each followed by a
// blank, 27 bytes or "-" at byte 27), a draw of another game, or no draw at all? Each caller
// maps the code to its own message through a DrawMessages table.
#ifndef TAVU_THREAD_DRAWLINE_H
#define TAVU_THREAD_DRAWLINE_H

#include <string>
#include <string_view>

enum DrawCode : int {
  NO_DRAW = 3,       // no draw on line 1
  TOO_FEW_GAPS = 4,  // fewer than six blanks
  MINILOTO = 5,      // a five-ball draw: 18 bytes or "-" at byte 18
  LOTO6 = 6,         // a six-ball draw: 21 bytes or "-" at byte 21
  LOTO7 = 7,         // a seven-ball draw: 27 bytes or "-" at byte 27
};

int checkLine1(std::string_view line);

// One caller's messages for the refused codes.
struct DrawMessages {
  const char* noDraw;
  const char* tooFewGaps;
  const char* miniLoto;
  const char* loto6;
};

// The caller's message for `code`; empty for LOTO7.
std::string drawMessage(int code, const DrawMessages& messages);

// The check of a line 1 that checkLine1() took for a Loto 7 draw, as a draw: each of the nine
// fields (bytes 3k to 3k + 2) is two ASCII digits from 01 to 37 and a blank, the seven winning
// numbers are distinct, and the two bonus numbers distinct from each other and from the seven.
// Empty when they are; otherwise the error text that names the first field breaking the rule
// and the bytes found there.
std::string drawFieldsError(std::string_view line);

// The whole check of line 1 as a Loto 7 draw: the caller's message for a code other than
// LOTO7, else what drawFieldsError() says.
std::string drawError(std::string_view line, const DrawMessages& messages);

#endif
