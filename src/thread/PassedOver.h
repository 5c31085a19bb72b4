// The body lines that look like picks but are not read as picks: a line that holds seven
// numbers from 01 to 37 and quotes another post. The user is told of each, once, by its post and
// its text, so that nothing is passed over unseen. (A line too short to be examined cannot hold
// seven such numbers: they take 20 bytes with the blanks between them.)
#ifndef TAVU_THREAD_PASSEDOVER_H
#define TAVU_THREAD_PASSEDOVER_H

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "bytes/Line.h"
#include "thread/PickText.h"

// A line as the console shows it: a long line by its first 100 bytes, cut before a character
// and marked as cut.
std::string shownLine(std::string_view line);

class PassedOver {
 public:
  // A post begins with `header`: the lines after it are named by its number. Its first bytes
  // are kept as they stand; the digits are told when a line is named.
  void post(std::string_view header) {
    postStart = std::min(header.size(), sizeof postNumber);
    // A header is longer than that: one move of eight bytes.
    if (postStart == sizeof postNumber) {
      std::memcpy(postNumber, header.data(), sizeof postNumber);
    } else {
      std::memcpy(postNumber, header.data(), postStart);
    }
  }
  // A body line examined as a pick, which is none when it quotes another post.
  void examined(const Line& line) {
    if (pickText::mayQuote(line.bytes) && pickText::quoting(line.bytes)) noting(line.bytes);
  }

  // One notice a line passed over, in the order of the lines.
  const std::vector<std::string>& notices() const { return told; }

 private:
  static constexpr int PICK_SIZE = 7;
  void noting(std::string_view line);

  // The first bytes of the post's header, kept in room of their own: a post number has at most
  // five digits (a rebuilt header's).
  char postNumber[8] = {};
  size_t postStart = 0;
  std::vector<std::string> told;
};

#endif
