// The two pick cutters, called until the piece stream ends. Every call must shorten the text
// still to cut, and the pieces must join back into the line: the bytes between them are only
// dropped leading text (no number in it: labels at most) or the one blank left after the last
// pick.
//
// Input: a flag byte (bit 0 the axis flag, bits 1 to 3 the game size), then the separator
// text for MultiLoto up to the first "\n", then the line.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "post/lotoLine.h"
#include "thread/PickText.h"

namespace {

bool holdsDigit(std::string_view text) { return firstNumber(text) >= 0; }

// Cuts `line` to its end and checks the stream; `rest` gives the text still to cut.
template <class Cutter>
void cutToTheEnd(Cutter& cutter, std::string_view line, bool axisFlag) {
  const char* end = line.data() + line.size();
  const char* joined = line.data();  // where the pieces handed out so far end
  size_t left = line.size();
  for (;;) {
    std::string_view piece = cutter.nextPiece();
    std::string_view rest = cutter.rest();
    if (piece.empty()) {
      // The stream ends only when nothing is left, and once ended it stays ended.
      if (!rest.empty()) __builtin_trap();
      std::string_view leftOver(joined, end - joined);
      if (!leftOver.empty() && leftOver != " ") __builtin_trap();
      if (!cutter.nextPiece().empty()) __builtin_trap();
      return;
    }
    // A piece is a view into the line, after the previous one.
    if (piece.data() < joined || piece.data() + piece.size() > end) __builtin_trap();
    std::string_view dropped(joined, piece.data() - joined);
    // Digits dropped are a label's: the piece begins where the pick after them begins.
    if (holdsDigit(dropped) &&
        pickText::pickStart(line, static_cast<size_t>(joined - line.data())) !=
            static_cast<size_t>(piece.data() - line.data())) {
      __builtin_trap();
    }
    // Without the axis mark in play, a piece starts at a digit or holds none at all.
    if (!axisFlag && !(piece[0] >= '0' && piece[0] <= '9') && holdsDigit(piece)) __builtin_trap();
    joined = piece.data() + piece.size();
    // The text still to cut is what follows the piece (less a lone trailing blank).
    std::string_view after(joined, end - joined);
    if (rest != after && !(after == " " && rest.empty())) __builtin_trap();
    if (rest.size() >= left) __builtin_trap();
    left = rest.size();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  bool axisFlag = (data[0] & 1) != 0;
  int gameSize = (data[0] >> 1) & 7;  // 5 to 7 in the system; the others must not break it
  std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);
  size_t newline = input.find('\n');
  std::string separator = newline == std::string::npos ? std::string() : input.substr(0, newline);
  std::string line = newline == std::string::npos ? input : input.substr(newline + 1);

  Gaps gaps(line, gameSize, axisFlag);
  cutToTheEnd(gaps, line, axisFlag);

  MultiLoto multi(line, separator, axisFlag);
  cutToTheEnd(multi, line, axisFlag);

  // A MultiLoto piece other than the last ends with the separator.
  MultiLoto again(line, separator, axisFlag);
  std::string_view piece = again.nextPiece();
  while (!piece.empty()) {
    std::string_view next = again.nextPiece();
    if (!next.empty() && !separator.empty() &&
        piece.substr(piece.size() - std::min(piece.size(), separator.size())) != separator) {
      __builtin_trap();
    }
    piece = next;
  }
  return 0;
}
