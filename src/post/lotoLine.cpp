#include "post/lotoLine.h"

#include <algorithm>

#include "bytes/ByteScan.h"
#include "thread/PickText.h"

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
  // A label in front of the pick ("1口目", ">>2", "第590回") is text like any other.
  size_t number = pickText::pickStart(text, start);
  if (number == npos) {
    piece = takeAll();
    return true;
  }
  start = number;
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
  // A label after the seventh number begins the next pick.
  if (pickText::pickStart(line, eighthStart) != eighthStart) {
    return cut.take(pickText::labelStart(line, eighthStart));
  }

  // An eighth number continues the pick only when it rises and is a ball of the game. A
  // seventh field that holds no number cannot be continued.
  size_t seventhStart = lastGap + 1;
  int seventh = leadingNumber(line.substr(seventhStart, 2));
  int eighth = leadingNumber(line.substr(eighthStart, 2));
  if (seventh < 0 || eighth < seventh || eighth > maxBall) return cut.take(eighthStart);
  return cut.takeAll();
}

MultiLoto::MultiLoto(std::string_view line, std::string_view separatorText, bool axisFlag)
    : cut(line, axisFlag),
      line(line),
      separatorText(separatorText),
      separators(line, separatorText) {}

size_t SeparatorWalk::next() {
  for (size_t at = line.find(separator, from); at != npos; at = line.find(separator, at + 1)) {
    // Only a separator between two digits can join the runs of a date or a time.
    size_t after = at + separator.size();
    bool betweenDigits =
        at > 0 && after < line.size() && isDigit(line[at - 1]) && isDigit(line[after]);
    if (!betweenDigits || !pickText::joinsDate(line, at)) {
      from = after;
      return at;
    }
  }
  from = line.size();
  return npos;
}

size_t MultiLoto::separatorFrom(size_t position) {
  if (!separatorsStarted) {
    upcomingSeparator = separators.next();
    separatorsStarted = true;
  }
  while (upcomingSeparator != npos && upcomingSeparator < position) {
    upcomingSeparator = separators.next();
  }
  return upcomingSeparator;
}

void MultiLoto::passingNumber() {
  for (size_t at = numbersFrom; at < line.size();) {
    if (!isDigit(line[at])) {
      ++at;
      continue;
    }
    size_t end = at + 1;
    while (end < line.size() && isDigit(line[end])) ++end;
    numbersFrom = end;
    if (pickText::ballNumberAt(line, at)) {
      upcomingNumber = line.substr(at, end - at);
      return;
    }
    at = end;
  }
  numbersFrom = line.size();
  upcomingNumber = std::string_view();
}

std::string_view MultiLoto::takingThrough(size_t at) {
  return cut.take(at + separatorText.size() - (line.size() - cut.rest().size()));
}

std::string_view MultiLoto::nextPiece() {
  joinedAny = false;
  std::string_view piece;
  if (cut.droppingLeadingText(piece)) return piece;
  // An empty separator would cut nothing off; the line then goes whole.
  if (separatorText.empty()) return cut.takeAll();
  size_t start = line.size() - cut.rest().size();
  while (cutNext < cutCount && cuts[cutNext] < start) ++cutNext;
  if (cutNext < cutCount) return takingThrough(cuts[cutNext++]);
  size_t found = separatorFrom(start);
  if (found == npos) return cut.takeAll();
  if (sevenBefore(start, found)) return takingThrough(found);
  size_t end = joiningEnd(start, found);
  if (end == npos) return takingThrough(found);
  joinedAny = true;
  return cut.take(end - start);
}

bool MultiLoto::sevenBefore(size_t start, size_t found) const {
  // Numbers from 01 to 37 between blanks are numbers as they stand: seven of them, or six and a
  // run right before the separator (a seventh number, or none and so no number before it), cut
  // as a separator always did. Most separators stand after a pick so.
  int plain = 0;
  for (size_t at = start; at < found;) {
    if (!isDigit(line[at])) {
      ++at;
      continue;
    }
    size_t end = at + 1;
    while (end < found && isDigit(line[end])) ++end;
    plain += (at == 0 || line[at - 1] == ' ') && (end < line.size() && line[end] == ' ') &&
             pickText::ballNumber(line.substr(at, end - at));
    at = end;
  }
  return plain >= PICK_SIZE ||
         (plain == PICK_SIZE - 1 && found > start && isDigit(line[found - 1]));
}

size_t MultiLoto::joiningEnd(size_t start, size_t found) {
  auto startOf = [this](std::string_view number) {
    return static_cast<size_t>(number.data() - line.data());
  };
  if (!numbersStarted) {
    numbersStarted = true;
    numbersFrom = start;
    passingNumber();
  }
  while (!upcomingNumber.empty() && startOf(upcomingNumber) < start) passingNumber();
  cutCount = cutNext = 0;
  int count = 0;
  size_t lastEnd = npos;
  for (size_t at = found;;) {
    for (; !upcomingNumber.empty() && startOf(upcomingNumber) < at; passingNumber()) {
      ++count;
      lastEnd = startOf(upcomingNumber) + upcomingNumber.size();
    }
    size_t after = at + separatorText.size();
    // Between numbers: only blanks stand between the separator and the numbers on both sides.
    bool between = lastEnd != npos && pickText::pastBlanks(line, lastEnd) == at &&
                   !upcomingNumber.empty() &&
                   pickText::pastBlanks(line, after) == startOf(upcomingNumber);
    bool joining = at != found;
    if (!between || count >= PICK_SIZE) {
      // The separators passed join a pick only when it holds seven numbers; otherwise each
      // of them cuts, as this one does.
      if (joining && count >= PICK_SIZE) return after;
      if (joining) cuts[cutCount++] = at;
      return npos;
    }
    if (joining) cuts[cutCount++] = at;
    at = separatorFrom(after);
    if (at == npos) {
      for (; !upcomingNumber.empty(); passingNumber()) ++count;
      if (count >= PICK_SIZE) return line.size();
      return npos;
    }
  }
}
