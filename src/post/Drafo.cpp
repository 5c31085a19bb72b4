#include "post/Drafo.h"

#include <algorithm>
#include <utility>

#include "bytes/ByteScan.h"
#include "files/EntryList.h"
#include "files/LargeBuffer.h"
#include "thread/DateFollowed.h"
#include "thread/PickText.h"

namespace {
const EditingMessages MESSAGES = {ErrorCode::E15_DRAFO_IN, ErrorCode::E16_DRAFO_LINE1,
                                  ErrorCode::E17_DRAFO_SAVE};

struct WideNarrow {
  uint16_t wide;  // lead byte * 256 + trail byte
  char narrow;
};
const WideNarrow WIDE_TO_NARROW[] = {
    {0x8140, ' '},  // 　
    {0x8143, ' '},  // ，
    {0x8141, ' '},  // 、
    {0x8145, ' '},  // ・
    {0x824F, '0'},  // ０
    {0x8250, '1'},  // １
    {0x8251, '2'},  // ２
    {0x8252, '3'},  // ３
    {0x8253, '4'},  // ４
    {0x8254, '5'},  // ５
    {0x8255, '6'},  // ６
    {0x8256, '7'},  // ７
    {0x8257, '8'},  // ８
    {0x8258, '9'},  // ９
    {0x8281, 'A'},  // ａ
    {0x8260, 'A'},  // Ａ
    {0x828C, 'L'},  // ｌ
    {0x826B, 'L'},  // Ｌ
    {0x8290, 'P'},  // ｐ
    {0x826F, 'P'},  // Ｐ
    {0x8291, 'Q'},  // ｑ
    {0x8270, 'Q'},  // Ｑ
    {0x8162, '|'},  // ｜
    {0x815E, '/'},  // ／
};

// The half-width ideographic comma and middle dot, which posters use as separators.
constexpr unsigned char HALF_COMMA = 0xA4;  // ､
constexpr unsigned char HALF_DOT = 0xA5;    // ･

bool leadByte(unsigned char b) { return (b >= 0x81 && b <= 0xA0) || (b >= 0xE0 && b <= 0xFC); }

// A byte that narrowing copies unchanged: no lead byte, and neither half-width separator.
bool staysAsItIs(unsigned char b) {
  return b < 0x81 || (b > 0xA0 && b < 0xE0 && b != HALF_COMMA && b != HALF_DOT) || b > 0xFC;
}

// A field as stored: without its first backslash, and "\a" when nothing is left, so that no
// draft is empty.
std::string storedField(std::string_view field) {
  std::string stored(field);
  size_t backslash = stored.find('\\');
  if (backslash != std::string::npos) stored.erase(backslash, 1);
  return stored.empty() ? std::string(EMPTY_ENTRY) : stored;
}

size_t pairIndex(char first, char second) {
  return static_cast<unsigned char>(first) * 256u + static_cast<unsigned char>(second);
}

// ASCII byte of each mapped two-byte character, indexed by pairIndex(); 0 where the character
// stays as it is. The same for every stage, so made once.
const char* wideToNarrowTable() {
  static const std::vector<char> table = [] {
    std::vector<char> made(0x10000, 0);
    for (const WideNarrow& pair : WIDE_TO_NARROW) made[pair.wide] = pair.narrow;
    return made;
  }();
  return table.data();
}
}  // namespace

Drafo::Drafo(const std::string& drafoText, bool firstLine, const OutputNaming& naming)
    : naming(naming),
      givenTableName(drafoText),
      working(firstLine, MESSAGES),
      wideToNarrow(wideToNarrowTable()) {}

bool Drafo::altering(const std::string& input) {
  if (!working.read(input, failure_)) return false;
  std::string tableText;
  if (!readTextFile(givenTableName, tableText)) {
    failure_ = Failure::of(ErrorCode::E18_DRAFO_TABLE, givenTableName);
    return false;
  }
  readingCsvToProduceArrays(tableText);
  return convertingPosts() && working.write(naming, outputName, failure_);
}

void Drafo::readingCsvToProduceArrays(std::string_view tableText) {
  drafts.clear();
  formals.clear();
  bool inFormal = false;
  bool escaped = false;
  LineReader reader(tableText);
  std::string_view row;
  while (reader.next(row, TO_BUFFER_SIZE)) {
    // A field carried over from the previous row starts again at this row's start.
    size_t fieldStart = 0;
    for (size_t i = 0; i < row.size(); ++i) {
      if (escaped) {
        escaped = false;
      } else if (row[i] == '\\') {
        escaped = true;
      } else if (row[i] == ',') {
        (inFormal ? formals : drafts)
            .push_back(storedField(row.substr(fieldStart, i - fieldStart)));
        inFormal = !inFormal;
        fieldStart = i + 1;
      }
    }
  }
  // A draft without its formal is no row.
  rowSet = NeedleSet(std::vector<std::string>(
      drafts.begin(), drafts.begin() + static_cast<long>(std::min(drafts.size(), formals.size()))));
}

void Drafo::narrowing(std::string_view s, std::string& out) const {
  // Narrowing never lengthens the text: it is written in place into room for all of it, and
  // the room left over is given back at the end.
  size_t start = out.size();
  out.resize(start + s.size());
  char* to = &out[start];
  out.resize(static_cast<size_t>(narrowingInto(s, to) - out.data()));
}

