// The draw as the finding stages count it: the winning numbers and the bonus numbers of line 1,
// and how many of them a line holds.
#ifndef TAVU_THREAD_WINNINGNUMBERS_H
#define TAVU_THREAD_WINNINGNUMBERS_H

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "bytes/ByteScan.h"
#include "bytes/DigitRuns.h"
#include "bytes/Line.h"
#include "thread/PickText.h"

// The draw as the finding stages use it: the first seven digit runs of line 1 are the winning
// numbers, the eighth and ninth the bonus numbers. A number is found in a line when it stands
// there as one of the numbers of a pick (pickText::NumberRuns): a whole digit run, no label,
// amount, date or time; a line that quotes another post holds none. An empty text is found in
// every line, and a number drawn twice counts twice.
class WinningNumbers {
 public:
  explicit WinningNumbers(std::string_view line1);

  // How many of the seven winning numbers `line` holds, 0 to 7: exactly, when that is at
  // least `least`; otherwise some count below `least`. Every line is first counted by its whole
  // pairs of digits, looked at at once where the processor has the wide form: no line holds
  // more winning numbers than that. A line that holds `least` by that count and has no byte
  // that may mark a number next to any pair (a blank, as in most picks) holds just as many;
  // the others are read number by number.
  int countBalls(const Line& line, int least = 0) const {
    int count = emptyNumbers;
    unsigned found = anyPair ? pairSlotsFound(line) : 0;
    count += slotCount[found & SLOTS];
    // Most lines hold fewer, and most others are numbers between blanks or commas: the rest is
    // looked at out of the hot loop.
    if (__builtin_expect(count < least && searchedCount == 0, 1)) return count;
    if (line.marked && (found & bytescan::MARK_BESIDE) == 0 && searchedCount == 0 &&
        !pickText::mayQuote(line.bytes)) {
      return count;
    }
    return closerCount(line, count);
  }
  // True when the first bonus number, or else the second, stands in `line` as a number of a
  // pick.
  bool holdsBonus(std::string_view line) const { return bonusCount(line) > 0; }
  bool holdsBonus(const Line& line) const { return bonusCount(line) > 0; }
  // How many of the two bonus numbers stand in `line` as numbers of a pick, 0 to 2.
  int bonusCount(std::string_view line) const;
  // The same; two-digit bonus numbers in a marked line are found among its whole pairs, and
  // are numbers as they stand where no mark stands beside them (most lines).
  int bonusCount(const Line& line) const {
    if (!line.marked || !bonusPairs || pickText::mayQuote(line.bytes))
      return bonusCount(line.bytes);
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(line.bytes.data());
    uint64_t first = 0, second = 0;
    for (uint64_t pairs = wholePairs(line); pairs != 0; pairs &= pairs - 1) {
      size_t pair = pairIndexAt(bytes + __builtin_ctzll(pairs));
      uint64_t bit = pairs & (~pairs + 1);
      if (pair == bonusPair[0]) first |= bit;
      if (pair == bonusPair[1]) second |= bit;
    }
    if ((first | second) == 0) return 0;
    if (!pickText::numbersAsTheyStand(line, first | second)) return bonusCount(line.bytes);
    return (first != 0) + (second != 0);
  }

  const std::string& number(int slot) const { return drawFields[slot]; }

 private:
  // The pair of digits `first` and `second` as an index of pairSlots: the two bytes as one
  // 16-bit number, from "00" on, so that the index is one load and one subtraction.
  static size_t pairIndex(unsigned char first, unsigned char second) {
    return (size_t(second) << 8 | first) - PAIR_BASE;
  }
  // The same for the two bytes at `at`, read as one 16-bit number where the byte order
  // allows it.
  static size_t pairIndexAt(const unsigned char* at) {
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    uint16_t pair;
    std::memcpy(&pair, at, sizeof pair);
    return size_t(pair) - PAIR_BASE;
#else
    return pairIndex(at[0], at[1]);
#endif
  }
  // The whole two-digit runs of a marked line: two digits between bytes that are none.
  static uint64_t wholePairs(const Line& line) {
    uint64_t digits = line.digits();
    return digits & ~(digits << 1) & (digits >> 1) & ~(digits >> 2);
  }
  // The slots of the whole two-digit runs of `line`, a bit each, and MARK_BESIDE when a byte
  // next to one of them that spells a winning number may mark it (pickText::mayMark).
  unsigned pairSlotsFound(const Line& line) const {
    if (!line.marked) return longLinePairSlots(line.bytes);
    uint64_t pairs = wholePairs(line);
    if (pairs == 0) return 0;
    bytescan::PairSlotsForm wide = bytescan::chosenForms.pairSlots;
    if (wide != nullptr) return wide(line.bytes.data(), line.bytes.size(), pairs, slotsByValue);
    return pairSlotsAt(line.bytes, 0, pairs);
  }
  // The same for the pairs from `start` whose starts are the bits of `pairs`.
  unsigned pairSlotsAt(std::string_view line, size_t start, uint64_t pairs) const {
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(line.data());
    unsigned found = 0;
    for (; pairs != 0; pairs &= pairs - 1) {
      size_t at = start + static_cast<size_t>(__builtin_ctzll(pairs));
      unsigned slots = pairSlots[pairIndexAt(bytes + at)];
      found |= slots;
      // Only a winning pair's neighbours matter: the others count nothing either way.
      if (slots != 0 && ((at > 0 && marking(bytes[at - 1])) ||
                         (at + 2 < line.size() && marking(bytes[at + 2])))) {
        found |= bytescan::MARK_BESIDE;
      }
    }
    return found;
  }
  unsigned longLinePairSlots(std::string_view line) const;
  // The count of a line whose pairs give `pairCount`, exact.
  int closerCount(const Line& line, int pairCount) const;
  // The count read number by number.
  int numbersCount(std::string_view line) const;

  std::string drawFields[DigitRuns::FIELD_COUNT];
  // The usual draw has two-digit numbers: those are all found in one pass over the line, in
  // which every whole pair of digits looks up the numbers it spells (a bit per slot, so that a
  // number drawn twice is counted twice). The other numbers are compared with every number.
  static constexpr unsigned SLOTS = 0x7F;
  static constexpr size_t PAIR_BASE = size_t('0') << 8 | '0';
  unsigned char pairSlots[(size_t('9') << 8 | '9') - PAIR_BASE + 1] = {};
  // The number of bits of each set of slots 1 to 7.
  unsigned char slotCount[128] = {};
  // The same slots by the number a pair spells (10 times its first digit and its second), for
  // the wide form that looks a whole line's pairs up at once; then, by ASCII byte, whether the
  // byte may mark a number beside it.
  alignas(64) uint8_t slotsByValue[256] = {};
  bool marking(unsigned char b) const { return b >= 0x80 || slotsByValue[128 + b] != 0; }
  bool anyPair = false;
  int emptyNumbers = 0;
  int searchedSlots[7] = {};
  int searchedCount = 0;
  // Both bonus numbers have two digits: their pairs as indexes of pairSlots.
  bool bonusPairs = false;
  size_t bonusPair[2] = {};
};

#endif
