#include "finding/TableCsv.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "control/ErrorTexts.h"
#include "control/TimeName.h"
#include "finding/DrawReading.h"
#include "finding/WinnerList.h"
#include "post/DateFollowed.h"
#include "text/SafeFile.h"

namespace {

const FindingMessages CSV_MESSAGES = {errors::E22_CSV_IN, errors::E11_CSV_LINE1,
                                      errors::E10_CSV_LINE1_SHORT};
const char* const CSV_EXTENSION = ".csv";
const char FIELD_SEPARATOR = ',';
// Ends each record of a post; a pick is digits and blanks, so it never holds one.
const char RECORD_SEPARATOR = '`';

void printName(const std::string& name) {
  std::string line = name + "\n";
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fflush(stdout);
}

}  // namespace

TableCsv::TableCsv(int rowLimit, bool serialNumber, bool whoText)
    : serialNumber(serialNumber), whoText(whoText), rowLimit(rowLimit) {
  clear(std::string(), 0);
}

bool TableCsv::run(const std::string& inFile) {
  DrawReading reading;
  if (!reading.read(inFile, CSV_MESSAGES, errorText)) return false;
  outputName = whoOutputName(whoText, serialNumber, CSV_EXTENSION);
  if (!whoText) printName(outputName);
  tabling(reading.lines(), reading.draw());
  if (!reading.readThrough(errorText)) return false;
  if (!openSaveClose(outputName, resultText)) return false;

  // The second table is made from the rows just written, not from reading the file back:
  // they are the same bytes, and a first table that another process changed or made
  // unreadable in the meantime cannot spoil it.
  std::string sorted = sorting();
  outputName = whoOutputName(whoText, serialNumber, CSV_EXTENSION);
  if (!whoText) printName(outputName);
  return openSaveClose(outputName, sorted);
}

void TableCsv::tabling(LineReader& lines, const WinningNumbers& draw) {
  DigitRuns pick;
  std::string_view line;
  while (lines.next(line)) {
    allQP(line);
    // A plain seven-number pick is exactly this long, so lines of this length are examined.
    if (line.size() < STANDARD_LINE_LENGTH) continue;
    if (DateFollowed::quickDateLine(line) > 0) {
      listing();
      DateFollowed header(line);
      int result = header.dateLine();
      clear(header.common(), result);
      continue;
    }
    int count = draw.countBalls(line);
    if (count < 1) continue;
    pick.dividing(line);
    add(count, pick);
  }
  listing();
}

std::string TableCsv::sorting() const {
  // The rows as reading the first table back line by line would give them.
  std::vector<std::string_view> rows;
  rows.reserve(std::max(0, std::min(rowLimit, rowsWritten)));
  LineReader reader(resultText);
  std::string_view row;
  size_t bytes = 0;
  while (static_cast<int>(rows.size()) < rowLimit && reader.next(row)) {
    rows.push_back(row);
    bytes += row.size() + 1;
  }
  // string_view compares bytes as unsigned values, so Shift-JIS bytes sort above ASCII.
  std::sort(rows.begin(), rows.end(), std::greater<std::string_view>());
  std::string sorted;
  sorted.reserve(bytes);
  for (std::string_view r : rows) {
    sorted.append(r);
    sorted.push_back('\n');
  }
  return sorted;
}

bool TableCsv::allQP(std::string_view line) {
  if (!allQpSeen && allQuickPick(line)) allQpSeen = true;
  return allQpSeen;
}

void TableCsv::add(int count, const DigitRuns& pick) {
  postText.push_back(static_cast<char>('0' + count));  // 1 to 7: one decimal digit
  postText.push_back(FIELD_SEPARATOR);
  pick.appendAssembled(postText);
  postText.push_back(RECORD_SEPARATOR);
  ++matchedLines;
}

void TableCsv::clear(const std::string& common, int result) {
  postText.clear();
  matchedLines = 0;
  allQpSeen = false;
  commonText = common;
  headerResult = result;
}

void TableCsv::listing() {
  // The lines before the first header are never tabled.
  if (headerResult == 0 || matchedLines == 0) return;
  size_t start = 0;
  while (start < postText.size()) {
    size_t end = postText.find(RECORD_SEPARATOR, start);
    resultText.append(postText, start, end - start);
    resultText.push_back(FIELD_SEPARATOR);
    if (allQpSeen) resultText.append(ALL_QP);
    resultText.append(commonText);  // begins and ends with the field separator
    resultText.push_back('\n');
    ++rowsWritten;
    start = end + 1;
  }
}

bool TableCsv::openSaveClose(const std::string& name, std::string_view table) {
  // Every row begins with its count, so a table never begins with a line break to drop.
  if (SafeFile::write(name, table)) return true;
  errorText = errors::E7_CSV_SAVE + name + errors::CLOSE_BRACKET;
  return false;
}
