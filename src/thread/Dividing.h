// The field splitter that reads line 1 for the marking run: the line cut into at most twelve
// fields separated by runs of blanks. A field that begins with a double quote runs to the
// next double quote, so it may hold blanks; the quotes are not part of it. Scanning is byte
// by byte, which is safe in Shift-JIS for the blank and the double quote: neither occurs as
// the second byte of a double-byte character.
#ifndef TAVU_THREAD_DIVIDING_H
#define TAVU_THREAD_DIVIDING_H

#include <string>

class Dividing {
 public:
  static constexpr int FIELD_COUNT = 12;

  // Cuts `line` into fields 0 to 11; a line with fewer fields leaves the rest empty, and the
  // fields after the twelfth are not read.
  explicit Dividing(const std::string& line);

  // Field i (0 to 11) in line order; "" for a field the line does not have and for any other i.
  std::string a(int i) const;

 private:
  std::string fields[FIELD_COUNT];
};

#endif
