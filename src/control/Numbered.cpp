/*
 * Splits a word into a head and its trailing ASCII digits when it is constructed; number()
 * converts those digits. trimmed_sequence() may then look one byte further back for a second run
 * of digits. After that call, subnumber() and parameter() answer from the split it found.
 */
#include "control/Numbered.h"

#include <climits>

size_t Numbered::trailingDigits(const std::string& text) {
  size_t n = 0;
  while (n < text.size() && text[text.size() - 1 - n] >= '0' && text[text.size() - 1 - n] <= '9') {
    ++n;
  }
  return n;
}

// Every byte is taken to be a digit, which trailingDigits ensures. Leading zeros are allowed ("04"
// gives 4), and the test after each step stops at INT_MAX long before long long could overflow.
int Numbered::toInt(const std::string& text) {
  if (text.empty()) return -1;
  long long value = 0;
  for (char c : text) {
    value = value * 10 + (c - '0');
    if (value > INT_MAX) return -1;
  }
  return static_cast<int>(value);
}

Numbered::Numbered(const std::string& word) {
  size_t n = trailingDigits(word);
  digits = word.substr(word.size() - n);
  head = word.substr(0, word.size() - n);
}

int Numbered::number() const { return toInt(digits); }

bool Numbered::trimmed_sequence() {
  sequenceFound = false;
  if (head.empty()) return false;
  // The byte dropped between the two numbers may be anything: "-z19-27" drops '-', "-z19x27" drops
  // 'x'.
  std::string shortened = head.substr(0, head.size() - 1);
  size_t m = trailingDigits(shortened);
  if (m == 0) return false;
  subDigits = shortened.substr(shortened.size() - m);
  trimmedHead = shortened.substr(0, shortened.size() - m);
  sequenceFound = true;
  return true;
}

int Numbered::subnumber() const { return sequenceFound ? toInt(subDigits) : -1; }

std::string Numbered::parameter() const { return sequenceFound ? trimmedHead : head; }
