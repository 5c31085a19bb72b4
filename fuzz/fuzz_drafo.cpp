// The replacement table's reader and the draft-to-formal work on a whole text: the input is a
// table, a line "@@", then the working text. The fast row application is checked against
// applying every row in turn; any difference is a finding.
#include <cstdint>
#include <string>
#include <vector>

#include "RowByRow.h"
#include "post/Drafo.h"
#include "thread/Failure.h"

namespace {
// Rows may feed each other ("a,aa," again and again): a line whose plain application grows
// past this is not compared, so that a run stays quick.
constexpr size_t TEXT_CAP = 1 << 16;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  size_t mark = bytes.find("\n@@\n");
  std::string table = bytes.substr(0, mark);
  std::string text = mark == std::string::npos ? std::string() : bytes.substr(mark + 4);
  Drafo stage("drafo.csv", true, OutputNaming{false, false});
  stage.readingCsvToProduceArrays(table);
  for (const std::string& draft : stage.draftFields()) {
    if (draft.empty()) __builtin_trap();  // an empty draft would match everywhere
  }
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    std::string line =
        text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    std::string expected = line;
    if (rowByRow(expected, stage.draftFields(), stage.formalFields(), TEXT_CAP) &&
        stage.replaceDraftWithFormal(line) != expected) {
      __builtin_trap();
    }
    if (end == std::string::npos) break;
    start = end + 1;
  }
  // However the rows feed each other, the conversion ends: within its bound, or refused.
  if (!stage.transforming(text) && !stage.overgrown() &&
      stage.failure().code != ErrorCode::E16_DRAFO_LINE1) {
    __builtin_trap();
  }
  return 0;
}
