// The scan and the result layout that count matching and bonus matching share: posts are
// walked header by header, every pick line that the stage's test accepts is rewritten from its
// digit runs, and each post with winners becomes an entry in the one-line or the block form.
#ifndef TAVU_FINDING_WINNERLIST_H
#define TAVU_FINDING_WINNERLIST_H

#include <string>
#include <string_view>

#include "bytes/DigitRuns.h"
#include "files/LineReader.h"
#include "files/OutputText.h"
#include "thread/WinningNumbers.h"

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

class WinnerList {
 public:
  // With `noSplitting` every listed post takes the block form.
  explicit WinnerList(bool noSplitting);

  // Walks the lines of `reader` (the lines after line 1) and lists every pick line holding
  // exactly `balls` winning numbers of `draw` and, with `withBonus`, a bonus number too.
  void scan(LineReader& reader, const WinningNumbers& draw, int balls, bool withBonus);

  // The result without the line breaks at its very start.
  std::string_view result() const { return output.finished(); }

  // Sends the result to a file in the directory of `beside` as it grows; openSaveClose(name)
  // ends it as `name`.
  void writingAhead(const std::string& beside) { output.writingAhead(beside); }
  // Writes result() to `name` safely, or ends the file writingAhead() began as `name`; false
  // when it cannot be written.
  bool openSaveClose(const std::string& name) { return output.openSaveClose(name); }

 private:
  void header(std::string_view line, int headerResult);
  void add(const DigitRuns& runs);
  // Appends the post that ends to the result when it is listed: the text before the first
  // header, or a post with winners. Most posts list nothing, and cost no call.
  void listing() {
    if (headerResult == 0 || matchedLines > 0) listingPost();
  }
  void listingPost();

  bool noSplitting;
  bool oneLinerLast = false;
  bool allQpSeen = false;
  int matchedLines = 0;
  int headerResult = 0;
  // The current post's header; its anchor and name are built only for a post that is listed
  // in the one-line form.
  std::string_view headerLine() const {
    return headerSize <= sizeof shortHeader ? std::string_view(shortHeader, headerSize)
                                            : std::string_view(longHeader);
  }
  // Most headers are short: copied into room of their own rather than assigned to a string,
  // which cost a few percent of the stage's time, one header a post.
  char shortHeader[256];
  size_t headerSize = 0;
  std::string longHeader;
  std::string postText;
  OutputText output;  // the result
};

#endif
