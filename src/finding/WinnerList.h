// The scan and the result layout that count matching and bonus matching share: posts are
// walked header by header (PostWalk), every pick line that the stage's test accepts is rewritten
// from its digit runs, and each post with winners becomes an entry in the one-line or the block
// form.
#ifndef TAVU_FINDING_WINNERLIST_H
#define TAVU_FINDING_WINNERLIST_H

#include <string>
#include <string_view>
#include <vector>

#include "bytes/DigitRuns.h"
#include "files/LineReader.h"
#include "files/OutputText.h"
#include "finding/PostWalk.h"
#include "thread/WinningNumbers.h"

class WinnerList {
 public:
  // With `noSplitting` every listed post takes the block form.
  explicit WinnerList(bool noSplitting);

  // Walks the lines of `reader` (the lines after line 1) and lists every pick line holding
  // exactly `balls` winning numbers of `draw` and, with `withBonus`, a bonus number too.
  void scan(LineReader& reader, const WinningNumbers& draw, int balls, bool withBonus);

  // What the user is told of the lines that look like picks but were not read as picks.
  const std::vector<std::string>& notices() const { return passedOver.notices(); }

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
  std::string_view headerLine() const { return currentHeader.line(); }
  PostHeader currentHeader;
  std::string postText;
  OutputText output;  // the result
  PassedOver passedOver;
};

#endif
