// The field splitter of line 1 on arbitrary lines: the fields are pieces of the line in line
// order, and a field that no quote opened holds no blank.
#include <cstdint>
#include <string>

#include "marking/Dividing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string line(reinterpret_cast<const char*>(data), size);
  Dividing dividing(line);
  size_t from = 0;
  for (int i = 0; i < Dividing::FIELD_COUNT; ++i) {
    std::string field = dividing.a(i);
    if (field.empty()) continue;
    size_t at = line.find(field, from);
    if (at == std::string::npos) __builtin_trap();
    bool quoted = at > 0 && line[at - 1] == '"';
    if (!quoted && field.find(' ') != std::string::npos) __builtin_trap();
    from = at + field.size();
  }
  if (!dividing.a(-1).empty() || !dividing.a(Dividing::FIELD_COUNT).empty()) __builtin_trap();
  return 0;
}
