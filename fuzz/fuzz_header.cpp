// The header test in both modes with every builder, and the one-pass test against the literal
// searches: any difference is a finding.
#include <cstdint>
#include <string>

#include "LiteralHeader.h"
#include "post/DateFollowed.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string line(reinterpret_cast<const char*>(data), size);
  int expected = literalDateLine(line);
  if (DateFollowed::quickDateLine(line) != expected) __builtin_trap();
  DateFollowed quick(line, true);
  if (quick.dateLine() != expected) __builtin_trap();
  if (quick.interposed() != line) __builtin_trap();  // builders need a full recognition
  DateFollowed full(line);
  if (full.dateLine() != expected) __builtin_trap();
  full.interposed();
  full.common();
  full.name_id();
  full.anchor_res_no();
  full.rebuild();
  return 0;
}
