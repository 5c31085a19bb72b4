// A line seen as runs of ASCII digits, as the finding stages read picks and the draw: slots 1
// to 11 hold the digit runs in order (slot 1 empty when the line does not begin with a digit,
// runs after slot 11 ignored), slot 0 is always empty.
#ifndef TAVU_BYTES_DIGITRUNS_H
#define TAVU_BYTES_DIGITRUNS_H

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "bytes/Line.h"

class DigitRuns {
 public:
  static constexpr int FIELD_COUNT = 12;

  // Fills the slots from `line`; they are views into it and live as long as it does. A marked
  // line is divided by the digits its reader marked.
  void dividing(std::string_view line);
  void dividing(const Line& line);
  std::string_view slot(int i) const { return fields[i]; }

  // Appends the pick rewritten from the slots: every non-empty slot 1 to 11, each followed by
  // a blank.
  void appendAssembled(std::string& out) const;

 private:
  std::string_view fields[FIELD_COUNT];
};

#endif
