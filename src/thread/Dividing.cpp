#include "thread/Dividing.h"

namespace {

constexpr char BLANK = ' ';
constexpr char QUOTE = '"';

// The field that starts at or after `position` (leading blanks skipped); `position` moves past
// it and the blank or quote that ends it. "" once the line is used up.
std::string scanning(const std::string& line, size_t& position) {
  std::string field;
  bool leading = true;
  char delimiterNow = BLANK;
  for (; position < line.size(); ++position) {
    char byte = line[position];
    if (leading) {
      if (byte == delimiterNow) continue;
      leading = false;
      if (byte == QUOTE) {
        delimiterNow = QUOTE;
      } else {
        field += byte;
      }
    } else if (byte != delimiterNow) {
      field += byte;
    } else {
      ++position;
      break;
    }
  }
  return field;
}

}  // namespace

Dividing::Dividing(const std::string& line) {
  size_t position = 0;
  for (std::string& field : fields) field = scanning(line, position);
}

std::string Dividing::a(int i) const {
  if (i < 0 || i >= FIELD_COUNT) return std::string();
  return fields[i];
}
