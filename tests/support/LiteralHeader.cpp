/*
 * Recognises a post header by brute-force searches and cuts its listing forms out of it.
 * literalDateLine gives the byte offset of the two-digit year: 0 for no header, and 9 for a line
 * with '^' at byte 5. literalListingForms starts from that offset. The regex shape check runs only
 * for a line with neither " ID:" nor a full-width colon.
 */
#include "LiteralHeader.h"

#include <regex>

namespace {

// The whole shape of a header without an ID, its two-digit year at `year`: the post number, a
// blank or a colon and a name before the year, then the date, its weekday in brackets and the
// time last.
bool literalShapedWithoutId(const std::string& line, size_t year) {
  const std::string weekdays =
      "\x93\xFA|\x8C\x8E|\x89\xCE|\x90\x85|\x96\xD8|\x8B\xE0|\x93\x79|"  // 日月火水木金土
      "Sun|Mon|Tue|Wed|Thu|Fri|Sat";
  static const std::regex before("^[0-9]{1,4}( |:|\x81\x46)([\\s\\S]*)$");
  static const std::regex after("^[0-9]{2}/[0-9]{2}/[0-9]{2}\\((" + weekdays +
                                ")\\) ?[0-9]{2}:[0-9]{2}(:[0-9]{2}(\\.[0-9]+)?)? *$");
  std::smatch parts;
  std::string head = line.substr(0, year);
  if (!std::regex_match(line.substr(year), after) || !std::regex_match(head, parts, before)) {
    return false;
  }
  // The name holds something besides blanks, colons and digits.
  std::string name = std::regex_replace(parts[2].str(), std::regex("\x81\x46"), "");
  return name.find_first_not_of(" :0123456789") != std::string::npos;
}

}  // namespace

int literalDateLine(const std::string& line) {
  // A '^' at byte 5 is taken as a header with its year at 9, and nothing further is checked.
  if (line.size() < 8) return 0;
  if (line[5] == '^') return 9;
  const std::string digits = "0123456789";
  if (digits.find(line[0]) == std::string::npos) return 0;
  size_t n = line.find_first_not_of(digits);
  if (n == std::string::npos) n = line.size();
  // The post number is one to four leading digits; `n` is its length and `rest` is what follows
  // it.
  if (n > 4) return 0;
  std::string rest = line.substr(n);

  int months = 0;
  size_t p = 0;
  // This counts distinct months whose "/MM/" field occurs in `rest`, so a repeated month counts
  // once. `p` keeps the position of the last month found.
  for (int month = 1; month <= 12; ++month) {
    std::string field = "/" + std::string(month < 10 ? "0" : "") + std::to_string(month) + "/";
    size_t at = rest.find(field);
    if (at != std::string::npos) {
      ++months;
      p = at;
    }
  }
  if (months != 1) return 0;
  rest = rest.substr(p + 4);

  int marks = 0;
  // Exactly one distinct hour mark, " HH:" or ")HH:", may follow the month field.
  for (const char* lead : {" ", ")"}) {
    for (int hour = 0; hour <= 23; ++hour) {
      std::string mark = lead + std::string(hour < 10 ? "0" : "") + std::to_string(hour) + ":";
      if (rest.find(mark) != std::string::npos) ++marks;
    }
  }
  if (marks != 1) return 0;

  // The year's two digits stand just before the month field. For "12 name 24/05/06(Mon) 12:34", n
  // is 2, p is 8 and d is 8, the offset of "24".
  int d = static_cast<int>(n + p) - 2;
  if (d < 1) return 0;
  if (line.find(" ID:") == std::string::npos && line.find("\x81\x46") == std::string::npos &&
      !literalShapedWithoutId(line, static_cast<size_t>(d))) {
    return 0;
  }
  return d;
}

void literalListingForms(const std::string& line, std::string& anchor, std::string& nameId) {
  const std::string fullColon = "\x81\x46";                    // ：
  const std::string fullSpace = "\x81\x40";                    // 　
  const std::string postingDate = "\x93\x8A\x8D\x65\x93\xFA";  // 投稿日
  int d = literalDateLine(line);
  // The '^' test is repeated because literalDateLine returns 9, not 0, for those lines.
  if (d <= 0 || line[5] == '^') {
    anchor = nameId = line;
    return;
  }
  size_t n = line.find_first_not_of("0123456789");
  std::string rest = line.substr(n);
  size_t p = std::string::npos;
  // literalDateLine allowed only one month, so the first one found is that one; `e` is the end of
  // its field in `rest`.
  for (int month = 1; month <= 12 && p == std::string::npos; ++month) {
    p = rest.find("/" + std::string(month < 10 ? "0" : "") + std::to_string(month) + "/");
  }
  size_t e = p + 4;
  std::string name;
  // After a leading separator is skipped, the name runs to the end of the month field and is cut
  // at its last blank. In the example above, rest gives " name 24/05/", no separator matches, and
  // the cut leaves " name".
  if (rest.compare(0, 2, fullColon) == 0) {
    name = rest.substr(2, e - 2);
  } else if (rest[0] == ' ' && rest.compare(1, 2, fullColon) == 0) {
    name = rest.substr(3, e - 3);
  } else if (rest[0] == ' ' && rest[1] == ':') {
    name = rest.substr(2, e - 2);
  } else {
    name = rest.substr(0, e);
  }
  if (name.rfind(' ') != std::string::npos) name.erase(name.rfind(' '));
  std::string year = "20" + line.substr(static_cast<size_t>(d), 3);
  if (name.rfind(year) != std::string::npos) name.erase(name.rfind(year));
  if (name.rfind(postingDate) != std::string::npos) name.erase(name.rfind(postingDate));
  std::string id = "ID:?";
  size_t idMark = line.find(" ID:");
  if (idMark != std::string::npos) {
    id = line.substr(idMark + 1);
    if (id.size() < 11) id.append(11 - id.size(), ' ');
  }
  anchor = "\n>>" + line.substr(0, n) + fullSpace;
  nameId = fullSpace + name + " " + id;
}
