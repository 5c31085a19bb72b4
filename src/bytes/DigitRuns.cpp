#include "bytes/DigitRuns.h"

#include <cstdint>
#include <cstring>

namespace {
inline bool isDigit(char c) { return c >= '0' && c <= '9'; }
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
