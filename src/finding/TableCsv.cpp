#include "finding/TableCsv.h"

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "bytes/CsvField.h"
#include "files/FileNames.h"
#include "files/TimeName.h"
#include "finding/DrawReading.h"
#include "finding/PostWalk.h"
#include "thread/DateFollowed.h"
#include "thread/PickText.h"

namespace {

const FindingMessages CSV_MESSAGES = {ErrorCode::E22_CSV_IN, ErrorCode::E11_CSV_LINE1,
                                      ErrorCode::E10_CSV_LINE1_SHORT};
const char* const CSV_EXTENSION = ".csv";
const char FIELD_SEPARATOR = ',';
// Ends each record of a post; a pick is digits and blanks, so it never holds one.
const char RECORD_SEPARATOR = '`';

}  // namespace

TableCsv::TableCsv(int rowLimit, const OutputNaming& naming)
    : outputNaming(naming), rowLimit(rowLimit) {
  clear(0);
}

void TableCsv::startingTable(OutputText& table) {
  table.writingAhead(WHO_TEXT);
  // A table in UTF-8 says so, so that spreadsheets read it as UTF-8.
  table.startingWithByteOrderMark();
}

std::string TableCsv::naming() {
  tableNames.push_back(outputNaming.outputName(CSV_EXTENSION));
  return tableNames.back();
}

bool TableCsv::run(const std::string& inFile) {
  DrawReading reading;
  if (!reading.read(inFile, CSV_MESSAGES, failure_)) return false;
  startingTable(firstRows);
  tabling(reading.lines(), reading.draw());
  if (!reading.readThrough(failure_)) return false;
  // Named once the input is read whole: a run that must go again has drawn no serial number.
  if (!openSaveClose(naming(), firstRows)) return false;

  // The second table is made from the rows just written, not from reading the file back:
  // they are the same bytes, and a first table that another process changed or made
  // unreadable in the meantime cannot spoil it.
  OutputText sorted;
  startingTable(sorted);
  std::string sortedName = naming();
  sortingInto(sorted);
  return openSaveClose(sortedName, sorted);
}

bool TableCsv::transforming(std::string_view text) {
  DrawReading reading;
  if (!reading.take(text, CSV_MESSAGES, failure_)) return false;
  tabling(reading.lines(), reading.draw());
  return true;
}

void TableCsv::tabling(LineReader& lines, const WinningNumbers& draw) {
  DigitRuns pick;
  lines.eachLine([&](const Line& line) {
    if (!allQpSeen && allQuickPick(line)) allQpSeen = true;
    // A plain seven-number pick is exactly this long, so lines of this length are examined.
    if (line.bytes.size() < STANDARD_LINE_LENGTH) return;
    if (DateFollowed::mayBeHeader(line)) {
      // The full test once, the header's fields with it, kept aside for the post it begins.
      nextCommon.clear();
      int result = DateFollowed::appendCommon(line, nextCommon);
      // A header whose fields cannot be told apart (a rebuilt line) gives its line back.
      nextCommonIsLine = nextCommon == line.bytes;
      if (result > 0) {
        listing();
        clear(result);
        passedOver.post(line.bytes);
        return;
      }
    }
    passedOver.examined(line);
    int count = draw.countBalls(line, 1);
    if (count < 1) return;
    pickText::dividingPick(line, pick);
    add(count, pick);
  });
  listing();
}

TableCsv::RowPieces TableCsv::rowPieces(const SortRow& row) const {
  const SortPost& post = sortPosts[row.post];
  return {{std::string_view(sortRecords).substr(row.record, row.recordLength),
           std::string_view(&FIELD_SEPARATOR, 1),
           std::string_view(sortTails).substr(post.tail, post.tailLength)}};
}

