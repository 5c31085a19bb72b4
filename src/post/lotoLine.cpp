#include "post/lotoLine.h"

#include <algorithm>

#include "bytes/ByteScan.h"

namespace {

const std::string_view AXIS_MARK = "\x8E\xB2";  // 軸
const std::string_view QUICK_PICK_MARK = "QP";
constexpr char GAP = ' ';
constexpr size_t npos = std::string_view::npos;

inline bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The first digit of `text` at or after `from`; npos when none.
size_t digitFrom(std::string_view text, size_t from) {
  for (size_t i = from; i < text.size(); ++i) {
    if (isDigit(text[i])) return i;
  }
  return npos;
}

// The number that `field` starts with, blanks in front skipped; -1 when it starts with none.
int leadingNumber(std::string_view field) {
  size_t i = 0;
  while (i < field.size() && field[i] == ' ') ++i;
  if (i == field.size() || !isDigit(field[i])) return -1;
  int value = 0;
  for (; i < field.size() && isDigit(field[i]); ++i) value = value * 10 + (field[i] - '0');
  return value;
}

int highestBall(int gameSize) {
  switch (gameSize) {
    case 5:
      return 31;
    case 6:
      return 43;
    default:
      return 37;
  }
}

}  // namespace

int firstNumber(std::string_view text) {
  size_t at = digitFrom(text, 0);
  return at == npos ? -1 : static_cast<int>(at);
}

CutText::CutText(std::string_view line, bool axisFlag)
    : text(line), axisFlag(axisFlag), lastAxisMark(axisFlag ? line.rfind(AXIS_MARK) : npos) {}

std::string_view CutText::take(size_t length) {
  std::string_view piece = text.substr(start, length);
  start += piece.size();
  return piece;
}

bool CutText::droppingLeadingText(std::string_view& piece) {
  // The text still to cut holds the axis mark exactly when the line's last one lies in it.
  if (axisFlag && lastAxisMark != npos && lastAxisMark >= start) return false;
  int digit = firstNumber(rest());
  if (digit < 0) {
    piece = takeAll();
    return true;
  }
  start += static_cast<size_t>(digit);
  return false;
}

Gaps::Gaps(std::string_view line, int gameSize, bool axisFlag)
    : cut(line, axisFlag), maxBall(highestBall(gameSize)), gapCount(gameSize - 2) {}

std::string_view Gaps::nextPiece() {
  std::string_view piece;
  if (cut.droppingLeadingText(piece)) return piece;
  std::string_view line = cut.rest();

  // The sixth gap of the line, then the gap after the seventh number; a line that has
  // fewer is one pick or less and goes whole.
  size_t lastGap = bytescan::nthPosition(line, GAP, static_cast<size_t>(gapCount) + 1);
  if (lastGap == npos) return cut.takeAll();
  size_t nextGap = line.find(GAP, lastGap + 1);
  if (nextGap == npos) return cut.takeAll();

  // What follows the seventh number (taken as two bytes).
  size_t afterSeventh = std::min(lastGap + 3, line.size());
  size_t eighthStart = digitFrom(line, afterSeventh);
  if (eighthStart == npos) {
    if (line.find(QUICK_PICK_MARK, afterSeventh) != npos) return cut.takeAll();
    piece = cut.take(nextGap);
    if (cut.rest() == " ") cut.takeAll();
    return piece;
  }
  if (digitFrom(line, eighthStart + 1) == npos) return cut.take(eighthStart);

  // An eighth number continues the pick only when it rises and is a ball of the game. A
  // seventh field that holds no number cannot be continued.
  size_t seventhStart = lastGap + 1;
  int seventh = leadingNumber(line.substr(seventhStart, 2));
  int eighth = leadingNumber(line.substr(eighthStart, 2));
  if (seventh < 0 || eighth < seventh || eighth > maxBall) return cut.take(eighthStart);
  return cut.takeAll();
}

MultiLoto::MultiLoto(std::string_view line, std::string_view separatorText, bool axisFlag)
    : cut(line, axisFlag), separatorText(separatorText) {}

std::string_view MultiLoto::nextPiece() {
  std::string_view piece;
  if (cut.droppingLeadingText(piece)) return piece;
  // An empty separator would cut nothing off; the line then goes whole.
  size_t found = separatorText.empty() ? npos : cut.rest().find(separatorText);
  if (found == npos) return cut.takeAll();
  return cut.take(found + separatorText.size());
}
