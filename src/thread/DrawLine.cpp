#include "thread/DrawLine.h"

#include <algorithm>

namespace {
bool hyphenAt(std::string_view line, size_t position) {
  return position < line.size() && line[position] == '-';
}

// The failure of a line 1 that holds no Loto 7 draw, with the line and the shape found in it.
Failure onLine1(Failure failure, std::string_view line, int code) {
  failure.line1 = std::string(line);
  failure.drawCode = code;
  return failure;
}
}  // namespace

int checkLine1(std::string_view line) {
  if (std::count(line.begin(), line.end(), ' ') < 6) return TOO_FEW_GAPS;
  if (line.size() == 18 || hyphenAt(line, 18)) return MINILOTO;
  if (line.size() == 21 || hyphenAt(line, 21)) return LOTO6;
  if (line.size() == 27 || hyphenAt(line, 27)) return LOTO7;
  return NO_DRAW;
}

ErrorCode drawMessage(int code, const DrawMessages& messages) {
  switch (code) {
    case TOO_FEW_GAPS:
      return messages.tooFewGaps;
    case MINILOTO:
      return messages.miniLoto;
    case LOTO6:
      return messages.loto6;
    case LOTO7:
      return ErrorCode::NONE;
    default:
      return messages.noDraw;
  }
}

Failure drawFieldsError(std::string_view line) {
  constexpr int FIELDS = 9;
  int numbers[FIELDS];
  for (int k = 0; k < FIELDS; ++k) {
    std::string_view field = line.substr(std::min(line.size(), size_t(3 * k)), 3);
    bool shaped = field.size() == 3 && field[0] >= '0' && field[0] <= '9' && field[1] >= '0' &&
                  field[1] <= '9' && field[2] == ' ';
    numbers[k] = shaped ? (field[0] - '0') * 10 + (field[1] - '0') : 0;
    if (numbers[k] < 1 || numbers[k] > 37) {
      return onLine1(Failure::drawField(k + 1, field, 0), line, LOTO7);
    }
    // Every number differs from the winning numbers before it; the second bonus number from
    // the first as well.
    for (int j = 0; j < k; ++j) {
      if (numbers[j] == numbers[k]) {
        return onLine1(Failure::drawField(k + 1, field, j + 1), line, LOTO7);
      }
    }
  }
  return Failure();
}

Failure drawError(std::string_view line, const DrawMessages& messages) {
  int code = checkLine1(line);
  if (code == LOTO7) return drawFieldsError(line);
  return onLine1(Failure::of(drawMessage(code, messages)), line, code);
}
