#include "thread/WinningNumbers.h"

namespace {
bool occurs(std::string_view line, const std::string& needle) {
  return line.find(needle) != std::string_view::npos;
}
}  // namespace

WinningNumbers::WinningNumbers(std::string_view line1) {
  DigitRuns runs;
  runs.dividing(line1);
  for (int i = 0; i < DigitRuns::FIELD_COUNT; ++i) drawFields[i] = std::string(runs.slot(i));
  for (int i = 1; i <= 7; ++i) {
    const std::string& number = drawFields[i];
    if (number.empty()) {
      ++emptyNumbers;
    } else if (number.size() == 2) {
      // A digit run: both bytes are digits.
      pairSlots[pairIndex(number[0], number[1])] |= static_cast<unsigned char>(1u << (i - 1));
      slotsByValue[10 * (number[0] - '0') + (number[1] - '0')] |=
          static_cast<uint8_t>(1u << (i - 1));
      anyPair = true;
    } else {
      searchedSlots[searchedCount++] = i;
    }
  }
  // A two-digit text occurs in a line exactly where two adjacent digits spell it.
  bonusPairs = drawFields[8].size() == 2 && drawFields[9].size() == 2;
  if (bonusPairs) {
    for (int k = 0; k < 2; ++k)
      bonusPair[k] = pairIndex(drawFields[8 + k][0], drawFields[8 + k][1]);
  }
  for (unsigned slots = 1; slots < 128; ++slots) {
    slotCount[slots] = static_cast<unsigned char>(slotCount[slots & (slots - 1)] + 1);
  }
}

int WinningNumbers::searchedBalls(std::string_view line) const {
  int count = 0;
  for (int k = 0; k < searchedCount; ++k) count += occurs(line, drawFields[searchedSlots[k]]);
  return count;
}

bool WinningNumbers::holdsBonus(std::string_view line) const {
  return occurs(line, drawFields[8]) || occurs(line, drawFields[9]);
}

int WinningNumbers::searchedBonus(std::string_view line) const {
  return occurs(line, drawFields[8]) + occurs(line, drawFields[9]);
}
