// Splits a command-line word such as "-c4", "-be17" or "-z19-27" into its letter part and
// the numbers glued to it. Only the bytes "0" to "9" count as digits; the word is bytes.
#ifndef TAVU_CONTROL_NUMBERED_H
#define TAVU_CONTROL_NUMBERED_H

#include <string>

class Numbered {
 public:
  explicit Numbered(const std::string& word);

  // The trailing digits as a number; -1 when there are none or they do not fit an int.
  int number() const;
  // Looks for a second number in front of the first, one byte (any byte) between them.
  bool trimmed_sequence();
  // The second number found by trimmed_sequence(); -1 when there is none or it overflows.
  int subnumber() const;
  // The letter part: without both numbers after a successful trimmed_sequence().
  std::string parameter() const;

 private:
  static size_t trailingDigits(const std::string& text);
  static int toInt(const std::string& digits);

  bool sequenceFound = false;
  std::string head;
  std::string trimmedHead;
  std::string digits;
  std::string subDigits;
};

#endif
