#include "finding/WinnerList.h"

#include "finding/DrawReading.h"
#include "text/ByteScan.h"
#include "text/DateFollowed.h"
#include "text/Pieces.h"

namespace {
const std::string_view FULL_SPACE = "\x81\x40";  // 　
}  // namespace

namespace {
// allQuickPick for a line whose "Q" bytes are the bits of `letterQ`.
bool allQuickPickAt(std::string_view line, uint64_t letterQ) {
  constexpr size_t Q_AT = 4;  // in "ALL QP"
  for (; letterQ != 0; letterQ &= letterQ - 1) {
    size_t q = static_cast<size_t>(__builtin_ctzll(letterQ));
    // "Q" stands in IDs too; "P" after it is rare there, and told by one byte.
    if (q + 1 < line.size() && line[q + 1] == 'P' && q >= Q_AT &&
        line.substr(q - Q_AT, ALL_QP.size()) == ALL_QP) {
      return true;
    }
  }
  return false;
}
}  // namespace

bool allQuickPick(std::string_view line) {
  // "Q" is rare in a thread: a glance for it turns most lines away before the search.
  return bytescan::holds(line, 'Q') && line.find(ALL_QP) != std::string_view::npos;
}

WinnerList::WinnerList(bool noSplitting) : noSplitting(noSplitting) {}

void WinnerList::header(std::string_view line, int result) {
  listing();
  output.sending(output.pending().size());
  headerLine.assign(line);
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

void WinnerList::listing() {
  std::string& resultText = output.pending();
  if (headerResult == 0) {
    appendPieces(resultText, {"\n>>", headerLine, "\n", postText});
    return;
  }
  if (matchedLines == 0) return;
  if (matchedLines >= 2 || noSplitting) {
    if (oneLinerLast) {
      resultText.push_back('\n');
      oneLinerLast = false;
    }
    std::string_view picks(postText);
    if (!allQpSeen) {
      appendPieces(resultText, {"\n>>", headerLine, "\n", picks});
    } else {
      picks.remove_suffix(1);
      appendPieces(resultText, {"\n>>", headerLine, "\n", picks, FULL_SPACE, ALL_QP, "\n"});
    }
    return;
  }
  oneLinerLast = true;
  DateFollowed::ListingForms forms = DateFollowed::listingForms(headerLine);
  DateFollowed::appendAnchorResNo(forms, headerLine, resultText);
  std::string_view pick(postText);
  pick.remove_suffix(1);
  appendPieces(resultText, {pick, allQpSeen ? " QP" : ""});
  DateFollowed::appendNameId(forms, headerLine, resultText);
}

void WinnerList::scan(LineReader& reader, const WinningNumbers& draw, int balls, bool withBonus) {
  DigitRuns runs;
  std::string_view line;
  // Most lines are short enough for the look at their bytes that finds their end to serve
  // every test below.
  reader.marking('Q', '/');
  bytescan::LineMasks masks;
  bool marked = false;
  while (reader.next(line, masks, marked)) {
    if (!marked) {
      if (!allQpSeen && allQuickPick(line)) allQpSeen = true;
      if (line.size() < STANDARD_LINE_LENGTH) continue;
      int result = DateFollowed::quickDateLine(line);
      if (result > 0) {
        header(line, result);
        continue;
      }
      if (draw.countBalls(line) == balls && (!withBonus || draw.holdsBonus(line))) {
        runs.dividing(line);
        add(runs);
      }
      continue;
    }
    if (!allQpSeen && masks.first != 0 && allQuickPickAt(line, masks.first)) allQpSeen = true;
    if (line.size() < STANDARD_LINE_LENGTH) continue;
    int result = DateFollowed::quickDateLine(line, masks.digits, masks.second);
    if (result > 0) {
      header(line, result);
      continue;
    }
    if (draw.countBalls(line, masks.digits) == balls && (!withBonus || draw.holdsBonus(line))) {
      runs.dividing(line);
      add(runs);
    }
  }
  listing();
}
