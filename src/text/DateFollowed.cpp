#include "text/DateFollowed.h"

#include <cstring>
#include <initializer_list>

#include "text/ByteScan.h"
#include "text/Pieces.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

const std::string_view FULL_COLON = "\x81\x46";                    // ：
const std::string_view FULL_SPACE = "\x81\x40";                    // 　
const std::string_view POSTING_DATE = "\x93\x8A\x8D\x65\x93\xFA";  // 投稿日
const std::string_view WEEKDAYS =
    "\x93\xFA\x8C\x8E\x89\xCE\x90\x85\x96\xD8\x8B\xE0\x93\x79";  // 日月火水木金土
const char* const WEEKDAY_NAMES[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
const std::string_view ID_MARK = " ID:";
const std::string_view UNKNOWN_ID = "ID:?";
const std::string_view CARET_TAIL = "     ^ ";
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

// The first position of the one month field "/01/" to "/12/" of `text`; npos when none or
// when two different month fields occur. One pass over the slashes of the text.
size_t soleMonthField(std::string_view text) {
  size_t found = std::string_view::npos;
  int foundMonth = 0;
  const char* base = text.data();
  size_t size = text.size();
  size_t i = 0;
  while (i + 3 < size) {
    const void* slash = std::memchr(base + i, '/', size - 3 - i);
    if (slash == nullptr) break;
    i = static_cast<const char*>(slash) - base;
    if (base[i + 3] == '/' && isDigit(base[i + 1]) && isDigit(base[i + 2])) {
      int month = twoDigits(base[i + 1], base[i + 2]);
      if (month >= 1 && month <= 12) {
        if (found == std::string_view::npos) {
          found = i;
          foundMonth = month;
        } else if (month != foundMonth) {
          return std::string_view::npos;
        }
      }
    }
    ++i;
  }
  return found;
}

// The position of the first hour digit of the one hour mark " 00:" to " 23:" or ")00:" to
// ")23:" in `text`; npos when none or when two different marks occur.
size_t soleHourMark(std::string_view text) {
  size_t found = std::string_view::npos;
  int foundMark = -1;
  const char* base = text.data();
  size_t size = text.size();
  size_t i = 3;
  while (i < size) {
    const void* colon = std::memchr(base + i, ':', size - i);
    if (colon == nullptr) break;
    i = static_cast<const char*>(colon) - base;
    char before = base[i - 3];
    if ((before == ' ' || before == ')') && isDigit(base[i - 2]) && isDigit(base[i - 1])) {
      int hour = twoDigits(base[i - 2], base[i - 1]);
      if (hour <= 23) {
        int mark = (before == ')' ? 24 : 0) + hour;
        if (foundMark < 0) {
          found = i - 2;
          foundMark = mark;
        } else if (mark != foundMark) {
          return std::string_view::npos;
        }
      }
    }
    ++i;
  }
  return found;
}

// Where the marks of a header stand in a line. A line of up to 64 bytes (most headers) is
// looked over once, sixteen bytes at a time, and every mark is read from bit masks of it; a
// longer line is searched mark by mark. Both give the same answers.
class HeaderMarks {
 public:
  explicit HeaderMarks(std::string_view line);
  // For a line of at most 64 bytes whose digits and "/" bytes are known, a bit each.
  HeaderMarks(std::string_view line, uint64_t digits, uint64_t slashes);
  // The position in the line of the one month field at or after `from`, as soleMonthField.
  size_t soleMonthField(size_t from) const;
  // The position in the line of the first hour digit of the one hour mark that starts at or
  // after `from`, as soleHourMark.
  size_t soleHourMark(size_t from) const;
  // The first " ID:"; npos when none.
  size_t idMark() const;
  bool holdsFullColon() const;

 private:
  // Marks the blanks, ")", ":", "I" and "D" of a masked line.
  void markingPunctuation();

  std::string_view line;
  bool masked = false;
  // Bit p stands for byte p of the line. The full colons of a masked line are marked when
  // asked for: a header with an ID needs none.
  uint64_t slash = 0, colon = 0, digit = 0, markLead = 0, idStart = 0;
  mutable uint64_t fullColon = 0;
  mutable bool fullColonMarked = false;
};

#if defined(__SSE2__)
// The bytes of a line of 16 to 64 bytes at `bytes` that `marks` picks out of each sixteen,
// a bit each: whole chunks, then the last sixteen bytes, which may overlap the chunk before.
template <typename Marks>
uint64_t lineMarks(const char* bytes, size_t size, Marks marks) {
  uint64_t found = 0;
  for (size_t at = 0; at + 16 <= size; at += 16) found |= uint64_t(marks(bytes + at)) << at;
  if (size % 16 != 0) found |= uint64_t(marks(bytes + size - 16)) << (size - 16);
  return found;
}
#endif

HeaderMarks::HeaderMarks(std::string_view text) : line(text) {
#if defined(__SSE2__)
  size_t size = line.size();
  if (size < 16 || size > 64) return;
  slash =
      lineMarks(line.data(), size, [](const char* b) { return bytescan::equalBytes16(b, '/'); });
  digit = lineMarks(line.data(), size, [](const char* b) { return bytescan::digits16(b); });
  masked = true;
  markingPunctuation();
#endif
}

HeaderMarks::HeaderMarks(std::string_view text, uint64_t digits, uint64_t slashes) : line(text) {
#if defined(__SSE2__)
  if (line.size() < 16 || line.size() > 64) return;
  slash = slashes;
  digit = digits;
  masked = true;
  markingPunctuation();
#endif
}

void HeaderMarks::markingPunctuation() {
#if defined(__SSE2__)
  // The five kinds in one pass over the chunks, gathered in locals.
  uint64_t space = 0, closing = 0, colons = 0, letterI = 0, letterD = 0;
  const char* bytes = line.data();
  size_t size = line.size();
  auto adding = [&](size_t at) {
    space |= uint64_t(bytescan::equalBytes16(bytes + at, ' ')) << at;
    closing |= uint64_t(bytescan::equalBytes16(bytes + at, ')')) << at;
    colons |= uint64_t(bytescan::equalBytes16(bytes + at, ':')) << at;
    letterI |= uint64_t(bytescan::equalBytes16(bytes + at, 'I')) << at;
    letterD |= uint64_t(bytescan::equalBytes16(bytes + at, 'D')) << at;
  };
  for (size_t at = 0; at + 16 <= size; at += 16) adding(at);
  if (size % 16 != 0) adding(size - 16);
  colon = colons;
  markLead = space | closing;
  idStart = space & (letterI >> 1) & (letterD >> 2) & (colons >> 3);
#endif
}

size_t HeaderMarks::soleMonthField(size_t from) const {
  if (!masked) {
    size_t p = ::soleMonthField(line.substr(from));
    return p == std::string_view::npos ? p : from + p;
  }
  // "/", two digits, "/".
  uint64_t fields = slash & (digit >> 1) & (digit >> 2) & (slash >> 3) & (~uint64_t(0) << from);
  size_t found = std::string_view::npos;
  int foundMonth = 0;
  for (; fields != 0; fields &= fields - 1) {
    size_t at = static_cast<size_t>(__builtin_ctzll(fields));
    int month = twoDigits(line[at + 1], line[at + 2]);
    if (month < 1 || month > 12) continue;
    if (found == std::string_view::npos) {
      found = at;
      foundMonth = month;
    } else if (month != foundMonth) {
      return std::string_view::npos;
    }
  }
  return found;
}

size_t HeaderMarks::soleHourMark(size_t from) const {
  if (!masked) {
    size_t h = ::soleHourMark(line.substr(from));
    return h == std::string_view::npos ? h : from + h;
  }
  if (from >= 64) return std::string_view::npos;
  // " " or ")", two digits, ":".
  uint64_t marks = markLead & (digit >> 1) & (digit >> 2) & (colon >> 3) & (~uint64_t(0) << from);
  size_t found = std::string_view::npos;
  int foundMark = -1;
  for (; marks != 0; marks &= marks - 1) {
    size_t at = static_cast<size_t>(__builtin_ctzll(marks));
    int hour = twoDigits(line[at + 1], line[at + 2]);
    if (hour > 23) continue;
    int mark = (line[at] == ')' ? 24 : 0) + hour;
    if (foundMark < 0) {
      found = at + 1;
      foundMark = mark;
    } else if (mark != foundMark) {
      return std::string_view::npos;
    }
  }
  return found;
}

size_t HeaderMarks::idMark() const {
  if (!masked) return line.find(ID_MARK);
  return idStart == 0 ? std::string_view::npos : static_cast<size_t>(__builtin_ctzll(idStart));
}

bool HeaderMarks::holdsFullColon() const {
  if (!masked) return line.find(FULL_COLON) != std::string_view::npos;
#if defined(__SSE2__)
  if (!fullColonMarked) {
    const char* bytes = line.data();
    size_t size = line.size();
    uint64_t lead = lineMarks(
        bytes, size, [](const char* b) { return bytescan::equalBytes16(b, FULL_COLON[0]); });
    uint64_t trail = lineMarks(
        bytes, size, [](const char* b) { return bytescan::equalBytes16(b, FULL_COLON[1]); });
    fullColon = lead & (trail >> 1);
    fullColonMarked = true;
  }
#endif
  return fullColon != 0;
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

// The digits and "/" bytes of a line of at most 64 bytes, a bit each, as its reader found them.
struct KnownMarks {
  uint64_t digits;
  uint64_t slashes;
};

// The header test of both modes. Returns what dateLine() returns; fills `parts`, when given,
// for a header with a post number. The marks found are those of `known` when given.
int recognise(std::string_view line, HeaderParts* parts, const KnownMarks* known = nullptr) {
  if (line.size() < MINIMUM_LENGTH) return 0;
  if (line[5] == '^') return 9;
  if (!isDigit(line[0])) return 0;
  size_t n = 0;
  while (n < line.size() && isDigit(line[n])) ++n;
  if (n > 4) return 0;
  HeaderMarks marks = known ? HeaderMarks(line, known->digits, known->slashes) : HeaderMarks(line);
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

// `text` up to the last occurrence of `mark`, when there is one.
std::string_view cutAtLast(std::string_view text, std::string_view mark) {
  size_t at = text.rfind(mark);
  return at == std::string_view::npos ? text : text.substr(0, at);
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

}  // namespace

std::string Characterizable::padding(std::string& s) {
  s.append(11, ' ');
  return s.substr(0, 11);
}

DateFollowed::DateFollowed(std::string_view line) : DateFollowed(line, false) {}

DateFollowed::DateFollowed(std::string_view text, bool quick) : quick(quick) { line.assign(text); }

int DateFollowed::recognising(std::string_view line) { return recognise(line, nullptr); }

int DateFollowed::recognising(std::string_view line, uint64_t digits, uint64_t slashes) {
  KnownMarks known{digits, slashes};
  return recognise(line, nullptr, &known);
}

int DateFollowed::dateLine() {
  lineLength = static_cast<int>(line.size());
  HeaderParts parts;
  int d = recognise(line, &parts);
  if (d <= 0 || parts.digits == 0) return d;  // no header, or a rebuilt line
  size_t idPadding;
  id = std::string(idForm(parts, idPadding));
  id.append(idPadding, ' ');
  if (quick || recognised) {
    name = std::string(parts.name);
    return d;
  }

  std::string_view whole(line);
  std::string_view afterHour = whole.substr(parts.hour);
  time = std::string(afterHour.substr(0, afterHour.find(' ')));
  if (time.size() <= 10) time = padding(time);

  size_t year = static_cast<size_t>(d);
  date = "20" + std::string(whole.substr(year, 8));

  weekday.clear();
  if (year + 8 < whole.size() && whole[year + 8] == '(') {
    size_t j = WEEKDAYS.find(whole.substr(year + 9, 2));
    if (j != std::string_view::npos) {
      weekday = std::string("(") + WEEKDAY_NAMES[j / 2] + ")";
    } else {
      size_t close = whole.find(')', year + 8);
      if (close != std::string_view::npos)
        weekday = std::string(whole.substr(year + 8, close - year - 7));
    }
  }

  std::string digits = line.substr(0, parts.digits);
  caretPrefix = digits + std::string(CARET_TAIL.substr(parts.digits));
  resNumber = digits;
  anchorNumber = std::string(4 - parts.digits, ' ') + digits;

  name = std::string(fullName(whole, parts, year));
  recognised = true;
  return d;
}

DateFollowed::ListingForms DateFollowed::listingForms(std::string_view line) {
  ListingForms forms;
  HeaderParts parts;
  int d = recognise(line, &parts);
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

std::string DateFollowed::trimmed(const std::string& s) {
  size_t last = s.find_last_not_of(' ');
  if (last == std::string::npos) return s;
  return s.substr(0, last + 1);
}

const std::string& DateFollowed::storing(std::initializer_list<std::string_view> pieces) {
  // The line's own room is used again: a form is never much longer than the header.
  line.clear();
  appendPieces(line, pieces);
  return line;
}

std::string DateFollowed::interposed() {
  if (!recognised) return line;
  return storing(
      {resNumber, " ", FULL_COLON, name, " ", FULL_COLON, date, weekday, " ", time, " ", id});
}

std::string DateFollowed::common() {
  if (!recognised) return line;
  std::string_view shortName(name);
  size_t last = shortName.find_last_not_of(' ');
  if (last != std::string_view::npos) shortName = shortName.substr(0, last + 1);  // as trimmed()
  return storing({",", date, weekday, " ", time, ",", id, ",", anchorNumber, ",", shortName, ","});
}

std::string DateFollowed::name_id() {
  if (!recognised) return line;
  return storing({FULL_SPACE, name, " ", id});
}

std::string DateFollowed::anchor_res_no() {
  if (!recognised) return line;
  return storing({"\n>>", resNumber, FULL_SPACE});
}

std::string DateFollowed::rebuild() {
  if (!recognised) return line;
  return storing({caretPrefix, date, weekday, " ", time, " ", id, " ", name});
}

std::string DateFollowed::lotoLine() { return std::string(); }
