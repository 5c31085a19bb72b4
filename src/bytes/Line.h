// A line of text as one value: its bytes and, for a short line, where its digits, "Q" and "/"
// bytes stand, so that every check of a line reads the marks its reader found instead of the
// bytes again.
#ifndef TAVU_BYTES_LINE_H
#define TAVU_BYTES_LINE_H

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "bytes/ByteScan.h"

// A line as the reader hands it out: its bytes and, for a line of at most 64 bytes (most lines
// of a thread), where its digits, "Q" and "/" bytes stand, found in the pass that found the
// line's end. Every check of a line (the header test, the quick-pick mark, the count of
// winning numbers) takes this value and reads the marks when they are there.
struct Line {
  static constexpr size_t MARKED_LENGTH = 64;
  static constexpr char LETTER_Q = 'Q';
  static constexpr char SLASH = '/';

  std::string_view bytes;
  bool marked = false;
  bytescan::LineMasks masks;  // digits; first: "Q"; second: "/"

  uint64_t digits() const { return masks.digits; }
  uint64_t letterQ() const { return masks.first; }
  uint64_t slashes() const { return masks.second; }
};

// `bytes` as a line value, marked as the reader marks it.
inline Line lineOf(std::string_view bytes) {
  Line line;
  line.bytes = bytes;
  line.marked = bytes.size() <= Line::MARKED_LENGTH;
  if (line.marked) line.masks = bytescan::masksAt(bytes, 0, Line::LETTER_Q, Line::SLASH);
  return line;
}

#endif
