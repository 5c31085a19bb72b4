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
  // Fills the slots with runs of `line` that the caller chooses: `runs(take)` calls take(run)
  // with each chosen run in order, a view into `line`, while take answers true. Slot 1 stays
  // empty unless the first run begins the line; runs after slot 11 are left out.
  template <class Runs>
  void choosing(std::string_view line, Runs runs) {
    fields[0] = std::string_view();
    int i = 1;
    runs([&](std::string_view run) {
      if (i == 1 && run.data() != line.data()) fields[i++] = std::string_view(line.data(), 0);
      fields[i++] = run;
      return i < FIELD_COUNT;
    });
    for (; i < FIELD_COUNT; ++i) fields[i] = std::string_view(line.data() + line.size(), 0);
  }

  // Appends the pick rewritten from the slots: every non-empty slot 1 to 11, each followed by
  // a blank.
  void appendAssembled(std::string& out) const;

 private:
  std::string_view fields[FIELD_COUNT];
};

#endif
