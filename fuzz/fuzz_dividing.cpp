// The field splitter of line 1 on arbitrary lines, against a plain reference: skip the blanks,
// then a field runs from a double quote to the next one (the quotes dropped) or else to the
// next blank.
#include <cstdint>
#include <string>

#include "thread/Dividing.h"

namespace {

std::string referenceField(const std::string& line, size_t& at) {
  at = line.find_first_not_of(' ', at);
  if (at == std::string::npos) {
    at = line.size();
    return std::string();
  }
  bool quoted = line[at] == '"';
  size_t start = quoted ? at + 1 : at;
  size_t end = line.find(quoted ? '"' : ' ', start);
  if (end == std::string::npos) end = line.size();
  at = end == line.size() ? end : end + 1;
  return line.substr(start, end - start);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string line(reinterpret_cast<const char*>(data), size);
  Dividing dividing(line);
  size_t at = 0;
  for (int i = 0; i < Dividing::FIELD_COUNT; ++i) {
    if (dividing.a(i) != referenceField(line, at)) __builtin_trap();
  }
  if (!dividing.a(-1).empty() || !dividing.a(Dividing::FIELD_COUNT).empty()) __builtin_trap();
  return 0;
}
