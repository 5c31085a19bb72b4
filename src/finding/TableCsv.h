// The CSV tables of a run: one row for every pick line with at least one winning number,
// carrying the number of matches and the fields of its post's header, and a second table
// that holds the first rows of the first one sorted so that the best picks come first.
#ifndef TAVU_FINDING_TABLECSV_H
#define TAVU_FINDING_TABLECSV_H

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "bytes/DigitRuns.h"
#include "files/LineReader.h"
#include "files/OutputText.h"
#include "files/TimeName.h"
#include "thread/Failure.h"
#include "thread/PassedOver.h"
#include "thread/WinningNumbers.h"

class TableCsv {
 public:
  // `rowLimit` is the most rows the sorted table takes (none when 0 or less); `naming` names
  // the tables as every stage's output.
  TableCsv(int rowLimit, const OutputNaming& naming);

  // Reads `inFile`, writes the first table and then the sorted one. False, with the error in
  // inquiry(), when the input or its line 1 is unusable or when either table cannot be
  // written.
  bool run(const std::string& inFile);
  std::string inquiry() const { return errorText(failure_); }
  const Failure& failure() const { return failure_; }
  // The names of the tables, in the order they were taken, also after a failure to write one.
  const std::vector<std::string>& names() const { return tableNames; }
  // What the user is told of the lines that look like picks but were not read as picks.
  const std::vector<std::string>& notices() const { return passedOver.notices(); }

  // The work without files on a whole text, line 1 first: false, with inquiry(), when line 1
  // is unusable; otherwise the first table is in result() and the sorted one in sorted().
  // Lines before the first header make no rows.
  bool transforming(std::string_view text);
  // The first table: one row per line, each ended by "\n".
  std::string_view result() const { return firstRows.pending(); }
  // The first `rowLimit` rows of the first table in descending byte order, each ended by
  // "\n"; equal rows are all kept.
  std::string sorted() const;

 private:
  // A row kept for the second table, without its text: the table may be several times the
  // size of the thread. Its text is its record (the count and the pick) in `sortRecords`, ","
  // and its post's tail; `key` is the row's first eight bytes, so that most comparisons need
  // nothing else.
  struct SortRow {
    uint64_t key;
    size_t record;
    uint32_t recordLength;
    uint32_t post;
  };
  // The tail of a post with rows in the second table, in `sortTails`.
  struct SortPost {
    size_t tail;
    uint32_t tailLength;
  };
  // A row's text in its pieces.
  static constexpr size_t PIECES = 3;
  struct RowPieces {
    std::string_view piece[PIECES];
  };
  RowPieces rowPieces(const SortRow& row) const;
  bool rowAbove(const SortRow& a, const SortRow& b) const;
  // Sorts the kept rows and appends them to `table`, sending it on as it grows.
  void sortingInto(OutputText& table) const;

  // Tables the lines after line 1 against the draw.
  void tabling(LineReader& lines, const WinningNumbers& draw);
  // Begins to send `table` to a file of its own as it grows, its name taken later.
  static void startingTable(OutputText& table);
  // Takes the next table's name.
  std::string naming();
  void add(int count, const DigitRuns& pick);
  // A post begins: the header fields in `nextCommon` become its own.
  void clear(int result);
  // What follows "count,pick," in each row of the post: "ALL QP" where the post carries it,
  // and the header's fields.
  void postTail();
  void listing();
  // Ends `table` in the file `name`; false with the e7 text when it cannot be written.
  bool openSaveClose(const std::string& name, OutputText& table);

  bool allQpSeen = false;
  OutputNaming outputNaming;
  int matchedLines = 0;
  int rowLimit;
  int headerResult = 0;
  int rowsWritten = 0;
  Failure failure_;
  std::vector<std::string> tableNames;
  std::string commonText;
  std::string nextCommon;  // the fields of the header just recognised
  // The header gave no fields but its own line, which then fills the rows' header part.
  bool commonIsLine = false;
  bool nextCommonIsLine = false;
  std::string tail;  // postTail() of the post being listed
  OutputText firstRows;
  // The current post's records ("count,pick"), each ended by RECORD_SEPARATOR; its rows are
  // written only when the post ends, once it is known whether the post carries "ALL QP".
  std::string postText;
  // The first rowLimit rows, for the second table. Sorting them changes only their order.
  mutable std::vector<SortRow> sortRows;
  std::vector<SortPost> sortPosts;
  std::string sortRecords;
  std::string sortTails;
  PassedOver passedOver;
};

#endif
