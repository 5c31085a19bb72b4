#include "thread/PickText.h"

#include <cstdint>

#include "bytes/ByteScan.h"

namespace pickText {
namespace {

const std::string_view FULL_SPACE = "\x81\x40";    // 　
const std::string_view FULL_GREATER = "\x81\x84";  // ＞
const std::string_view FULL_HASH = "\x81\x94";     // ＃
const std::string_view NUMBER_MARK = "\x91\xE6";   // 第
const std::string_view ORDINAL = "\x96\xDA";       // 目, as in 1口目
const std::string_view FULL_DOT = "\x81\x44";      // ．
const std::string_view FULL_COLON = "\x81\x46";    // ：
const std::string_view FULL_TIMES = "\x81\x7E";    // ×
const std::string_view FULL_STAR = "\x81\x96";     // ＊
// The marks behind a label's digits (a count of picks, a place, a draw, a group, a closing
// bracket).
const std::string_view LABEL_BEHIND[] = {
    "\x8C\xFB",  // 口
    "\x96\x87",  // 枚
    "\x94\xD4",  // 番
    "\x89\xF1",  // 回
    "\x91\x67",  // 組
    "\x81\x6A",  // ）
    "\x81\x7A",  // 】
    "\x81\x6E",  // ］
};
// The marks behind an amount, a count, a prize, a date or a time.
const std::string_view AMOUNT_BEHIND[] = {
    "\x89\x7E",  // 円
    "\x93\x99",  // 等
    "\x96\x9C",  // 万
    "\x90\xE7",  // 千
    "\x8C\xC2",  // 個
    "\x94\x4E",  // 年
    "\x8C\x8E",  // 月
    "\x93\xFA",  // 日
    "\x8E\x9E",  // 時
    "\x95\xAA",  // 分
    "\x95\x62",  // 秒
    "\x8D\xCE",  // 歳
    "\x88\xCA",  // 位
    "\x90\x6C",  // 人
    "\x8C\x8F",  // 件
};

inline bool isDigit(char c) { return c >= '0' && c <= '9'; }
inline bool leadByte(char c) {
  unsigned char b = static_cast<unsigned char>(c);
  return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}
// A full-width digit "０" to "９".
inline bool fullWidthDigitAt(std::string_view line, size_t at) {
  return at + 1 < line.size() && line[at] == '\x82' &&
         static_cast<unsigned char>(line[at + 1]) >= 0x4F &&
         static_cast<unsigned char>(line[at + 1]) <= 0x58;
}
inline std::string_view twoAt(std::string_view line, size_t at) {
  return at + 2 <= line.size() ? line.substr(at, 2) : std::string_view();
}
template <size_t n>
bool among(std::string_view two, const std::string_view (&set)[n]) {
  if (two.size() != 2) return false;
  for (std::string_view mark : set) {
    if (two == mark) return true;
  }
  return false;
}

// The length of the blank at `at` (" " or "　"); 0 when there is none.
inline size_t blankAt(std::string_view line, size_t at) {
  if (at < line.size() && line[at] == ' ') return 1;
  return twoAt(line, at) == FULL_SPACE ? 2 : 0;
}
size_t pastBlanksIn(std::string_view line, size_t at) {
  for (size_t k = blankAt(line, at); k != 0; k = blankAt(line, at)) at += k;
  return at;
}
size_t digitFrom(std::string_view line, size_t from) {
  for (size_t i = from; i < line.size(); ++i) {
    if (isDigit(line[i])) return i;
  }
  return npos;
}
// The last digit before `at`; npos when there is none.
size_t digitBefore(std::string_view line, size_t at) {
  while (at > 0) {
    if (isDigit(line[--at])) return at;
  }
  return npos;
}
size_t runEnd(std::string_view line, size_t start) {
  while (start < line.size() && isDigit(line[start])) ++start;
  return start;
}

// The bytes that may stand right before a run as the end of a mark in front of it, and right
// after it as the start of a mark behind it: ">", "#", "*", "x", "X", "." and the trail bytes
// of "＞", "第", "＃", "×", "＊"; ")", "]", "%", ".", ":" and the lead bytes of the marks behind.
// A run between other bytes (a blank, a comma) needs no closer look.
struct MarkBytes {
  bool front[256] = {};
  bool behind[256] = {};
  MarkBytes() {
    for (unsigned char b : std::string_view(">#*xX.")) front[b] = true;
    for (std::string_view mark : {FULL_GREATER, NUMBER_MARK, FULL_HASH, FULL_TIMES, FULL_STAR}) {
      front[static_cast<unsigned char>(mark[1])] = true;
    }
    for (unsigned char b : std::string_view(")]%.:")) behind[b] = true;
    for (std::string_view mark : LABEL_BEHIND) behind[static_cast<unsigned char>(mark[0])] = true;
    for (std::string_view mark : AMOUNT_BEHIND) behind[static_cast<unsigned char>(mark[0])] = true;
    behind[static_cast<unsigned char>(FULL_DOT[0])] = true;
    behind[static_cast<unsigned char>(FULL_COLON[0])] = true;
  }
};
const MarkBytes MARK_BYTES;

// The length of the label mark right in front of `start` (">", "＞", "第", "#", "＃", "No.");
// 0 when there is none. No trail byte of a double-byte character is ">" or "#".
size_t labelFront(std::string_view line, size_t start) {
  if (start == 0 || !MARK_BYTES.front[static_cast<unsigned char>(line[start - 1])]) return 0;
  if (line[start - 1] == '>' || line[start - 1] == '#') return 1;
  if (start >= 2) {
    std::string_view two = line.substr(start - 2, 2);
    if (two == FULL_GREATER || two == NUMBER_MARK || two == FULL_HASH) return 2;
  }
  if (start >= 3) {
    std::string_view three = line.substr(start - 3, 3);
    if (three == "No." || three == "NO." || three == "no.") return 3;
  }
  return 0;
}

// The length of the label marks right behind `end` ("口", "口目", ")", ...; for the first run
// of a line also "." or ":" followed by a blank); 0 when there are none.
size_t labelBehind(std::string_view line, size_t end, bool first) {
  if (end >= line.size() || !MARK_BYTES.behind[static_cast<unsigned char>(line[end])]) return 0;
  char b = line[end];
  if (b == ')' || b == ']') return 1;
  std::string_view two = twoAt(line, end);
  if (among(two, LABEL_BEHIND)) return twoAt(line, end + 2) == ORDINAL ? 4 : 2;
  if (!first) return 0;
  size_t mark = b == '.' || b == ':' ? 1 : two == FULL_DOT || two == FULL_COLON ? 2 : 0;
  return mark != 0 && blankAt(line, end + mark) != 0 ? mark : 0;
}

// An amount, a count or a factor: "x5", "×3", "*2" in front; "円", "万", "%", a date's or a
// time's unit behind.
bool amountFront(std::string_view line, size_t start) {
  if (start >= 1) {
    char b = line[start - 1];
    if (b == '*') return true;
    // "x" is also the trail byte of some double-byte characters.
    if ((b == 'x' || b == 'X') && !(start >= 2 && leadByte(line[start - 2]))) return true;
  }
  if (start >= 2) {
    std::string_view two = line.substr(start - 2, 2);
    if (two == FULL_TIMES || two == FULL_STAR) return true;
  }
  return false;
}
bool amountBehind(std::string_view line, size_t end) {
  if (end >= line.size()) return false;
  return line[end] == '%' || among(twoAt(line, end), AMOUNT_BEHIND);
}

inline bool markInFront(std::string_view line, size_t start) {
  if (start == 0 || !MARK_BYTES.front[static_cast<unsigned char>(line[start - 1])]) return false;
  return labelFront(line, start) != 0 || amountFront(line, start);
}
inline bool markBehind(std::string_view line, size_t end, bool first) {
  if (end >= line.size() || !MARK_BYTES.behind[static_cast<unsigned char>(line[end])]) return false;
  return labelBehind(line, end, first) != 0 || amountBehind(line, end);
}

// The joiners of a group of runs: "2024/09/05", "03-1234-5678", "18:30", "01.02.03".
inline bool joiner(char c) { return c == '/' || c == '-' || c == '.' || c == ':'; }

// The bytes that, right before or right after a run of digits, may make it no number: the
// joiners, the ASCII bytes of marks, and every byte above ASCII (where the marks of two bytes
// are).
const struct MarkTable {
  bool is[256] = {};
  MarkTable() {
    for (int b = 0; b < 256; ++b) {
      is[b] =
          b >= 0x80 || MARK_BYTES.front[b] || MARK_BYTES.behind[b] || joiner(static_cast<char>(b));
    }
  }
} MARK_TABLE;

// A group of digit runs joined by single joiners ("2024/09/05", "18:30", a lone run).
struct Group {
  size_t start = 0;
  size_t end = 0;
  int runs = 0;
  bool time = false;     // a ":" joins two of its runs
  bool longRun = false;  // a run of three digits or more
};

// The group whose first digit is at `start`.
Group groupFrom(std::string_view line, size_t start) {
  Group group;
  group.start = start;
  for (;;) {
    size_t end = runEnd(line, start);
    ++group.runs;
    group.longRun = group.longRun || end - start >= 3;
    group.end = end;
    if (end + 1 >= line.size() || !joiner(line[end]) || !isDigit(line[end + 1])) return group;
    group.time = group.time || line[end] == ':';
    start = end + 1;
  }
}

// The first digit of the group that holds the digit at `at`.
size_t groupStartAt(std::string_view line, size_t at) {
  for (;;) {
    while (at > 0 && isDigit(line[at - 1])) --at;
    if (at < 2 || !joiner(line[at - 1]) || !isDigit(line[at - 2])) return at;
    at -= 2;
  }
}

// Whether the runs of `group` are numbers. Two or three short runs ("09/06", "24/09/06") are a
// date when its weekday follows them, a time stands next to them (`timeBefore`: the group
// before, blanks alone between), or the line holds no other digit (`firstGroup`: none before
// them); numbers otherwise ("07/08" in "... 06 07/08 09 ...").
// What the group tells by itself: 1 when its runs are numbers, 0 when they are none, -1 when
// the groups beside it decide.
int numbersByItself(const Group& group) {
  if (group.runs == 1) return 1;
  // A time ("18:30"), a date with its year ("2024/09/05"), a telephone number.
  if (group.time || group.longRun) return 0;
  // Numbers joined into a pick ("02/09/14/21/30/33/37").
  if (group.runs > 3) return 1;
  return -1;
}
bool numbersIn(std::string_view line, const Group& group, bool firstGroup, bool timeBefore) {
  int itself = numbersByItself(group);
  if (itself >= 0) return itself == 1;
  if (group.end < line.size() && line[group.end] == '(') return false;
  if (timeBefore) return false;
  size_t after = pastBlanksIn(line, group.end);
  if (after < line.size() && isDigit(line[after]) && groupFrom(line, after).time) return false;
  return !(firstGroup && digitFrom(line, group.end) == npos);
}

}  // namespace

size_t pastBlanks(std::string_view line, size_t at) { return pastBlanksIn(line, at); }

bool quoting(std::string_view line) {
  size_t at = pastBlanks(line, 0);
  size_t marks = at;
  for (;;) {
    if (marks < line.size() && line[marks] == '>') {
      ++marks;
    } else if (twoAt(line, marks) == FULL_GREATER) {
      marks += 2;
    } else {
      break;
    }
  }
  if (marks == at) return false;
  // A post anchor: the marks directly followed by a post number.
  bool anchor = marks < line.size() && (isDigit(line[marks]) || fullWidthDigitAt(line, marks));
  return !anchor;
}

size_t labelEnd(std::string_view line, size_t start, size_t end, bool first) {
  // A post number, a pick's place or a draw number: at most four digits.
  if (end - start > 4) return npos;
  size_t behind = labelBehind(line, end, first);
  if (behind != 0) return end + behind;
  return labelFront(line, start) != 0 ? end : npos;
}

size_t labelStart(std::string_view line, size_t start) {
  for (size_t k = labelFront(line, start); k != 0; k = labelFront(line, start)) {
    start -= k;
    // Only ">" and "＞" are written twice (">>12").
    if (line[start] != '>' && line.substr(start, 2) != FULL_GREATER) break;
  }
  return start;
}

size_t pickStartAt(std::string_view line, size_t from) {
  size_t digit = digitFrom(line, from);
  if (digit == npos) return npos;
  // Most numbers have no mark of a label beside them.
  size_t end = runEnd(line, digit);
  if ((digit == 0 || !MARK_BYTES.front[static_cast<unsigned char>(line[digit - 1])]) &&
      (end == line.size() || !MARK_BYTES.behind[static_cast<unsigned char>(line[end])])) {
    return digit;
  }
  for (bool first = true; digit != npos; first = false) {
    size_t end = labelEnd(line, digit, runEnd(line, digit), first);
    if (end == npos) return digit;
    // A label names a pick that follows it; without one the run is read as it stands.
    size_t next = digitFrom(line, end);
    if (next == npos) return digit;
    digit = next;
  }
  return npos;
}

namespace {
// The end of the labels that begin `line`, as leadingLabelsEnd() tells it.
size_t labelsFrom(std::string_view line) {
  size_t start = pastBlanks(line, 0);
  size_t digit = digitFrom(line, start);
  if (digit == npos || labelStart(line, digit) != start) return 0;
  size_t labelsEnd = 0;
  for (bool first = true;; first = false) {
    size_t end = labelEnd(line, digit, runEnd(line, digit), first);
    if (end == npos) break;
    size_t next = digitFrom(line, end);
    if (next == npos) break;
    labelsEnd = end;
    // A further label counts only where blanks alone stand before it.
    if (labelStart(line, next) != pastBlanks(line, end)) break;
    digit = next;
  }
  if (labelsEnd == 0) return 0;
  return labelsEnd + blankAt(line, labelsEnd);
}
}  // namespace

size_t labelsEndAt(std::string_view line) {
  // Most other lines are told at once: one that begins with a number and a byte that marks no
  // label, or with a byte that begins no label, begins with none.
  if (line.empty()) return 0;
  char first = line[0];
  if (isDigit(first)) {
    size_t end = runEnd(line, 0);
    if (end == line.size() || !MARK_BYTES.behind[static_cast<unsigned char>(line[end])]) return 0;
  } else if (first != ' ' && first != '>' && first != '#') {
    // The marks in front of a label begin with one of these bytes: most lines, text or
    // numbers in full width, begin with another.
    if (first != '\x81' && first != '\x91' && first != 'N' && first != 'n') return 0;
    std::string_view two = twoAt(line, 0);
    bool mark = two == FULL_SPACE || two == FULL_GREATER || two == NUMBER_MARK ||
                two == FULL_HASH || line.substr(0, 3) == "No." || line.substr(0, 3) == "NO." ||
                line.substr(0, 3) == "no.";
    if (!mark) return 0;
  }
  return labelsFrom(line);
}

bool ballNumber(std::string_view digits) {
  if (digits.size() != 2) return false;
  int value = (digits[0] - '0') * 10 + (digits[1] - '0');
  return value >= 1 && value <= 37;
}

void NumberRuns::takingGroup(size_t digit) {
  Group group = groupFrom(line, digit);
  bool timeBefore = lastTime && pastBlanksIn(line, lastEnd) == digit;
  groupStart = runAt = digit;
  groupEnd = group.end;
  groupNumbers = numbersIn(line, group, firstGroup, timeBefore);
  lastTime = group.time;
}

bool NumberRuns::next(std::string_view& number) {
  for (;;) {
    while (runAt < groupEnd) {
      size_t start = runAt;
      size_t end = runEnd(line, start);
      runAt = end + 1;  // past the joiner
      if (!groupNumbers) continue;
      // Marks stand in front of a group's first run and behind its last.
      bool firstRun = start == groupStart, lastRun = end == groupEnd;
      if (firstRun && markInFront(line, start)) continue;
      if (lastRun && markBehind(line, end, firstGroup && firstRun)) continue;
      number = line.substr(start, end - start);
      return true;
    }
    if (started) {
      firstGroup = false;
      lastEnd = groupEnd;
    }
    size_t digit = digitFrom(line, at);
    if (digit == npos) return false;
    started = true;
    size_t end = runEnd(line, digit);
    if (end + 1 >= line.size() || !joiner(line[end]) || !isDigit(line[end + 1])) {
      // A lone run, as most are: no group to look over.
      groupStart = digit;
      groupEnd = runAt = at = end;
      groupNumbers = true;
      lastTime = false;
      if (markInFront(line, digit) || markBehind(line, end, firstGroup)) continue;
      number = line.substr(digit, end - digit);
      return true;
    }
    takingGroup(digit);
    at = groupEnd;
  }
}

namespace {

// The group that holds the digit at `digit`, and whether its runs are numbers as NumberRuns
// reads them, looked at from the group and the ones beside it; `firstGroup` tells whether no
// digit stands before it.
Group groupAround(std::string_view line, size_t digit, bool& numbers, bool& firstGroup) {
  Group group = groupFrom(line, groupStartAt(line, digit));
  // The group before this one ends at the last digit before it.
  size_t last = digitBefore(line, group.start);
  firstGroup = last == npos;
  int itself = numbersByItself(group);
  numbers = itself == 1;
  if (itself < 0) {
    bool timeBefore = !firstGroup && pastBlanksIn(line, last + 1) == group.start &&
                      groupFrom(line, groupStartAt(line, last)).time;
    numbers = numbersIn(line, group, firstGroup, timeBefore);
  }
  return group;
}

}  // namespace

namespace {
// Whether the run at `start` of `group` (whose runs are numbers or not by `numbers`) is a
// number: marks stand in front of a group's first run and behind its last.
bool numberIn(std::string_view line, const Group& group, size_t start, bool numbers,
              bool firstGroup) {
  if (!numbers) return false;
  size_t end = runEnd(line, start);
  if (start == group.start && markInFront(line, start)) return false;
  return !(end == group.end && markBehind(line, end, firstGroup && start == group.start));
}
}  // namespace

bool numberAt(std::string_view line, size_t start) {
  bool numbers, firstGroup;
  Group group = groupAround(line, start, numbers, firstGroup);
  return numberIn(line, group, start, numbers, firstGroup);
}

uint64_t numberStarts(std::string_view line, uint64_t starts) {
  uint64_t kept = 0;
  while (starts != 0) {
    size_t start = static_cast<size_t>(__builtin_ctzll(starts));
    size_t end = runEnd(line, start);
    // Between blanks (or the line's ends) a run is a number as it stands.
    if ((start == 0 || line[start - 1] == ' ') && (end == line.size() || line[end] == ' ')) {
      kept |= uint64_t(1) << start;
      starts &= starts - 1;
      continue;
    }
    bool numbers, firstGroup;
    Group group = groupAround(line, start, numbers, firstGroup);
    // Every start within the group is told from the group found once.
    for (; starts != 0; starts &= starts - 1) {
      start = static_cast<size_t>(__builtin_ctzll(starts));
      if (start >= group.end) break;
      if (numberIn(line, group, start, numbers, firstGroup)) kept |= uint64_t(1) << start;
    }
  }
  return kept;
}

bool ballNumberAt(std::string_view line, size_t start) {
  size_t end = runEnd(line, start);
  if (!ballNumber(line.substr(start, end - start))) return false;
  // Between blanks (or the line's ends) a run is a number as it stands.
  if ((start == 0 || line[start - 1] == ' ') && (end == line.size() || line[end] == ' ')) {
    return true;
  }
  return numberAt(line, start);
}

bool joinsDate(std::string_view line, size_t at) {
  bool numbers, firstGroup;
  groupAround(line, at - 1, numbers, firstGroup);
  return !numbers;
}

int ballNumbers(std::string_view line, int most) {
  NumberRuns numbers(line);
  std::string_view number;
  int count = 0;
  while (count < most && numbers.next(number)) count += ballNumber(number);
  return count;
}

bool mayMark(unsigned char b) { return MARK_TABLE.is[b]; }

bool numbersAsTheyStand(const Line& line, uint64_t starts) {
  std::string_view bytes = line.bytes;
  uint64_t digits = line.digits();
  uint64_t within = bytes.size() >= 64 ? ~uint64_t(0) : (uint64_t(1) << bytes.size()) - 1;
  // The bytes right before the runs and right after them (a carry runs through each run to
  // the byte after it); mostly blanks, which mark nothing.
  uint64_t before = starts >> 1;
  uint64_t after = (digits + starts) & ~digits & within;
  uint64_t blanks = bytescan::Window(bytes, 0).equal(' ');
  uint64_t others = (before | after) & ~blanks;
  if (others == 0) return true;
  uint64_t runStarts = digits & ~(digits << 1);
  uint64_t afterFirstRun = (digits + (runStarts & (~runStarts + 1))) & ~digits;
  for (; others != 0; others &= others - 1) {
    size_t at = static_cast<size_t>(__builtin_ctzll(others));
    char b = bytes[at];
    if (!MARK_TABLE.is[static_cast<unsigned char>(b)]) continue;
    if (joiner(b) && at > 0 && at + 1 < bytes.size() && isDigit(bytes[at - 1]) &&
        isDigit(bytes[at + 1])) {
      return false;  // a run joined to another
    }
    uint64_t bit = uint64_t(1) << at;
    if ((before & bit) != 0 && markInFront(bytes, at + 1)) return false;
    if ((after & bit) != 0 && markBehind(bytes, at, bit == afterFirstRun)) return false;
  }
  return true;
}

void dividingPick(const Line& line, DigitRuns& runs) {
  std::string_view bytes = line.bytes;
  // A line whose runs are all numbers as they stand (the usual pick: numbers between blanks)
  // is divided as it stands.
  if (line.marked) {
    uint64_t starts = line.digits() & ~(line.digits() << 1);
    if (numbersAsTheyStand(line, starts)) {
      runs.dividing(line);
      return;
    }
    // The others, told group by group.
    runs.choosing(bytes, [bytes, numbers = numberStarts(bytes, starts)](auto take) mutable {
      for (; numbers != 0; numbers &= numbers - 1) {
        size_t start = static_cast<size_t>(__builtin_ctzll(numbers));
        if (!take(bytes.substr(start, runEnd(bytes, start) - start))) return;
      }
    });
    return;
  }
  runs.choosing(bytes, [bytes](auto take) {
    NumberRuns numbers(bytes);
    std::string_view number;
    while (numbers.next(number) && take(number)) {
    }
  });
}

}  // namespace pickText
