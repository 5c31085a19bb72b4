// Command-line words split into letters and numbers, and the draw-line check.
#include <cstdint>
#include <string>

#include "control/Numbered.h"
#include "thread/DrawLine.h"

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string word(reinterpret_cast<const char*>(data), size);
  Numbered numbered(word);
  // The letter part is the word without its trailing digits.
  std::string head = numbered.parameter();
  if (word.compare(0, head.size(), head) != 0) __builtin_trap();
  for (size_t i = head.size(); i < word.size(); ++i) {
    if (!isDigit(word[i])) __builtin_trap();
  }
  if (!head.empty() && isDigit(head.back())) __builtin_trap();
  int number = numbered.number();
  if (number < -1 || (head.size() == word.size() && number != -1)) __builtin_trap();
  if (numbered.subnumber() != -1) __builtin_trap();

  // A second number sits one byte in front of the first; the letter part loses both.
  if (numbered.trimmed_sequence()) {
    std::string trimmed = numbered.parameter();
    if (trimmed.size() + 2 > head.size() || head.compare(0, trimmed.size(), trimmed) != 0) {
      __builtin_trap();
    }
    if (!isDigit(head[trimmed.size()]) || numbered.subnumber() < -1) __builtin_trap();
  } else if (numbered.parameter() != head || numbered.subnumber() != -1) {
    __builtin_trap();
  }

  int code = checkLine1(word);
  if (code < NO_DRAW || code > LOTO7) __builtin_trap();
  return 0;
}
