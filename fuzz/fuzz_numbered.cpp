// Command-line words split into letters and numbers, and the draw-line check.
#include <cstdint>
#include <string>

#include "control/Numbered.h"
#include "text/DrawLine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string word(reinterpret_cast<const char*>(data), size);
  Numbered numbered(word);
  numbered.number();
  numbered.parameter();
  numbered.trimmed_sequence();
  numbered.subnumber();
  numbered.parameter();
  int code = checkLine1(word);
  if (code < 3 || code > 7) __builtin_trap();
  return 0;
}
