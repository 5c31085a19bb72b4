// How the finding stages that list posts read a thread: the lines after line 1 walked post by
// post, a post's "ALL QP" mark taken from any of its lines, short lines passed over, and every
// other line either a post header or a pick line. The winners list and the tier list walk a
// thread so; each decides what a pick line counts for and what a post that ends becomes.
#ifndef TAVU_FINDING_POSTWALK_H
#define TAVU_FINDING_POSTWALK_H

#include <cstring>
#include <string>
#include <string_view>

#include "bytes/Line.h"
#include "files/LineReader.h"
#include "finding/DrawReading.h"
#include "thread/DateFollowed.h"
#include "thread/PassedOver.h"

// The quick-pick mark a post may carry: true when the line holds "ALL QP". "Q" is rare in a
// thread, and "P" after it rarer: a marked line is looked at whole only where the two stand.
constexpr std::string_view ALL_QP = "ALL QP";
bool allQuickPickAnywhere(const Line& line);
inline bool allQuickPick(const Line& line) {
  if (!line.marked) return allQuickPickAnywhere(line);
  for (uint64_t letterQ = line.letterQ(); letterQ != 0; letterQ &= letterQ - 1) {
    size_t q = static_cast<size_t>(__builtin_ctzll(letterQ));
    if (q + 1 < line.bytes.size() && line.bytes[q + 1] == 'P') return allQuickPickAnywhere(line);
  }
  return false;
}

// The header of the post being walked, kept past the reading of its line. Most headers are
// short: copied into room of their own rather than assigned to a string, which cost a few
// percent of a finding stage's time, one header a post.
class PostHeader {
 public:
  void assign(std::string_view line) {
    size = line.size();
    if (size <= sizeof shortHeader) {
      if (size > 0) std::memcpy(shortHeader, line.data(), size);
    } else {
      longHeader.assign(line);
    }
  }
  std::string_view line() const {
    return size <= sizeof shortHeader ? std::string_view(shortHeader, size)
                                      : std::string_view(longHeader);
  }

 private:
  char shortHeader[256];
  size_t size = 0;
  std::string longHeader;
};

// Walks the lines of `reader` (the lines after line 1). Every line may set `allQpSeen`, the
// mark of the post it belongs to; of the lines of STANDARD_LINE_LENGTH bytes or more, a post
// header goes to header(line, result), with what the header test answered, and any other line
// to pickLine(line). A line that quotes another post and holds a pick's numbers is noted in
// `passedOver` (a quote counts no winning number; see WinningNumbers). The post that ends with
// the last line is the caller's to close.
template <class Header, class PickLine>
void walkingPosts(LineReader& reader, bool& allQpSeen, PassedOver& passedOver, Header header,
                  PickLine pickLine) {
  reader.eachLine([&](const Line& line) {
    if (!allQpSeen && allQuickPick(line)) allQpSeen = true;
    if (line.bytes.size() < STANDARD_LINE_LENGTH) return;
    int result = DateFollowed::quickDateLine(line);
    if (result > 0) {
      header(line.bytes, result);
      passedOver.post(line.bytes);
      return;
    }
    passedOver.examined(line);
    pickLine(line);
  });
}

#endif