char* Drafo::narrowingInto(std::string_view s, char* to) const {
  const char* from = s.data();
  const char* end = from + s.size();
  while (from < end) {
    // Most bytes are ASCII and stay as they are (a formal line is ASCII through): a run of
    // them is copied sixteen at a time.
    size_t ascii = bytescan::copyAscii(from, end, to);
    from += ascii;
    to += ascii;
    while (from < end && !staysAsItIs(static_cast<unsigned char>(*from))) {
      unsigned char b = static_cast<unsigned char>(*from);
      if (!leadByte(b)) {
        *to++ = b == HALF_COMMA || b == HALF_DOT ? ' ' : *from;
        ++from;
      } else if (from + 1 == end) {
        // A lead byte without its trail byte stays, like any character the table lacks.
        *to++ = *from++;
      } else {
        char narrow = wideToNarrow[pairIndex(from[0], from[1])];
        if (narrow != 0) {
          *to++ = narrow;
        } else {
          to[0] = from[0];
          to[1] = from[1];
          to += 2;
        }
        from += 2;
      }
    }
    // Other bytes above ASCII (half-width kana) stay as they are.
    while (from < end && static_cast<unsigned char>(*from) >= 0x80 &&
           staysAsItIs(static_cast<unsigned char>(*from))) {
      *to++ = *from++;
    }
  }
  return to;
}

std::string Drafo::checkOneByOne(std::string_view s) const {
  std::string out;
  out.reserve(s.size());
  narrowing(s, out);
  return out;
}

bool Drafo::replacing(std::string_view& text, size_t budget) {
  // Most rows do not occur in a given line: one pass over the line finds the first row that
  // does, and only a row that replaced something makes the line be looked over again for the
  // rows after it.
  size_t rows = rowSet.size();
  for (size_t r = rowSet.firstOccurring(text); r < rows; r = rowSet.firstOccurring(text, r + 1)) {
    std::string_view draft = drafts[r];
    std::string_view formal = formals[r];
    size_t at = text.find(draft);
    spare.clear();
    reserveLarge(spare, text.size() + (formal.size() > draft.size() ? text.size() / 4 : 0) + 64);
    size_t from = 0;
    while (at != std::string_view::npos) {
      spare.append(text.data() + from, at - from);
      spare.append(formal);
      if (spare.size() > budget) return false;
      from = at + draft.size();
      at = text.find(draft, from);
    }
    spare.append(text.data() + from, text.size() - from);
    std::swap(work, spare);
    text = work;
  }
  return true;
}

std::string Drafo::replaceDraftWithFormal(std::string_view s) {
  std::string_view text = s;
  replacing(text, std::string::npos);
  return std::string(text);
}

std::string_view Drafo::formalLine(std::string_view line) {
  // The blank in front lets drafts that begin with a blank match at the start of the line,
  // and a blank behind, where the line ends without one, lets drafts that end with a blank
  // match at its end (so that a last single digit gets its two digits too). Each is taken
  // off again only while it is still a blank: a row that replaced it by a formal of another
  // byte keeps that byte.
  size_t room = line.size() + 2;  // narrowing never lengthens a line
  if (work.size() < room) {
    // Not shrunk for a shorter line: the bytes past a line's are not looked at, and only the
    // bytes a longer line adds are filled.
    reserveLarge(work, room);
    work.resize(room);
  }
  char* start = &work[0];
  start[0] = ' ';
  char* end = narrowingInto(line, start + 1);
  // A label in front of the pick ("1. ", "2口目 ") is kept as it stands, so that no row turns
  // it into a number ("." into a blank, and then "1" into "01"): the rows apply after it.
  size_t labels =
      pickText::leadingLabelsEnd(std::string_view(start + 1, static_cast<size_t>(end - start - 1)));
  if (labels != 0) {
    keptLabels.assign(start + 1, labels);
    start += labels;
    start[0] = ' ';
  }
  bool blankBehind = end[-1] != ' ';
  if (blankBehind) *end++ = ' ';
  std::string_view formal(start, static_cast<size_t>(end - start));
  bodyBytes += line.size() + 2;
  size_t allowed = GROWTH * bodyBytes + GROWTH_ALLOWANCE;
  if (!replacing(formal, allowed > formalBytes ? allowed - formalBytes : 0)) overgrowth = true;
  if (!formal.empty() && formal.front() == ' ') formal.remove_prefix(1);
  if (blankBehind && !formal.empty() && formal.back() == ' ') formal.remove_suffix(1);
  if (labels != 0) {
    keptLabels.append(formal);
    formal = keptLabels;
  }
  formalBytes += formal.size() + 1;
  return formal;
}

bool Drafo::transforming(std::string_view text) {
  return working.take(text, failure_) && convertingPosts();
}

bool Drafo::convertingPosts() {
  return working.walkingPosts([this](std::string_view line) {
    std::string_view formal = formalLine(line);
    if (overgrowth) {
      failure_ = Failure::of(ErrorCode::DRAFO_OVERGROWN, givenTableName);
      return false;
    }
    working.posts().add(formal);
    return true;
  });
}
