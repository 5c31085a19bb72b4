#include "thread/DateFollowed.h"

#include <algorithm>
#include <initializer_list>

#include "bytes/ByteScan.h"
#include "bytes/CsvField.h"
#include "bytes/Pieces.h"

namespace {

const std::string_view FULL_COLON = "\x81\x46";                    // ：
const std::string_view FULL_SPACE = "\x81\x40";                    // 　
const std::string_view POSTING_DATE = "\x93\x8A\x8D\x65\x93\xFA";  // 投稿日
const std::string_view WEEKDAYS =
    "\x93\xFA\x8C\x8E\x89\xCE\x90\x85\x96\xD8\x8B\xE0\x93\x79";  // 日月火水木金土
const char* const WEEKDAY_NAMES[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
const std::string_view ID_MARK = " ID:";
const std::string_view UNKNOWN_ID = "ID:?";
constexpr size_t MINIMUM_LENGTH = DateFollowed::MINIMUM_LENGTH;

inline bool isDigit(char c) { return c >= '0' && c <= '9'; }
inline int twoDigits(char a, char b) { return (a - '0') * 10 + (b - '0'); }

// Where the pieces of a header lie, as found by one recognition.
struct HeaderParts {
  size_t digits = 0;     // n, the length of the post number
  size_t month = 0;      // p, the month field's position after the post number
  size_t afterDate = 0;  // the position in the line right after the month field
  size_t hour = 0;       // the first hour digit, in the line
  std::string_view name;
  std::string_view id;  // empty when the line has no " ID:"
};

// The marks the header test reads in one window of a line, bit p for byte start + p.
struct WindowMarks {
  uint64_t slash, digit;
  uint64_t colon, letterI;  // ":", "I"
};

// Where the marks of a header stand in a line. The month field, the hour mark and the ID mark
// are found from the masks of the bytes they are made of, 64 bytes at a time: a line of up to
// 64 bytes (most headers) is one window, whose digits and "/" bytes its reader found; a longer
// line is looked at window by window, the windows 61 bytes apart, so that every mark of up to
// four bytes lies whole in one of them. A mark seen in two windows is the same mark and counts
// once. The masks leave few places to look at byte by byte: mostly the one mark itself.
class HeaderMarks {
 public:
  explicit HeaderMarks(const Line& line) : line(line) {
    kept[0] = marksAt(0);
    keptWindows = 1;
  }

  // The position of the one month field "/01/" to "/12/" at or after `from`; npos when none
  // or when two different month fields occur.
  size_t soleMonthField(size_t from) const;
  // The position of the first hour digit of the one hour mark " 00:" to " 23:" or ")00:" to
  // ")23:" that starts at or after `from`; npos when none or when two different marks occur.
  size_t soleHourMark(size_t from) const;
  // The first " ID:"; npos when none.
  size_t idMark() const;
  bool holdsFullColon() const;

 private:
  static constexpr size_t STEP = 61;

  // The marks of the window from `start`.
  WindowMarks marksAt(size_t start) const {
    WindowMarks marks;
    bytescan::Window window(line.bytes, start);
    uint64_t found[2];
    window.equalEach<':', 'I'>(found);
    marks.colon = found[0];
    marks.letterI = found[1];
    if (start == 0 && line.marked) {
      marks.slash = line.slashes();
      marks.digit = line.digits();
    } else {
      marks.slash = window.equal('/');
      marks.digit = window.digits();
    }
    return marks;
  }
  // The marks of window `k` (from byte k * STEP); those of the first windows are kept, as
  // every mark is looked for in them.
  const WindowMarks& windowMarks(size_t k) const {
    if (k >= KEPT) {
      spare = marksAt(k * STEP);
      return spare;
    }
    if (!(keptWindows & (1u << k))) {
      kept[k] = marksAt(k * STEP);
      keptWindows |= 1u << k;
    }
    return kept[k];
  }
  // Calls look(start, marks) for the windows from the one that holds `from` on, while it
  // answers true.
  template <class Look>
  void eachWindow(size_t from, Look look) const {
    size_t size = line.bytes.size();
    if (size <= bytescan::Window::SIZE) {
      // Most headers: one window.
      if (from < size) look(0, kept[0]);
      return;
    }
    for (size_t k = from / STEP; k * STEP < size; ++k) {
      if (!look(k * STEP, windowMarks(k))) return;
      if (k * STEP + bytescan::Window::SIZE >= size) return;
    }
  }
  // The bits of the window from `start` that stand for bytes at or after `from`.
  static uint64_t atOrAfter(size_t from, size_t start) {
    if (from <= start) return ~uint64_t(0);
    return from - start >= 64 ? 0 : ~uint64_t(0) << (from - start);
  }
  // The position of the one mark among `marks` (positions in the line) whose value `valueAt`
  // gives (a negative value: no mark there); npos when none or when two values differ.
  template <class Value>
  static bool takingSole(uint64_t found, size_t start, Value valueAt, size_t& at, int& value) {
    for (; found != 0; found &= found - 1) {
      size_t position = start + static_cast<size_t>(__builtin_ctzll(found));
      int v = valueAt(position);
      if (v < 0) continue;
      if (at == std::string_view::npos) {
        at = position;
        value = v;
      } else if (v != value) {
        at = std::string_view::npos;
        return false;
      }
    }
    return true;
  }

  static constexpr size_t KEPT = 4;  // lines of up to 247 bytes: nearly every header
  const Line& line;
  mutable WindowMarks kept[KEPT];
  mutable unsigned keptWindows = 0;
  mutable WindowMarks spare;
};

size_t HeaderMarks::soleMonthField(size_t from) const {
  const std::string_view bytes = line.bytes;
  size_t at = std::string_view::npos;
  int month = 0;
  auto monthAt = [&bytes](size_t position) {
    int m = twoDigits(bytes[position + 1], bytes[position + 2]);
    return m >= 1 && m <= 12 ? m : -1;
  };
  eachWindow(from, [&](size_t start, const WindowMarks& marks) {
    // "/", two digits, "/".
    uint64_t fields = marks.slash & (marks.digit >> 1) & (marks.digit >> 2) & (marks.slash >> 3) &
                      atOrAfter(from, start);
    return takingSole(fields, start, monthAt, at, month);
  });
  return at;
}

size_t HeaderMarks::soleHourMark(size_t from) const {
  const std::string_view bytes = line.bytes;
  size_t at = std::string_view::npos;
  int mark = 0;
  // " " or ")", two digits, ":".
  auto markAt = [&bytes](size_t position) {
    if (position + 3 >= bytes.size() || bytes[position + 3] != ':') return -1;
    char lead = bytes[position];
    if (lead != ' ' && lead != ')') return -1;
    int hour = twoDigits(bytes[position + 1], bytes[position + 2]);
    return hour <= 23 ? (lead == ')' ? 24 : 0) + hour : -1;
  };
  eachWindow(from, [&](size_t start, const WindowMarks& marks) {
    uint64_t pairs =
        (marks.digit >> 1) & (marks.digit >> 2) & (marks.colon >> 3) & atOrAfter(from, start);
    return takingSole(pairs, start, markAt, at, mark);
  });
  return at == std::string_view::npos ? at : at + 1;
}

size_t HeaderMarks::idMark() const {
  // "I" with ":" two bytes on: then the blank before and the "D" are looked at. The windows
  // are taken in order, so the first mark found is the first of the line.
  std::string_view bytes = line.bytes;
  size_t at = std::string_view::npos;
  eachWindow(0, [&](size_t start, const WindowMarks& marks) {
    uint64_t places = (marks.letterI & (marks.colon >> 2)) >> 1;
    for (; places != 0; places &= places - 1) {
      size_t place = start + static_cast<size_t>(__builtin_ctzll(places));
      if (bytes[place] == ID_MARK[0] && bytes[place + 2] == ID_MARK[2]) {
        at = place;
        return false;
      }
    }
    return true;
  });
  return at;
}

bool HeaderMarks::holdsFullColon() const {
  return line.bytes.find(FULL_COLON) != std::string_view::npos;
}

bool startsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

// The name field of a header: the bytes between the post number's colon and the month
// field's end, cut at their last blank.
std::string_view nameField(std::string_view rest, size_t e) {
  std::string_view taken;
  if (startsWith(rest, FULL_COLON)) {
    taken = rest.substr(2, e - 2);
  } else if (rest[0] == ' ' && rest.substr(1, 2) == FULL_COLON) {
    taken = rest.substr(3, e - 3);
  } else if (rest[0] == ' ' && rest[1] == ':') {
    taken = rest.substr(2, e - 2);
  } else {
    taken = rest.substr(0, e);
  }
  size_t lastSpace = taken.rfind(' ');
  if (lastSpace != std::string_view::npos) taken = taken.substr(0, lastSpace);
  return taken;
}

// True when `line` has the whole shape of a header without an ID, as boards without IDs write
// it: after the post number (`digits` long) a blank or a colon and a name, then the date whose
// year starts at `year`, its weekday in brackets, and the time (its first digit at `hour`)
// last: "3 名無しさん 2024/09/05(木) 18:04:11". A body line that merely mentions a date or a time
// has text before the date or after the time.
bool shapedWithoutId(std::string_view line, size_t digits, size_t year, size_t hour) {
  // The name: some byte after the number that is no blank, colon or digit (the "20" of a
  // four-digit year stands before the two-digit year).
  if (year <= digits) return false;
  std::string_view nameText = line.substr(digits, year - digits);
  if (!(startsWith(nameText, " ") || startsWith(nameText, ":") || startsWith(nameText, FULL_COLON)))
    return false;
  bool named = false;
  for (size_t i = 0; i < nameText.size() && !named; ++i) {
    if (nameText.compare(i, 2, FULL_COLON) == 0) {
      ++i;
    } else {
      named = nameText[i] != ' ' && nameText[i] != ':' && !isDigit(nameText[i]);
    }
  }
  if (!named) return false;
  // The date: "YY/MM/DD", the month field already found.
  size_t dateEnd = year + 8;
  if (dateEnd > line.size() || !isDigit(line[year]) || !isDigit(line[year + 1]) ||
      !isDigit(line[year + 6]) || !isDigit(line[year + 7])) {
    return false;
  }
  // The weekday: "(木)" or "(Thu)".
  if (dateEnd >= line.size() || line[dateEnd] != '(') return false;
  size_t close = line.find(')', dateEnd);
  if (close == std::string_view::npos) return false;
  std::string_view day = line.substr(dateEnd + 1, close - dateEnd - 1);
  size_t kanji = day.size() == 2 ? WEEKDAYS.find(day) : std::string_view::npos;
  bool weekday = kanji != std::string_view::npos && kanji % 2 == 0;
  for (const char* name : WEEKDAY_NAMES) weekday = weekday || day == name;
  if (!weekday) return false;
  // The time right after the weekday: "18:04", "18:04:11", "18:04:11.45"; then nothing.
  if (hour != close + 1 && !(hour == close + 2 && line[close + 1] == ' ')) return false;
  size_t at = hour + 2;  // the hour mark's two digits and ":" were found
  auto twoDigitsAt = [&line](size_t i) {
    return i + 1 < line.size() && isDigit(line[i]) && isDigit(line[i + 1]);
  };
  if (!twoDigitsAt(at + 1)) return false;
  at += 3;
  if (at < line.size() && line[at] == ':') {
    if (!twoDigitsAt(at + 1)) return false;
    at += 3;
    if (at < line.size() && line[at] == '.') {
      size_t fraction = ++at;
      while (at < line.size() && isDigit(line[at])) ++at;
      if (at == fraction) return false;
    }
  }
  while (at < line.size() && line[at] == ' ') ++at;
  return at == line.size();
}

// The header test. Returns what dateLine() returns; fills `parts`, when given, for a header
// with a post number.
int recognise(const Line& marked, HeaderParts* parts) {
  std::string_view line = marked.bytes;
  if (line.size() < MINIMUM_LENGTH) return 0;
  if (line[5] == '^') return 9;
  if (!isDigit(line[0])) return 0;
  // The post number's digits: where the marks of a marked line first show a byte that is none.
  size_t n = 0;
  if (marked.marked && ~marked.digits() != 0) {
    n = std::min(static_cast<size_t>(__builtin_ctzll(~marked.digits())), line.size());
  } else {
    while (n < line.size() && isDigit(line[n])) ++n;
  }
  if (n > 4) return 0;
  HeaderMarks marks(marked);
  size_t field = marks.soleMonthField(n);
  if (field == std::string_view::npos) return 0;
  size_t p = field - n;
  size_t e = p + 4;
  size_t hourDigit = marks.soleHourMark(n + e);
  if (hourDigit == std::string_view::npos) return 0;
  if (n + p < 3) return 0;  // the year would start before byte 1
  size_t idMark = marks.idMark();
  if (idMark == std::string_view::npos && !marks.holdsFullColon() &&
      !shapedWithoutId(line, n, n + p - 2, hourDigit)) {
    return 0;
  }
  if (parts != nullptr) {
    // " ID:" is followed by the ID; a header without it has a "：" and no ID.
    parts->id = idMark != std::string_view::npos ? line.substr(idMark + 1) : std::string_view();
    parts->digits = n;
    parts->month = p;
    parts->afterDate = n + e;
    parts->hour = hourDigit;
    parts->name = nameField(line.substr(n), e);
  }
  return static_cast<int>(n + p - 2);
}

// `text` up to the last occurrence of `mark` (not empty), when there is one. Only the places
// that hold the mark's first byte are compared.
std::string_view cutAtLast(std::string_view text, std::string_view mark) {
  for (size_t at = text.size() >= mark.size() ? text.size() - mark.size() + 1 : 0; at-- > 0;) {
    if (text[at] == mark[0] && text.compare(at, mark.size(), mark) == 0) return text.substr(0, at);
  }
  return text;
}

// The name of a full recognition: the name field cut before its last year mark ("20" and the
// first digit of the two-digit year at `year`, as the date is written out) and then before its
// last "投稿日".
std::string_view fullName(std::string_view line, const HeaderParts& parts, size_t year) {
  char yearMark[5] = {'2', '0'};
  std::string_view yearDigits = line.substr(year, 3);
  for (size_t k = 0; k < yearDigits.size(); ++k) yearMark[2 + k] = yearDigits[k];
  std::string_view name = cutAtLast(parts.name, std::string_view(yearMark, 2 + yearDigits.size()));
  return cutAtLast(name, POSTING_DATE);
}

// The ID form of a recognition: "ID:?" for a header without one, else the ID with blanks up
// to 11 bytes.
std::string_view idForm(const HeaderParts& parts, size_t& idPadding) {
  idPadding = 0;
  if (parts.id.empty()) return UNKNOWN_ID;
  if (parts.id.size() <= 10) idPadding = 11 - parts.id.size();
  return parts.id;
}

// Blanks to pad a field with: times and IDs are written at least 11 bytes wide, post numbers 4.
const std::string_view BLANKS = "           ";

// The blanks that bring `text` up to 11 bytes, none when it is that long.
std::string_view paddingTo11(std::string_view text) {
  return BLANKS.substr(0, text.size() < 11 ? 11 - text.size() : 0);
}

// The fields of a recognised header with a post number, as views into the line and constants:
// what dateLine() keeps and a CSV row's header fields are made of.
struct FieldViews {
  std::string_view resNumber;      // the post number
  std::string_view anchorPadding;  // blanks before it, up to 4 bytes
  std::string_view id;             // the ID, or "ID:?"
  std::string_view idPadding;
  std::string_view dateDigits;  // the date after its "20"
  std::string_view weekday[3];  // "(", its English name, ")"; or the text between brackets
  std::string_view time;        // the time, up to its first blank
  std::string_view timePadding;
  std::string_view name;  // the name field, cut before the year and "投稿日"
};

FieldViews fieldViews(std::string_view line, const HeaderParts& parts, int d) {
  FieldViews fields;
  size_t idPadding;
  fields.id = idForm(parts, idPadding);
  fields.idPadding = BLANKS.substr(0, idPadding);

  std::string_view afterHour = line.substr(parts.hour);
  fields.time = afterHour.substr(0, afterHour.find(' '));
  fields.timePadding = paddingTo11(fields.time);

  size_t year = static_cast<size_t>(d);
  fields.dateDigits = line.substr(year, 8);
  if (year + 8 < line.size() && line[year + 8] == '(') {
    size_t j = WEEKDAYS.find(line.substr(year + 9, 2));
    if (j != std::string_view::npos) {
      fields.weekday[0] = "(";
      fields.weekday[1] = WEEKDAY_NAMES[j / 2];
      fields.weekday[2] = ")";
    } else {
      size_t close = line.find(')', year + 8);
      if (close != std::string_view::npos)
        fields.weekday[0] = line.substr(year + 8, close - year - 7);
    }
  }

  fields.resNumber = line.substr(0, parts.digits);
  fields.anchorPadding = BLANKS.substr(0, 4 - parts.digits);
  fields.name = fullName(line, parts, year);
  return fields;
}

}  // namespace

DateFollowed::DateFollowed(std::string_view text) : line(text) {}

int DateFollowed::recognising(const Line& line) { return recognise(line, nullptr); }

int DateFollowed::dateLine() {
  HeaderParts parts;
  int d = recognise(lineOf(line), &parts);
  if (d <= 0 || parts.digits == 0 || recognised) return d;  // no header, or a rebuilt line
  FieldViews fields = fieldViews(line, parts, d);
  id = joining({fields.id, fields.idPadding});
  time = joining({fields.time, fields.timePadding});
  date = joining({"20", fields.dateDigits});
  weekday = joining({fields.weekday[0], fields.weekday[1], fields.weekday[2]});
  resNumber = std::string(fields.resNumber);
  anchorNumber = joining({fields.anchorPadding, fields.resNumber});
  name = std::string(fields.name);
  recognised = true;
  return d;
}

DateFollowed::ListingForms DateFollowed::listingForms(std::string_view line) {
  ListingForms forms;
  HeaderParts parts;
  int d = recognise(lineOf(line), &parts);
  if (d <= 0 || parts.digits == 0) return forms;  // no header, or a rebuilt line
  forms.recognised = true;
  forms.resNumber = line.substr(0, parts.digits);
  forms.name = fullName(line, parts, static_cast<size_t>(d));
  forms.id = idForm(parts, forms.idPadding);
  // From the year as written ("2024" or "24") to the end of the time.
  size_t year = static_cast<size_t>(d);
  size_t from = year >= 2 && line.substr(year - 2, 2) == "20" ? year - 2 : year;
  size_t timeEnd = std::min(line.find(' ', parts.hour), line.size());
  forms.dateTime = line.substr(from, timeEnd - from);
  return forms;
}

void DateFollowed::appendAnchorResNo(const ListingForms& forms, std::string_view line,
                                     std::string& out) {
  if (!forms.recognised) {
    out.append(line);
    return;
  }
  appendPieces(out, {"\n>>", forms.resNumber, FULL_SPACE});
}

void DateFollowed::appendNameId(const ListingForms& forms, std::string_view line,
                                std::string& out) {
  if (!forms.recognised) {
    out.append(line);
    return;
  }
  const std::string_view blanks = "           ";  // the most an ID is padded with, and more
  appendPieces(out, {FULL_SPACE, forms.name, " ", forms.id, blanks.substr(0, forms.idPadding)});
}

std::string DateFollowed::joining(std::initializer_list<std::string_view> pieces) {
  std::string joined;
  appendPieces(joined, pieces);
  return joined;
}

std::string DateFollowed::interposed() const {
  if (!recognised) return line;
  return joining(
      {resNumber, " ", FULL_COLON, name, " ", FULL_COLON, date, weekday, " ", time, " ", id});
}

int DateFollowed::appendCommon(const Line& line, std::string& out) {
  HeaderParts parts;
  int d = recognise(line, &parts);
  if (d <= 0 || parts.digits == 0) {  // no header, or a rebuilt line
    out.append(line.bytes);
    return d;
  }
  FieldViews fields = fieldViews(line.bytes, parts, d);
  std::string_view shortName = fields.name;
  size_t last = shortName.find_last_not_of(' ');
  if (last != std::string_view::npos) shortName = shortName.substr(0, last + 1);
  std::initializer_list<std::string_view> date = {
      "20", fields.dateDigits, fields.weekday[0], fields.weekday[1], fields.weekday[2],
      " ",  fields.time,       fields.timePadding};
  std::initializer_list<std::string_view> id = {fields.id, fields.idPadding};
  std::initializer_list<std::string_view> anchor = {fields.anchorPadding, fields.resNumber};
  // The fields are pieces of the line and constants without such bytes: a line without them
  // (nearly every header) makes fields that are written as they stand.
  bool mayQuote = holdsQuotedByte(line.bytes);
  // Written in place: room for every field, quoted with each byte doubled where that may be,
  // then cut back.
  size_t most = 5;
  for (const auto& field : {date, id, anchor, {shortName}}) {
    for (std::string_view piece : field) most += mayQuote ? 2 * piece.size() + 2 : piece.size();
  }
  size_t at = out.size();
  out.resize(at + most);
  char* to = &out[at];
  *to++ = ',';
  to = csvFieldAt(date, to, mayQuote);
  *to++ = ',';
  to = csvFieldAt(id, to, mayQuote);
  *to++ = ',';
  to = csvFieldAt(anchor, to, mayQuote);
  *to++ = ',';
  to = csvFieldAt({shortName}, to, mayQuote);
  *to++ = ',';
  out.resize(static_cast<size_t>(to - out.data()));
  return d;
}
