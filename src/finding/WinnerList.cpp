/*
 * Collects the winners of one stage into an OutputText, one post at a time. scan walks the posts,
 * and each header first lists the post that ends, then resets the per-post state. Each accepted
 * pick line is rewritten into postText, and a last listing() after the walk lists the final post.
 * A post is listed as a block under its header when it has two or more winning lines, or under
 * noSplitting; otherwise it becomes one line.
 */
#include "finding/WinnerList.h"

#include "bytes/Pieces.h"
#include "finding/DrawReading.h"
#include "thread/DateFollowed.h"
#include "thread/PickText.h"

namespace {
const std::string_view FULL_SPACE = "\x81\x40";  // 　
}  // namespace

WinnerList::WinnerList(bool noSplitting) : noSplitting(noSplitting) {}

void WinnerList::header(std::string_view line, int result) {
  listing();
  output.sending(output.pending().size());
  currentHeader.assign(line);
  headerResult = result;
  postText.clear();
  matchedLines = 0;
  allQpSeen = false;
}

void WinnerList::add(const DigitRuns& runs) {
  runs.appendAssembled(postText);
  postText.push_back('\n');
  ++matchedLines;
}

void WinnerList::listingPost() {
  std::string& resultText = output.pending();
  if (headerResult == 0) {
    appendPieces(resultText, {"\n>>", headerLine(), "\n", postText});
    return;
  }
  if (matchedLines >= 2 || noSplitting) {
    // A line break separates a run of one-line entries from the block that follows them.
    if (oneLinerLast) {
      resultText.push_back('\n');
      oneLinerLast = false;
    }
    std::string_view picks(postText);
    if (!allQpSeen) {
      appendPieces(resultText, {"\n>>", headerLine(), "\n", picks});
    } else {
      // The last newline is dropped so that the full-width space and the ALL_QP mark end the
      // post's last pick line.
      picks.remove_suffix(1);
      appendPieces(resultText, {"\n>>", headerLine(), "\n", picks, FULL_SPACE, ALL_QP, "\n"});
    }
    return;
  }
  oneLinerLast = true;
  DateFollowed::ListingForms forms = DateFollowed::listingForms(headerLine());
  DateFollowed::appendAnchorResNo(forms, headerLine(), resultText);
  std::string_view pick(postText);
  pick.remove_suffix(1);
  appendPieces(resultText, {pick, allQpSeen ? " QP" : ""});
  DateFollowed::appendNameId(forms, headerLine(), resultText);
}

void WinnerList::scan(LineReader& reader, const WinningNumbers& draw, int balls, bool withBonus) {
  DigitRuns runs;
  walkingPosts(
      reader, allQpSeen, passedOver,
      [this](std::string_view line, int result) { header(line, result); },
      [&](const Line& line) {
        // Only lines with exactly `balls` winning numbers count, so a line with more matches is
        // left to another stage. The same DigitRuns is reused for every line.
        if (draw.countBalls(line, balls) == balls && (!withBonus || draw.holdsBonus(line))) {
          pickText::dividingPick(line, runs);
          add(runs);
        }
      });
  listing();
}
