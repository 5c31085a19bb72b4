// The check of line 1: does it hold a Loto 7 draw (nine two-digit numbers, each followed by a
// blank, 27 bytes or "-" at byte 27), a draw of another game, or no draw at all? Each caller
// maps the code to its own message through a DrawMessages table.
#ifndef TAVU_TEXT_DRAWLINE_H
#define TAVU_TEXT_DRAWLINE_H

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

#endif
