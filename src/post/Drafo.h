// The editing stage that turns the loose writing of the posts (drafts) into the one form the
// later stages read (formals): full-width characters become ASCII, then the rows of the
// user's replacement table apply to every body line in file order.
#ifndef TAVU_POST_DRAFO_H
#define TAVU_POST_DRAFO_H

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "bytes/NeedleSet.h"
#include "thread/WorkingText.h"

class Drafo {
 public:
  // `drafoText` names the replacement table (the chain gives "drafo.csv"). The others are
  // those of every editing stage: copy line 1, and how the output is named.
  Drafo(const std::string& drafoText, bool firstLine, const OutputNaming& naming);

  // Reads `input` and the table and writes the working text with every body line in its
  // formal form. False, with the error text in inquiry(), when a file cannot be read or
  // written, line 1 cannot be read, or the rows make the text grow without bound.
  bool altering(const std::string& input);
  std::string altered() const { return outputName; }
  std::string inquiry() const { return errorText(failure_); }
  const Failure& failure() const { return failure_; }

  // Loads the table from its text. Each row is a draft and a formal, each ended by ",";
  // a backslash takes the next byte literally, the first backslash of each field is
  // removed and an empty field is stored as "\a". The reader's state carries across rows;
  // a row of TO_BUFFER_SIZE bytes or more ends the table.
  void readingCsvToProduceArrays(std::string_view tableText);
  // `s` with the full-width characters of the table turned to their ASCII bytes.
  std::string checkOneByOne(std::string_view s) const;
  // `s` after each row in table order: every occurrence of the draft, scanned from the
  // left, is replaced by the formal, and the result feeds the next row.
  std::string replaceDraftWithFormal(std::string_view s);
  // The formal form of one body line. Rows may feed each other ("a,aa," again and again):
  // the formal forms of the body lines may together grow to GROWTH times the bytes of those
  // lines plus GROWTH_ALLOWANCE; a line that would take more is left half converted and
  // overgrown() turns true.
  std::string_view formalLine(std::string_view line);
  bool overgrown() const { return overgrowth; }
  static constexpr size_t GROWTH = 16;
#ifdef TAVU_FUZZ_SIZES
  // The fuzz build meets the same bound with far less work: rows that feed each
  // other are among the first things the fuzzer finds.
  static constexpr size_t GROWTH_ALLOWANCE = size_t(1) << 12;
#else
  static constexpr size_t GROWTH_ALLOWANCE = size_t(1) << 20;
#endif

  // The stage's work on a text in memory, with the table loaded: false (e16) when line 1
  // cannot be read or when the rows make the text grow without bound; otherwise the output
  // is in result().
  bool transforming(std::string_view text);
  std::string_view result() const { return working.posts().finished(); }

  const std::vector<std::string>& draftFields() const { return drafts; }
  const std::vector<std::string>& formalFields() const { return formals; }

 private:
  // Passes the posts after line 1 to the output, each body line in its formal form; false,
  // with the error text, when the rows make the text grow without bound.
  bool convertingPosts();
  // Appends the narrow form of `s` to `out`.
  void narrowing(std::string_view s, std::string& out) const;
  // Writes the narrow form of `s` at `to`, which has room for `s`; returns its end.
  char* narrowingInto(std::string_view s, char* to) const;
  // Applies every row to `text` while the result holds at most `budget` bytes; false when a
  // row would make it longer. A text a row changed is in `work` then; each row writes its
  // result into `spare`, which then changes places with `work`.
  bool replacing(std::string_view& text, size_t budget);

  OutputNaming naming;
  std::vector<std::string> drafts;
  std::vector<std::string> formals;
  // The drafts of the rows that have a formal, searched for in one pass over a line.
  NeedleSet rowSet;
  Failure failure_;
  std::string givenTableName;
  std::string outputName;
  WorkingText working;
  // ASCII byte of each mapped two-byte character, indexed by lead byte * 256 + trail byte;
  // 0 where the character stays as it is.
  const char* wideToNarrow;

  // The line being converted: its narrow form with its blanks, then the result of each row
  // that changed it (`work` holds at least the bytes of the line, whatever the line holds);
  // and the buffer the next row writes its result into. Both are reused from line to line.
  std::string work;
  std::string spare;
  // A line that begins with labels: the labels, then the formal form of the rest.
  std::string keptLabels;
  // The bytes of the body lines converted so far and of their formal forms.
  size_t bodyBytes = 0;
  size_t formalBytes = 0;
  bool overgrowth = false;
};

#endif
