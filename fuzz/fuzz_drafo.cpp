// The replacement table's reader and the draft-to-formal work on a whole text: the input is a
// table, a line "@@", then the working text. The fast row application is checked against
// applying every row in turn; any difference is a finding.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "RowByRow.h"
#include "bytes/ByteScan.h"
#include "post/Drafo.h"
#include "thread/Failure.h"

namespace {
// Rows may feed each other ("a,aa," again and again): a line whose plain application grows
// past this (twice the longest input) is not compared, nor are the lines after those compared
// grew past what the stage allows the whole text, so that a run stays quick; the stage still
// converts them, within its own bound.
constexpr size_t TEXT_CAP = 1 << 13;
}  // namespace

// The stage searches its rows with the widest forms of the byte scans, as a run does.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  bytescan::useForms(bytescan::formsHere().back());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  size_t mark = bytes.find("\n@@\n");
  std::string_view table = bytes.substr(0, mark);
  std::string_view text =
      mark == std::string_view::npos ? std::string_view() : bytes.substr(mark + 4);
  Drafo stage("drafo.csv", true, OutputNaming{false, false});
  stage.readingCsvToProduceArrays(table);
  for (const std::string& draft : stage.draftFields()) {
    if (draft.empty()) __builtin_trap();  // an empty draft would match everywhere
  }
  std::string expected;
  size_t left = Drafo::GROWTH * text.size() + Drafo::GROWTH_ALLOWANCE;
  size_t start = 0;
  while (start <= text.size() && left > 0) {
    size_t end = text.find('\n', start);
    std::string_view line =
        text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    expected.assign(line);
    if (rowByRow(expected, stage.draftFields(), stage.formalFields(), std::min(TEXT_CAP, left))) {
      if (stage.replaceDraftWithFormal(line) != expected) __builtin_trap();
      left -= std::min(left, expected.size() + 1);
    }
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  // However the rows feed each other, the conversion ends: within its bound, or refused.
  if (!stage.transforming(text) && !stage.overgrown() &&
      stage.failure().code != ErrorCode::E16_DRAFO_LINE1) {
    __builtin_trap();
  }
  return 0;
}
