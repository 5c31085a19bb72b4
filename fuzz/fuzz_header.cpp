// The header test and the header forms against the literal searches: any difference is a
// finding.
#include <cstdint>
#include <string>

#include "LiteralHeader.h"
#include "thread/DateFollowed.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string line(reinterpret_cast<const char*>(data), size);
  int expected = literalDateLine(line);
  // As a line the reader marked, and without marks.
  if (DateFollowed::quickDateLine(lineOf(line)) != expected) __builtin_trap();
  Line unmarked;
  unmarked.bytes = line;
  if (DateFollowed::quickDateLine(unmarked) != expected) __builtin_trap();

  // The builders need a header with a post number; a rebuilt line ("^" at byte 5) is taken as
  // a header without one, and the builders give back the line.
  DateFollowed full(line);
  if (full.dateLine() != expected) __builtin_trap();
  bool numbered = expected > 0 && line[5] != '^';
  std::string common;
  if (DateFollowed::appendCommon(unmarked, common) != expected) __builtin_trap();
  if (!numbered && (full.interposed() != line || common != line)) __builtin_trap();

  DateFollowed::ListingForms forms = DateFollowed::listingForms(line);
  if (forms.recognised != numbered) __builtin_trap();
  std::string anchor, nameId, literalAnchor, literalNameId;
  DateFollowed::appendAnchorResNo(forms, line, anchor);
  DateFollowed::appendNameId(forms, line, nameId);
  literalListingForms(line, literalAnchor, literalNameId);
  if (anchor != literalAnchor || nameId != literalNameId) __builtin_trap();
  return 0;
}
