// The header test in both modes with every builder, and the one-pass test against the literal
// searches: any difference is a finding.
#include <cstdint>
#include <string>

#include "LiteralHeader.h"
#include "text/DateFollowed.h"

namespace {

// Every builder of `header`; each must leave the line as it was when `unchanged` is set.
void buildAll(DateFollowed& header, const std::string& line, bool unchanged) {
  std::string forms[] = {header.interposed(), header.common(), header.name_id(),
                         header.anchor_res_no(), header.rebuild()};
  if (!header.lotoLine().empty()) __builtin_trap();
  if (!unchanged) return;
  for (const std::string& form : forms) {
    if (form != line) __builtin_trap();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string line(reinterpret_cast<const char*>(data), size);
  int expected = literalDateLine(line);
  if (DateFollowed::quickDateLine(line) != expected) __builtin_trap();

  // Quick mode only recognises: the builders need a full recognition.
  DateFollowed quick(line, true);
  if (quick.dateLine() != expected) __builtin_trap();
  buildAll(quick, line, true);

  // Full mode builds only for a header with a post number; a rebuilt line ("^" at byte 5) is
  // taken as a header without one.
  DateFollowed full(line);
  if (full.dateLine() != expected) __builtin_trap();
  bool numbered = expected > 0 && line[5] != '^';
  buildAll(full, line, !numbered);

  std::string trimmed = DateFollowed::trimmed(line);
  if (line.compare(0, trimmed.size(), trimmed) != 0) __builtin_trap();
  return 0;
}
