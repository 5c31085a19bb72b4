#include "text/DrawLine.h"

#include <algorithm>

namespace {
bool hyphenAt(std::string_view line, size_t position) {
  return position < line.size() && line[position] == '-';
}
}  // namespace

int checkLine1(std::string_view line) {
  if (std::count(line.begin(), line.end(), ' ') < 6) return TOO_FEW_GAPS;
  // Shortest game first: a "-" at byte 18 gives MINILOTO even when byte 27 holds one too.
  if (line.size() == 18 || hyphenAt(line, 18)) return MINILOTO;
  if (line.size() == 21 || hyphenAt(line, 21)) return LOTO6;
  if (line.size() == 27 || hyphenAt(line, 27)) return LOTO7;
  return NO_DRAW;
}

std::string drawMessage(int code, const DrawMessages& messages) {
  switch (code) {
    case TOO_FEW_GAPS:
      return messages.tooFewGaps;
    case MINILOTO:
      return messages.miniLoto;
    case LOTO6:
      return messages.loto6;
    case LOTO7:
      return std::string();
    default:
      return messages.noDraw;
  }
}
