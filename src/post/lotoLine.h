// The pick cutters: a body line that holds several picks is handed out one pick at a time.
// Gaps cuts after the seventh number when the next number cannot continue the pick;
// MultiLoto cuts after each occurrence of a separator text. Both drop the text in front of
// the first digit, and firstNumber finds where the digits start.
#ifndef TAVU_POST_LOTOLINE_H
#define TAVU_POST_LOTOLINE_H

#include <cstddef>
#include <string_view>

// The position of the first ASCII digit of `text`; -1 when it holds none.
int firstNumber(std::string_view text);

// The text still to cut, as a view of the caller's line and how much of it is used up. The
// cutters never copy the line: every piece is a view into it, so cutting a line costs time in
// proportion to its length.
class CutText {
 public:
  CutText(std::string_view line, bool axisFlag);

  std::string_view rest() const { return text.substr(start); }
  // The first `length` bytes of the text still to cut; they are used up.
  std::string_view take(size_t length);
  std::string_view takeAll() { return take(text.size() - start); }
  // The first step of every cut: unless the axis mark keeps it, the text in front of the
  // first digit is dropped. True, with `piece` set to the whole rest (possibly empty), when
  // the rest holds no digit: the call ends with that piece.
  bool droppingLeadingText(std::string_view& piece);

 private:
  std::string_view text;
  size_t start = 0;
  bool axisFlag = false;
  size_t lastAxisMark;  // where the last axis mark of the line starts; npos when none
};

// Cuts a line of numbers into seven-number picks. The line must outlive the cutter.
class Gaps {
 public:
  // `gameSize` is the number of balls of a pick (7 in this game). With `axisFlag` set, a
  // line holding the axis mark keeps the text in front of its first digit.
  Gaps(std::string_view line, int gameSize, bool axisFlag);

  // The next piece; empty when the line is used up. Every non-empty piece shortens the
  // text still to cut.
  std::string_view nextPiece();

  // The text still to cut.
  std::string_view rest() const { return cut.rest(); }

 private:
  CutText cut;
  int maxBall;   // the highest ball of the game
  int gapCount;  // gaps to find after the first one
};

// Cuts a line after each occurrence of a separator text. The line and the separator must
// outlive the cutter.
class MultiLoto {
 public:
  MultiLoto(std::string_view line, std::string_view separatorText, bool axisFlag);

  // The next piece, ending with the separator unless it is the last; empty when the line is
  // used up.
  std::string_view nextPiece();

  // The text still to cut.
  std::string_view rest() const { return cut.rest(); }

 private:
  CutText cut;
  std::string_view separatorText;
};

#endif
