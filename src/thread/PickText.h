// How the numbers of a body line are read as a pick, as a person reads them. Not every digit
// run of a line is one of its numbers: a label in front of a pick ("1口目", "2)", "3.", ">>4",
// "第590回") names the pick, an anchor (">>12", "＞＞12") names a post, an amount or a count
// ("300円", "x5", "5口", "200円×3"), a date ("2024/09/05", "09/06(金)") and a time ("18:30")
// are no balls; and a line that quotes another post ("> 03 09 14 ...") holds no pick of its
// poster's. Every stage that reads picks reads them by these rules.
#ifndef TAVU_THREAD_PICKTEXT_H
#define TAVU_THREAD_PICKTEXT_H

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "bytes/DigitRuns.h"
#include "bytes/Line.h"

namespace pickText {

constexpr size_t npos = std::string_view::npos;

// True when `line` quotes another post: it begins, after blanks, with ">" or "＞" that is not
// directly followed by a post number (">>12", "＞＞12" and ">12" are post anchors, and a line
// that starts with one is a reply like any other).
bool quoting(std::string_view line);
// The quick part of that test: false for a line that cannot be a quote.
inline bool mayQuote(std::string_view line) {
  if (line.empty()) return false;
  char first = line[0];
  return first == '>' || first == ' ' || first == '\x81';
}

// The end of the label whose digits run from `start` to `end` in `line` (its marks behind
// included: "口目", ")", "."), or npos when the run is no label. A label is written with marks
// in front (">>", "＞", "第", "#", "No.") or behind ("口", "枚", "番", "回", "組", ")", "）",
// "]", "】"); the first run of a line (`first`) is a label also when a "." or ":" and a blank
// follow it ("1. 03 09 ...").
size_t labelEnd(std::string_view line, size_t start, size_t end, bool first);
// The start of the label whose digits begin at `start`: its marks in front included.
size_t labelStart(std::string_view line, size_t start);

// The byte tests of the quick paths below, which most lines take without a call.
namespace quick {
inline bool isDigit(char c) { return c >= '0' && c <= '9'; }
// Where the run of digits from `start` ends.
inline size_t runEnd(std::string_view line, size_t start) {
  while (start < line.size() && isDigit(line[start])) ++start;
  return start;
}
}  // namespace quick

// The position of the first digit at or after `from` that begins a number of a pick: labels
// in front of it are passed over when a number follows them. npos when there is no digit.
// Most texts begin with a number between blanks, told at once.
size_t pickStartAt(std::string_view line, size_t from);
inline size_t pickStart(std::string_view line, size_t from = 0) {
  size_t at = from;
  while (at < line.size() && line[at] == ' ') ++at;
  // A cutter asks once more for what is left after its last piece, mostly nothing.
  if (at == line.size()) return npos;
  if (quick::isDigit(line[at]) && (at == 0 || line[at - 1] == ' ')) {
    size_t end = quick::runEnd(line, at);
    if (end == line.size() || line[end] == ' ') return at;
  }
  return pickStartAt(line, from);
}
// Where the text after the labels that begin `line` (after blanks) starts, one blank after
// them included; 0 when the line does not begin with a label followed by a number. The
// draft-to-formal stage keeps that text as it stands. A line that begins with a number and a
// blank, as most do, begins with none.
size_t labelsEndAt(std::string_view line);
inline size_t leadingLabelsEnd(std::string_view line) {
  if (!line.empty() && quick::isDigit(line[0])) {
    size_t end = quick::runEnd(line, 0);
    if (end == line.size() || line[end] == ' ') return 0;
  }
  return labelsEndAt(line);
}

// The position of the first byte at or after `at` that is no blank (" " or "　").
size_t pastBlanks(std::string_view line, size_t at);

// True for a number from 01 to 37: two digits, as a ball is written.
bool ballNumber(std::string_view digits);

// The numbers of a line, one at a time from the left: every digit run that is no label,
// anchor, amount, count, date or time. A run is taken whole, never a part of a longer one.
class NumberRuns {
 public:
  explicit NumberRuns(std::string_view line) : line(line) {}
  // The next number, a view into the line; false when none is left.
  bool next(std::string_view& number);

 private:
  // Takes the runs joined by "/", "-", "." or ":" from the digit at `digit` as the group
  // being handed out, and decides whether they are numbers.
  void takingGroup(size_t digit);

  std::string_view line;
  size_t at = 0;          // where to look for the next group
  size_t runAt = 0;       // the next run of the group being handed out
  size_t groupStart = 0;  // the group being handed out
  size_t groupEnd = 0;    // ends here
  bool groupNumbers = false;
  bool started = false;
  bool firstGroup = true;
  // The group before the one being handed out, when only blanks stand between them.
  size_t lastEnd = npos;
  bool lastTime = false;
};

// True when the digit run that starts at `start` in `line` is a number of the line, as
// NumberRuns reads it: looked at from its own group and the ones beside it.
bool numberAt(std::string_view line, size_t start);
// The bits of `starts` (the starts of digit runs among the first 64 bytes of `line`) whose
// runs are numbers of the line, as numberAt tells; each group is looked at once.
uint64_t numberStarts(std::string_view line, uint64_t starts);

// True when the run of digits at `start` is a number from 01 to 37 of `line`.
bool ballNumberAt(std::string_view line, size_t start);
// True when the joiner at `at` ("/", "-", "." or ":" between two digits) joins the runs of a
// date, a time or a telephone number ("2024/09/05", "18:30"), which are no numbers.
bool joinsDate(std::string_view line, size_t at);

// How many numbers from 01 to 37 `line` holds, up to `most`.
int ballNumbers(std::string_view line, int most);

// True when the byte `b`, right before or right after a run of digits, may make it no number:
// a joiner, an ASCII byte of a mark, or any byte above ASCII (where the marks of two bytes are).
bool mayMark(unsigned char b);

// True when each run of digits of the marked `line` that starts at a bit of `starts` is a
// number of the line (NumberRuns hands it out), told from the bytes next to it: no mark stands
// there, and it is joined to no other run. False when a closer look is needed.
bool numbersAsTheyStand(const Line& line, uint64_t starts);

// Fills `runs` with the pick `line` shows: its numbers in order (slot 1 empty unless the first
// begins the line). A line of two-digit numbers between blanks is divided as it stands.
void dividingPick(const Line& line, DigitRuns& runs);

}  // namespace pickText

#endif
