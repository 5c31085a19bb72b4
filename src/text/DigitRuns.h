// A line seen as runs of ASCII digits, as the finding stages read picks and the draw: slots 1
// to 11 hold the digit runs in order (slot 1 empty when the line does not begin with a digit,
// runs after slot 11 ignored), slot 0 is always empty.
#ifndef TAVU_TEXT_DIGITRUNS_H
#define TAVU_TEXT_DIGITRUNS_H

#include <cstdint>
#include <string>
#include <string_view>

class DigitRuns {
 public:
  static constexpr int FIELD_COUNT = 12;

  // Fills the slots from `line`; they are views into it and live as long as it does.
  void dividing(std::string_view line);
  std::string_view slot(int i) const { return fields[i]; }

  // The pick rewritten from the slots: every non-empty slot 1 to 11, each followed by a blank.
  std::string assembling() const;
  void appendAssembled(std::string& out) const;

 private:
  std::string_view fields[FIELD_COUNT];
};

// The draw as the finding stages use it: the first seven digit runs of line 1 are the winning
// numbers, the eighth and ninth the bonus numbers. A number is found in a line when its text
// occurs anywhere in it; an empty text occurs in every line, and a number drawn twice counts
// twice.
class WinningNumbers {
 public:
  explicit WinningNumbers(std::string_view line1);

  // How many of the seven winning numbers occur in `line`, 0 to 7.
  int countBalls(std::string_view line) const;
  // The same for a line whose ASCII digits are the bits of `digits` (bit p for byte p), as
  // bytescan::lineMasks finds them.
  int countBalls(std::string_view line, uint64_t digits) const;
  // True when the first bonus number, or else the second, occurs in `line`.
  bool holdsBonus(std::string_view line) const;

  const std::string& number(int slot) const { return drawFields[slot]; }

 private:
  std::string drawFields[DigitRuns::FIELD_COUNT];
  // The usual draw has two-digit numbers: those are all found in one pass over the line, in
  // which every pair of adjacent digits looks up the numbers it spells (a bit per slot, so
  // that a number drawn twice is counted twice). The other numbers are searched for.
  unsigned char pairSlots[100] = {};
  bool anyPair = false;
  int emptyNumbers = 0;
  int searchedSlots[7] = {};
  int searchedCount = 0;
};

#endif
