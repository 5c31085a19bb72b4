#include "text/DigitRuns.h"

#include <cstdint>
#include <cstring>

#include "text/ByteScan.h"

namespace {
inline bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool occurs(std::string_view line, const std::string& needle) {
  return line.find(needle) != std::string_view::npos;
}
}  // namespace

void DigitRuns::dividing(std::string_view line) {
  fields[0] = std::string_view();
  size_t position = 0;
  for (int i = 1; i < FIELD_COUNT; ++i) {
    size_t start = position;
    while (position < line.size() && isDigit(line[position])) ++position;
    fields[i] = line.substr(start, position - start);
    while (position < line.size() && !isDigit(line[position])) ++position;
  }
}

void DigitRuns::dividing(const Line& line) {
  if (!line.marked) {
    dividing(line.bytes);
    return;
  }
  // A run starts at a digit after a byte that is none (or at the start) and ends before the
  // first byte after it that is none; slot 1 is empty when the line starts with no digit.
  uint64_t digits = line.digits();
  uint64_t starts = digits & ~(digits << 1);
  uint64_t ends = ~digits & (digits << 1);
  const char* bytes = line.bytes.data();
  int i = 1;
  fields[0] = std::string_view();
  if ((digits & 1) == 0) fields[i++] = std::string_view(bytes, 0);
  for (; i < FIELD_COUNT && starts != 0; ++i) {
    unsigned start = static_cast<unsigned>(__builtin_ctzll(starts));
    uint64_t after = ends & (~uint64_t(0) << start);
    // A run that reaches the end of the line ends there (its bytes past the end are none).
    size_t end = after != 0 ? static_cast<size_t>(__builtin_ctzll(after)) : line.bytes.size();
    fields[i] = std::string_view(bytes + start, end - start);
    starts &= starts - 1;
  }
  for (; i < FIELD_COUNT; ++i) fields[i] = std::string_view(bytes + line.bytes.size(), 0);
}

void DigitRuns::appendAssembled(std::string& out) const {
  size_t size = 0;
  for (int i = 1; i < FIELD_COUNT; ++i) size += fields[i].empty() ? 0 : fields[i].size() + 1;
  // The pick is written in place: one growth of `out` instead of two appends a number.
  size_t at = out.size();
  out.resize(at + size);
  char* to = &out[at];
  for (int i = 1; i < FIELD_COUNT; ++i) {
    size_t length = fields[i].size();
    if (length == 0) continue;
    // Nearly every number has two digits: copied as two bytes, without a call.
    if (length == 2) {
      std::memcpy(to, fields[i].data(), 2);
    } else {
      std::memcpy(to, fields[i].data(), length);
    }
    to += length;
    *to++ = ' ';
  }
}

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
