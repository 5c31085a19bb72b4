#include "finding/WinnerList.h"

#include <cstring>

#include "bytes/ByteScan.h"
#include "bytes/Pieces.h"
#include "finding/DrawReading.h"
#include "thread/DateFollowed.h"

namespace {
const std::string_view FULL_SPACE = "\x81\x40";  // 　
}  // namespace

bool allQuickPickAnywhere(const Line& line) {
  // "Q" is rare in a thread, and "P" after it rare in IDs: a line is compared only where the
  // two stand, its "Q" bytes found 64 bytes at a time.
  constexpr size_t Q_AT = 4;  // in "ALL QP"
  std::string_view bytes = line.bytes;
  for (size_t start = 0; start < bytes.size(); start += bytescan::Window::SIZE) {
    uint64_t letterQ =
        start == 0 && line.marked ? line.letterQ() : bytescan::Window(bytes, start).equal('Q');
    for (; letterQ != 0; letterQ &= letterQ - 1) {
      size_t q = start + static_cast<size_t>(__builtin_ctzll(letterQ));
      if (q + 1 < bytes.size() && bytes[q + 1] == 'P' && q >= Q_AT &&
          bytes.substr(q - Q_AT, ALL_QP.size()) == ALL_QP) {
        return true;
      }
    }
  }
  return false;
}

WinnerList::WinnerList(bool noSplitting) : noSplitting(noSplitting) {}

void WinnerList::header(std::string_view line, int result) {
  listing();
  output.sending(output.pending().size());
  headerSize = line.size();
  if (headerSize <= sizeof shortHeader) {
    if (headerSize > 0) std::memcpy(shortHeader, line.data(), headerSize);
  } else {
    longHeader.assign(line);
  }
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
    if (oneLinerLast) {
      resultText.push_back('\n');
      oneLinerLast = false;
    }
    std::string_view picks(postText);
    if (!allQpSeen) {
      appendPieces(resultText, {"\n>>", headerLine(), "\n", picks});
    } else {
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
  reader.eachLine([&](const Line& line) {
    if (!allQpSeen && allQuickPick(line)) allQpSeen = true;
    if (line.bytes.size() < STANDARD_LINE_LENGTH) return;
    int result = DateFollowed::quickDateLine(line);
    if (result > 0) {
      header(line.bytes, result);
      return;
    }
    if (draw.countBalls(line) == balls && (!withBonus || draw.holdsBonus(line.bytes))) {
      runs.dividing(line);
      add(runs);
    }
  });
  listing();
}