bool TableCsv::rowAbove(const SortRow& a, const SortRow& b) const {
  if (a.key != b.key) return a.key > b.key;
  // The same first eight bytes: the texts decide, byte by byte as unsigned values (so
  // Shift-JIS bytes sort above ASCII), a row above every row it begins. Most rows differ
  // within their records already.
  size_t common = std::min(a.recordLength, b.recordLength);
  int records = sortRecords.compare(a.record, common, sortRecords, b.record, common);
  if (records != 0) return records > 0;
  RowPieces x = rowPieces(a), y = rowPieces(b);
  size_t i = 0, j = 0, xi = 0, yj = 0;
  for (;;) {
    while (i < PIECES && xi == x.piece[i].size()) ++i, xi = 0;
    while (j < PIECES && yj == y.piece[j].size()) ++j, yj = 0;
    if (i == PIECES || j == PIECES) return i < PIECES;
    size_t n = std::min(x.piece[i].size() - xi, y.piece[j].size() - yj);
    int order = x.piece[i].substr(xi, n).compare(y.piece[j].substr(yj, n));
    if (order != 0) return order > 0;
    xi += n;
    yj += n;
  }
}

void TableCsv::sortingInto(OutputText& table) const {
  std::sort(sortRows.begin(), sortRows.end(),
            [this](const SortRow& a, const SortRow& b) { return rowAbove(a, b); });
  std::string& text = table.pending();
  for (const SortRow& row : sortRows) {
    for (std::string_view piece : rowPieces(row).piece) text.append(piece);
    text.push_back('\n');
    table.sending(text.size());
  }
}

std::string TableCsv::sorted() const {
  OutputText sorted;
  sortingInto(sorted);
  return sorted.pending();
}

void TableCsv::add(int count, const DigitRuns& pick) {
  postText.push_back(static_cast<char>('0' + count));  // 1 to 7: one decimal digit
  postText.push_back(FIELD_SEPARATOR);
  pick.appendAssembled(postText);
  postText.push_back(RECORD_SEPARATOR);
  ++matchedLines;
}

void TableCsv::clear(int result) {
  postText.clear();
  matchedLines = 0;
  allQpSeen = false;
  commonText.swap(nextCommon);
  commonIsLine = nextCommonIsLine;
  headerResult = result;
}

void TableCsv::postTail() {
  tail.clear();
  std::string_view allQp = allQpSeen ? ALL_QP : std::string_view();
  if (commonIsLine) {
    // The line fills the header part as one field, with "ALL QP" in front where the post
    // carries it, as the part is written for every header; quoted where it must be, so that
    // a comma or a double quote in it does not split the row.
    appendCsvField(tail, {allQp, commonText});
  } else {
    // The fields begin and end with the field separator, each quoted where it must be.
    tail.append(allQp);
    tail.append(commonText);
  }
}

void TableCsv::listing() {
  // The lines before the first header are never tabled.
  if (headerResult == 0 || matchedLines == 0) return;
  std::string& resultText = firstRows.pending();
  postTail();
  size_t start = 0;
  bool postKept = false;
  while (start < postText.size()) {
    size_t end = postText.find(RECORD_SEPARATOR, start);
    size_t rowStart = resultText.size();
    resultText.append(postText, start, end - start);
    resultText.push_back(FIELD_SEPARATOR);
    resultText.append(tail);
    if (rowsWritten < rowLimit) {
      if (!postKept) {
        sortPosts.push_back({sortTails.size(), static_cast<uint32_t>(tail.size())});
        sortTails.append(tail);
        postKept = true;
      }
      // The key: the row's first eight bytes, the first in the highest place.
      uint64_t key = 0;
      for (size_t k = 0; k < 8; ++k) {
        unsigned char b = rowStart + k < resultText.size() ? resultText[rowStart + k] : 0;
        key = key << 8 | b;
      }
      sortRows.push_back({key, sortRecords.size(), static_cast<uint32_t>(end - start),
                          static_cast<uint32_t>(sortPosts.size() - 1)});
      sortRecords.append(postText, start, end - start);
    }
    resultText.push_back('\n');
    ++rowsWritten;
    start = end + 1;
    // A post of a million picks makes rows many times its own size: they go to the file
    // as they come.
    firstRows.sending(resultText.size());
  }
}

bool TableCsv::openSaveClose(const std::string& name, OutputText& table) {
  // Every row begins with its count, so a table never begins with a line break to drop.
  if (table.openSaveClose(name)) return true;
  failure_ = Failure::of(ErrorCode::E7_CSV_SAVE, name);
  return false;
}
