// Expands one labelled pick of eight to eleven numbers ("01 02 03 04 05 06 07 08 8to7") into
// all its seven-number picks, one per line, for an expansion file.
#ifndef TAVU_COMBO_TOSEVEN_H
#define TAVU_COMBO_TOSEVEN_H

#include <string>
#include <string_view>

#include "thread/Failure.h"

class ToSeven {
 public:
  // `labelledLine` begins with its first number and ends with its label, without trailing
  // blanks.
  explicit ToSeven(const std::string& labelledLine);

  // Checks the line and hands back its expansion: every choice of seven of the line's numbers,
  // in lexicographic order of their positions on the line, each as the seven number texts
  // ("08 ") followed by "\n". False, with `expansion` untouched and the error text in
  // inquiry(), when the line is refused: e33 when a number the label counts is no two-digit
  // number (the first eight no ball 01 to 37), e34 when the line does not end with a
  // seven-number label.
  bool expanding(std::string& expansion);

  // True when `text` is not one of the ball texts "01 " to "37 ".
  static bool wrongBall(std::string_view text);

  std::string inquiry() const { return errorText(failure_); }
  const Failure& failure() const { return failure_; }

 private:
  Failure failure_;
  std::string labelledLine;
};

#endif
