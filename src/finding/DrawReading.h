// What the three finding stages share before their scan: the input read whole, line 1 read
// with its limit and checked for length, and the draw's numbers taken from it. The stages
// differ only in their message numbers, handed over as a table.
#ifndef TAVU_FINDING_DRAWREADING_H
#define TAVU_FINDING_DRAWREADING_H

#include <memory>
#include <string>

#include "files/LineReader.h"
#include "thread/Failure.h"
#include "thread/WinningNumbers.h"

// Line 1 must be longer than this; later lines shorter than this are not examined.
constexpr size_t STANDARD_LINE_LENGTH = 20;

// One finding stage's errors for the failures of reading its input.
struct FindingMessages {
  ErrorCode cannotOpen;  // the input cannot be read
  ErrorCode line1Read;   // line 1 missing or of TO_BUFFER_SIZE bytes or more
  ErrorCode line1Short;  // line 1 of STANDARD_LINE_LENGTH bytes or fewer
};

class DrawReading {
 public:
  // Opens `inFile`, to be read as the lines are walked, and reads its line 1. False with the
  // stage's failure in `error` on a failure.
  bool read(const std::string& inFile, const FindingMessages& messages, Failure& error);
  // The same for `text`, which must outlive the walk of lines().
  bool take(std::string_view text, const FindingMessages& messages, Failure& error);

  // The lines after line 1, read from the file as they are needed; the working text has no
  // length limit.
  LineReader& lines() { return *lines_; }
  const WinningNumbers& draw() const { return *draw_; }
  // Line 1 as read.
  const std::string& line1() const { return line1_; }

  // After the lines were read: false, with the failure of a file that cannot be read in
  // `error`, when reading failed on the way.
  bool readThrough(Failure& error) const;

 private:
  // Reads and checks line 1 and takes the draw from it.
  bool drawFromLine1(const FindingMessages& messages, Failure& error);

  std::string inFile;
  ErrorCode cannotOpen = ErrorCode::NONE;
  std::unique_ptr<LineReader> lines_;
  std::unique_ptr<WinningNumbers> draw_;
  std::string line1_;
};

#endif
