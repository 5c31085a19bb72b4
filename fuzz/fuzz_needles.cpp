// The search of a list of needles against the needles searched one by one, in every form of
// the processor this machine runs: any difference is a finding.
//
// Input: a byte giving `from`, then the needles one to a line (an empty line is an empty
// needle) up to a line "@@", then the text, which may hold any bytes.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "bytes/ByteScan.h"
#include "bytes/NeedleSet.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
  size_t mark = input.find("\n@@\n");
  std::string_view list = input.substr(0, mark);
  std::string_view text =
      mark == std::string_view::npos ? std::string_view() : input.substr(mark + 4);
  std::vector<std::string> needles;
  for (size_t start = 0; start <= list.size();) {
    size_t end = list.find('\n', start);
    if (end == std::string_view::npos) end = list.size();
    needles.emplace_back(list.substr(start, end - start));
    start = end + 1;
  }
  size_t from = data[0] % (needles.size() + 2);

  size_t expected = NeedleSet::npos;
  for (size_t i = from; i < needles.size(); ++i) {
    if (text.find(needles[i]) != std::string_view::npos) {
      expected = i;
      break;
    }
  }
  static const std::vector<bytescan::Forms> forms = bytescan::formsHere();
  NeedleSet set(needles);
  for (const bytescan::Forms& form : forms) {
    bytescan::useForms(form);
    if (set.firstOccurring(text, from) != expected) __builtin_trap();
  }
  return 0;
}
