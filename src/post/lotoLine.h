// The pick cutters: a body line that holds several picks is handed out one pick at a time.
// Gaps cuts after the seventh number when the next number cannot continue the pick;
// MultiLoto cuts after each occurrence of a separator text that does not join the numbers of a
// pick. Both drop the text in front of the first number (a label in front of a pick is text),
// and firstNumber finds where the digits start.
#ifndef TAVU_POST_LOTOLINE_H
#define TAVU_POST_LOTOLINE_H

#include <cstddef>
#include <string_view>

#include "thread/PickText.h"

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
  // first number is dropped. True, with `piece` set to the whole rest (possibly empty), when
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

// The occurrences of a separator text in a line from the left, those that stand within a date
// or a time ("2024/09/05", "09/06 18:30") passed over: they cut no picks apart.
class SeparatorWalk {
 public:
  SeparatorWalk(std::string_view line, std::string_view separator)
      : line(line), separator(separator) {}
  // The next occurrence after the one handed out last; npos when none is left.
  size_t next();

 private:
  std::string_view line;
  std::string_view separator;
  size_t from = 0;
};

// Cuts a line after each occurrence of a separator text. The line and the separator must
// outlive the cutter.
class MultiLoto {
 public:
  MultiLoto(std::string_view line, std::string_view separatorText, bool axisFlag);

  // The next piece, ending with the separator unless it is the last; empty when the line is
  // used up. A separator between numbers joins them instead of cutting, where cutting there
  // would leave fewer than seven numbers in the piece and joining gives it seven or more
  // ("02/09/14/21/30/33/37" is one pick; "01 ... 07/08 ... 14" two).
  std::string_view nextPiece();
  // True when the piece handed out last holds separators that join its numbers: each but a
  // last one at its end.
  bool joined() const { return joinedAny; }

  // The text still to cut.
  std::string_view rest() const { return cut.rest(); }

 private:
  static constexpr int PICK_SIZE = 7;
  // The first separator at or after `position` (rising from call to call); npos when none.
  size_t separatorFrom(size_t position);
  // Moves `upcomingNumber` on to the next number from 01 to 37 of the line; empty when no
  // number is left.
  void passingNumber();
  // True when the piece from `start` holds numbers enough before the separator at `found` to
  // be cut there without a closer look.
  bool sevenBefore(size_t start, size_t found) const;
  // Where the piece from `start` ends whose separators from the one at `found` on join its
  // numbers; npos when it ends at that separator, and then the separators that cut the
  // numbers after it, too few to make a pick, are kept in `cuts`.
  size_t joiningEnd(size_t start, size_t found);
  // The text still to cut up to and including the separator at `at`.
  std::string_view takingThrough(size_t at);

  CutText cut;
  std::string_view line;
  std::string_view separatorText;
  bool joinedAny = false;
  SeparatorWalk separators;
  size_t upcomingSeparator = 0;
  bool separatorsStarted = false;
  // The numbers from 01 to 37 of the line, from the left: the next one not yet counted, and
  // where to look for the one after it.
  std::string_view upcomingNumber;
  size_t numbersFrom = 0;
  bool numbersStarted = false;
  // Separators already known to cut, in order.
  static constexpr int MOST_CUTS = PICK_SIZE + 2;
  size_t cuts[MOST_CUTS] = {};
  int cutCount = 0;
  int cutNext = 0;
};

#endif
