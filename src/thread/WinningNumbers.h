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

// The draw as the finding stages use it: the first seven digit runs of line 1 are the winning
// numbers, the eighth and ninth the bonus numbers. A number is found in a line when its text
// occurs anywhere in it; an empty text occurs in every line, and a number drawn twice counts
// twice.
class WinningNumbers {
 public:
  explicit WinningNumbers(std::string_view line1);

  // How many of the seven winning numbers occur in `line`, 0 to 7. A marked line is looked
  // at once where the processor has the wide form, or by the digit pairs its reader marked.
  int countBalls(const Line& line) const {
    int count = emptyNumbers;
    if (anyPair) {
      bytescan::PairSlotsForm wide = bytescan::chosenForms.pairSlots;
      if (line.marked && wide != nullptr) {
        uint64_t pairStarts = line.digits() & (line.digits() >> 1);
        if (pairStarts != 0) {
          count += slotCount[wide(line.bytes.data(), line.bytes.size(), pairStarts, slotsByValue)];
        }
      } else {
        count += slotCount[pairSlotsFound(line)];
      }
    }
    return searchedCount == 0 ? count : count + searchedBalls(line.bytes);
  }
  // True when the first bonus number, or else the second, occurs in `line`.
  bool holdsBonus(std::string_view line) const;
  // How many of the two bonus numbers occur in `line`, 0 to 2. Two-digit numbers in a marked
  // line are found among the digit pairs its reader marked.
  int bonusCount(const Line& line) const {
    if (!line.marked || !bonusPairs) return searchedBonus(line.bytes);
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(line.bytes.data());
    bool first = false, second = false;
    for (uint64_t pairs = line.digits() & (line.digits() >> 1); pairs != 0; pairs &= pairs - 1) {
      size_t pair = pairIndexAt(bytes + __builtin_ctzll(pairs));
      first |= pair == bonusPair[0];
      second |= pair == bonusPair[1];
    }
    return first + second;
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
  // The slots of the two-digit numbers that occur in `line`, a bit each: every pair of
  // adjacent digits looks up the numbers it spells, 64 bytes at a time.
  unsigned pairSlotsFound(const Line& line) const {
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(line.bytes.data());
    size_t size = line.bytes.size();
    unsigned found = 0;
    // Windows 63 bytes apart, so that every pair lies whole in one of them.
    for (size_t start = 0; start < size; start += 63) {
      uint64_t digits =
          start == 0 && line.marked ? line.digits() : bytescan::Window(line.bytes, start).digits();
      for (uint64_t pairs = digits & (digits >> 1); pairs != 0; pairs &= pairs - 1) {
        found |= pairSlots[pairIndexAt(bytes + start + __builtin_ctzll(pairs))];
      }
      if (start + 64 >= size) break;
    }
    return found;
  }
  // How many of the seven winning numbers that are searched for occur in `line`.
  int searchedBalls(std::string_view line) const;
  // How many of the two bonus numbers occur in `line`, each searched for.
  int searchedBonus(std::string_view line) const;

  std::string drawFields[DigitRuns::FIELD_COUNT];
  // The usual draw has two-digit numbers: those are all found in one pass over the line, in
  // which every pair of adjacent digits looks up the numbers it spells (a bit per slot, so
  // that a number drawn twice is counted twice). The other numbers are searched for.
  static constexpr size_t PAIR_BASE = size_t('0') << 8 | '0';
  unsigned char pairSlots[(size_t('9') << 8 | '9') - PAIR_BASE + 1] = {};
  // The number of bits of each set of slots 1 to 7.
  unsigned char slotCount[128] = {};
  // The same slots by the number a pair spells (10 times its first digit and its second), for
  // the wide form that looks a whole line's pairs up at once.
  alignas(64) uint8_t slotsByValue[128] = {};
  bool anyPair = false;
  int emptyNumbers = 0;
  int searchedSlots[7] = {};
  int searchedCount = 0;
  // Both bonus numbers have two digits: their pairs as indexes of pairSlots.
  bool bonusPairs = false;
  size_t bonusPair[2] = {};
};

#endif
