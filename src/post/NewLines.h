// The last editing stage: checks that line 1 holds a seven-ball draw, then cuts every body
// line that holds several picks into one line per pick, at the separators listed in
// separate.txt or after the seventh number. Headers pass unchanged; every post of the output
// is followed by an empty line.
#ifndef TAVU_POST_NEWLINES_H
#define TAVU_POST_NEWLINES_H

#include <string>
#include <string_view>
#include <vector>

#include "bytes/NeedleSet.h"
#include "thread/WorkingText.h"

class NewLines {
 public:
  // `firstLine`: line 1 goes to the output; `naming`: how the output is named.
  NewLines(bool firstLine, const OutputNaming& naming);

  // Reads the working file `input`, cuts it and writes the result. False, with inquiry(),
  // when the input or the separator list cannot be read, line 1 holds no seven-ball draw, or
  // the output cannot be written.
  bool altering(const std::string& input);
  // The name of the file written by a successful altering().
  std::string altered() const { return outputName; }
  // The error text of a failed altering() or transforming().
  std::string inquiry() const { return errorText(failure_); }
  const Failure& failure() const { return failure_; }

  // The stage's work on a whole working text, line 1 first, with the separators in list
  // order. False, with inquiry(), when line 1 is refused.
  bool transforming(std::string_view text, const std::vector<std::string>& separators);
  // The text produced by transforming(), as it is written.
  std::string_view result() const { return working.posts().finished(); }

 private:
  // Checks that line 1 holds a seven-ball draw; false with the failure otherwise.
  bool drawOnLine1();
  bool readingToProduceArray();
  // The first separator, in list order, that occurs in `line`; null when none does.
  const std::string* searchingItemSequence(std::string_view line) const;
  // Cuts the lines after line 1 into the posts.
  void cutting();
  template <class Cutter>
  void addingPieces(Cutter& cutter);
  // Adds a piece whose separators join the numbers of a pick, cut as a line of blanks.
  void addingJoined(std::string_view piece, std::string_view separator);
  bool fail(Failure failure);

  OutputNaming naming;
  std::vector<std::string> separators;
  NeedleSet separatorSet;  // the separators, searched for in one pass over a line
  Failure failure_;
  std::string outputName;
  std::string joinedPiece;  // reused from piece to piece
  WorkingText working;
};

#endif
