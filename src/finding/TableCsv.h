// The CSV tables of a run: one row for every pick line with at least one winning number,
// carrying the number of matches and the fields of its post's header, and a second table
// that holds the first rows of the first one sorted so that the best picks come first.
#ifndef TAVU_FINDING_TABLECSV_H
#define TAVU_FINDING_TABLECSV_H

#include <string>
#include <string_view>

#include "text/DigitRuns.h"
#include "text/LineReader.h"

class TableCsv {
 public:
  // `rowLimit` is the most rows the sorted table takes (none when 0 or less); the two flags
  // choose the output names as for every stage.
  TableCsv(int rowLimit, bool serialNumber, bool whoText);

  // Reads `inFile`, writes the first table and then the sorted one, printing each name on
  // standard output unless the tables go to who.txt. False, with the error in inquiry(),
  // when the input or its line 1 is unusable or when either table cannot be written.
  bool run(const std::string& inFile);
  std::string inquiry() const { return errorText; }

  // The work without files: tables the lines after line 1 against the draw. Lines before
  // the first header make no rows.
  void tabling(LineReader& lines, const WinningNumbers& draw);
  // The first table built so far: one row per line, each ended by "\n".
  const std::string& firstTable() const { return resultText; }
  // The first `rowLimit` rows of the first table in descending byte order, each ended by
  // "\n"; equal rows are all kept.
  std::string sorting() const;

 private:
  bool allQP(std::string_view line);
  void add(int count, const DigitRuns& pick);
  void clear(const std::string& common, int result);
  void listing();
  // Writes `table` to `name`; false with the e7 text when it cannot.
  bool openSaveClose(const std::string& name, std::string_view table);

  bool allQpSeen = false;
  bool serialNumber;
  bool whoText;
  int matchedLines = 0;
  int rowLimit;
  int headerResult = 0;
  int rowsWritten = 0;
  std::string errorText;
  std::string outputName;
  std::string commonText;
  std::string resultText;
  // The current post's records ("count,pick"), each ended by RECORD_SEPARATOR; its rows are
  // written only when the post ends, once it is known whether the post carries "ALL QP".
  std::string postText;
};

#endif
