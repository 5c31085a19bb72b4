#include "thread/WinningNumbers.h"

namespace {

// Calls take(position, run) for each run of digits of `line`, from the left, while it answers
// true.
template <class Take>
void eachRun(std::string_view line, Take take) {
  for (size_t at = 0; at < line.size();) {
    if (line[at] < '0' || line[at] > '9') {
      ++at;
      continue;
    }
    size_t end = at + 1;
    while (end < line.size() && line[end] >= '0' && line[end] <= '9') ++end;
    if (!take(at, line.substr(at, end - at))) return;
    at = end;
  }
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
  bonusPairs = drawFields[8].size() == 2 && drawFields[9].size() == 2;
  if (bonusPairs) {
    for (int k = 0; k < 2; ++k) {
      bonusPair[k] = pairIndex(static_cast<unsigned char>(drawFields[8 + k][0]),
                               static_cast<unsigned char>(drawFields[8 + k][1]));
    }
  }
  for (unsigned slots = 1; slots < 128; ++slots) {
    slotCount[slots] = static_cast<unsigned char>(slotCount[slots & (slots - 1)] + 1);
  }
  for (unsigned b = 0; b < 128; ++b) slotsByValue[128 + b] = pickText::mayMark(b);
}

unsigned WinningNumbers::longLinePairSlots(std::string_view line) const {
  // Windows of 64 bytes one after another; a pair is whole when the bytes before and after it
  // are no digits, which the digits of the windows beside tell at a window's edges.
  constexpr size_t SIZE = bytescan::Window::SIZE;
  unsigned found = 0;
  uint64_t before = 0;
  uint64_t digits = bytescan::Window(line, 0).digits();
  for (size_t start = 0; start < line.size(); start += SIZE) {
    uint64_t after = start + SIZE < line.size() ? bytescan::Window(line, start + SIZE).digits() : 0;
    uint64_t previous = digits << 1 | before >> 63;
    uint64_t second = digits >> 1 | after << 63;
    uint64_t third = digits >> 2 | after << 62;
    uint64_t pairs = digits & ~previous & second & ~third;
    if (pairs != 0) found |= pairSlotsAt(line, start, pairs);
    before = digits;
    digits = after;
  }
  return found;
}

int WinningNumbers::closerCount(const Line& line, int pairCount) const {
  if (searchedCount != 0 || !line.marked || pickText::mayQuote(line.bytes)) {
    return numbersCount(line.bytes);
  }
  // The count by pairs is exact when every pair that spells a winning number is a number of
  // the line; the other pairs count nothing either way.
  const unsigned char* bytes = reinterpret_cast<const unsigned char*>(line.bytes.data());
  uint64_t winning = 0;
  for (uint64_t pairs = wholePairs(line); pairs != 0; pairs &= pairs - 1) {
    uint64_t pair = pairs & (~pairs + 1);
    if (pairSlots[pairIndexAt(bytes + __builtin_ctzll(pairs))] != 0) winning |= pair;
  }
  if (pickText::numbersAsTheyStand(line, winning)) return pairCount;
  // Some pair has a mark or a joiner beside it ("07/08", "03.09.14", "300円"): those pairs
  // alone are looked at from their groups.
  unsigned found = 0;
  for (uint64_t numbers = pickText::numberStarts(line.bytes, winning); numbers != 0;
       numbers &= numbers - 1) {
    found |= pairSlots[pairIndexAt(bytes + __builtin_ctzll(numbers))];
  }
  return emptyNumbers + slotCount[found & SLOTS];
}

int WinningNumbers::numbersCount(std::string_view line) const {
  if (pickText::quoting(line)) return 0;
  // One walk over the numbers of the line: the two-digit ones look up the slots they spell,
  // and a draw of other numbers than the usual two-digit ones has each compared besides.
  unsigned found = 0;
  unsigned searchedFound = 0;
  pickText::NumberRuns numbers(line);
  std::string_view number;
  while (numbers.next(number)) {
    if (number.size() == 2) {
      found |= pairSlots[pairIndex(static_cast<unsigned char>(number[0]),
                                   static_cast<unsigned char>(number[1]))];
    }
    for (int k = 0; k < searchedCount; ++k) {
      if (number == drawFields[searchedSlots[k]]) searchedFound |= 1u << k;
    }
  }
  return emptyNumbers + slotCount[found & SLOTS] + __builtin_popcount(searchedFound);
}

int WinningNumbers::bonusCount(std::string_view line) const {
  if (pickText::quoting(line)) return 0;
  // An empty bonus number is found in every line.
  bool first = drawFields[8].empty(), second = drawFields[9].empty();
  eachRun(line, [&](size_t at, std::string_view run) {
    bool asFirst = !first && run == drawFields[8], asSecond = !second && run == drawFields[9];
    if ((asFirst || asSecond) && pickText::numberAt(line, at)) {
      first = first || asFirst;
      second = second || asSecond;
    }
    return !(first && second);
  });
  return first + second;
}
