#include "text/DateFollowed.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>

#include "text/ByteScan.h"
#include "text/Pieces.h"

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
};

// Where the marks of a header stand in a line. The month field and the hour mark are found
// from the line's digits and "/" bytes, 64 bytes at a time: a line of up to 64 bytes (most
// headers) is one window, whose marks its reader found; a longer line is looked at window by
// window, the windows 61 bytes apart, so that every mark of up to four bytes lies whole in
// one of them. A mark seen in two windows is the same mark and counts once. An hour mark's
// two digits are found so, and the bytes around them looked at one by one: a header holds
// few pairs of digits.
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
    if (start == 0 && line.marked) {
      marks.slash = line.slashes();
      marks.digit = line.digits();
    } else {
      bytescan::Window window(line.bytes, start);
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
    uint64_t pairs = (marks.digit >> 1) & (marks.digit >> 2) & atOrAfter(from, start);
    return takingSole(pairs, start, markAt, at, mark);
  });
  return at == std::string_view::npos ? at : at + 1;
}

size_t HeaderMarks::idMark() const {
  // Its "I" bytes, 64 at a time, each looked at with the bytes around it: "I" is rare in a
  // header but in the ID mark, and blanks are common.
  std::string_view bytes = line.bytes;
  size_t size = bytes.size();
  for (size_t start = 0; start < size; start += bytescan::Window::SIZE) {
    for (uint64_t letters = bytescan::Window(bytes, start).equal(ID_MARK[1]); letters != 0;
         letters &= letters - 1) {
      size_t letter = start + static_cast<size_t>(__builtin_ctzll(letters));
      if (letter >= 1 && letter + 2 < size && bytes[letter - 1] == ID_MARK[0] &&
          bytes[letter + 1] == ID_MARK[2] && bytes[letter + 2] == ID_MARK[3]) {
        return letter - 1;
      }
    }
  }
  return std::string_view::npos;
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
  size_t idMark = marks.idMark();
  if (idMark == std::string_view::npos && !marks.holdsFullColon()) return 0;
  if (n + p < 3) return 0;  // the year would start before byte 1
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

// Appends the field made of `pieces` as a CSV field: as it stands, or, when it holds a comma,
// a double quote or a line break, between double quotes with each double quote doubled. No
// trail byte of a Shift-JIS character is one of those bytes, so a byte test is safe.
void appendCsvField(std::initializer_list<std::string_view> pieces, std::string& out) {
  // The bytes that make a field be quoted, looked up in a table of every byte.
  static const struct Special {
    unsigned char is[256] = {};
    Special() { is[','] = is['"'] = is['\r'] = is['\n'] = 1; }
  } special;
  unsigned char seen = 0;
  for (std::string_view piece : pieces) {
    for (char c : piece) seen |= special.is[static_cast<unsigned char>(c)];
  }
  if (seen == 0) {
    for (std::string_view piece : pieces) out.append(piece);
    return;
  }
  out.push_back('"');
  for (std::string_view piece : pieces) {
    for (char c : piece) {
      if (c == '"') out.push_back('"');
      out.push_back(c);
    }
  }
  out.push_back('"');
}

// The text followed by blanks up to 11 bytes: times and IDs are written at least that wide.
std::string paddedTo11(std::string text) {
  if (text.size() < 11) text.append(11 - text.size(), ' ');
  return text;
}

}  // namespace

DateFollowed::DateFollowed(std::string_view text) : line(text) {}

int DateFollowed::recognising(const Line& line) { return recognise(line, nullptr); }

int DateFollowed::dateLine() {
  HeaderParts parts;
  int d = recognise(lineOf(line), &parts);
  if (d <= 0 || parts.digits == 0 || recognised) return d;  // no header, or a rebuilt line
  size_t idPadding;
  id = std::string(idForm(parts, idPadding));
  id.append(idPadding, ' ');

  std::string_view whole(line);
  std::string_view afterHour = whole.substr(parts.hour);
  time = paddedTo11(std::string(afterHour.substr(0, afterHour.find(' '))));

  size_t year = static_cast<size_t>(d);
  date = "20" + std::string(whole.substr(year, 8));

  weekday.clear();
  if (year + 8 < whole.size() && whole[year + 8] == '(') {
    size_t j = WEEKDAYS.find(whole.substr(year + 9, 2));
    if (j != std::string_view::npos) {
      weekday = std::string("(") + WEEKDAY_NAMES[j / 2] + ")";
    } else {
      size_t close = whole.find(')', year + 8);
      if (close != std::string_view::npos) {
        weekday = std::string(whole.substr(year + 8, close - year - 7));
      }
    }
  }

  resNumber = line.substr(0, parts.digits);
  anchorNumber = std::string(4 - parts.digits, ' ') + resNumber;
  name = std::string(fullName(whole, parts, year));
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

std::string DateFollowed::common() const {
  if (!recognised) return line;
  std::string_view shortName(name);
  size_t last = shortName.find_last_not_of(' ');
  if (last != std::string_view::npos) shortName = shortName.substr(0, last + 1);
  std::string fields;
  fields.reserve(date.size() + weekday.size() + time.size() + id.size() + anchorNumber.size() +
                 shortName.size() + 16);
  fields += ',';
  appendCsvField({date, weekday, " ", time}, fields);
  fields += ',';
  appendCsvField({id}, fields);
  fields += ',';
  appendCsvField({anchorNumber}, fields);
  fields += ',';
  appendCsvField({shortName}, fields);
  fields += ',';
  return fields;
}
