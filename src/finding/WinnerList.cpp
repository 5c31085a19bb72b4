#include "finding/WinnerList.h"

#include "finding/DrawReading.h"
#include "post/DateFollowed.h"

namespace {
const std::string_view FULL_SPACE = "\x81\x40";  // 　
}  // namespace

bool allQuickPick(std::string_view line) { return line.find(ALL_QP) != std::string_view::npos; }

WinnerList::WinnerList(bool noSplitting) : noSplitting(noSplitting) {}

void WinnerList::header(std::string_view line, int result) {
  listing();
  DateFollowed recogniser(line);
  recogniser.dateLine();
  nameId = recogniser.name_id();
  anchor = recogniser.anchor_res_no();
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
  if (headerResult == 0) {
    resultText.append("\n>>");
    resultText.append(headerLine);
    resultText.push_back('\n');
    resultText.append(postText);
    return;
  }
  if (matchedLines == 0) return;
  if (matchedLines >= 2 || noSplitting) {
    if (oneLinerLast) {
      resultText.push_back('\n');
      oneLinerLast = false;
    }
    resultText.append("\n>>");
    resultText.append(headerLine);
    resultText.push_back('\n');
    if (!allQpSeen) {
      resultText.append(postText);
    } else {
      resultText.append(postText, 0, postText.size() - 1);
      resultText.append(FULL_SPACE);
      resultText.append(ALL_QP);
      resultText.push_back('\n');
    }
    return;
  }
  oneLinerLast = true;
  resultText.append(anchor);
  resultText.append(postText, 0, postText.size() - 1);
  if (allQpSeen) resultText.append(" QP");
  resultText.append(nameId);
}

void WinnerList::scan(LineReader& reader, const WinningNumbers& draw, int balls, bool withBonus) {
  DigitRuns runs;
  std::string_view line;
  while (reader.next(line)) {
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
  }
  listing();
}

std::string_view WinnerList::result() const {
  size_t start = resultText.find_first_not_of('\n');
  if (start == std::string::npos) return std::string_view();
  return std::string_view(resultText).substr(start);
}
