// The field splitters on arbitrary lines. Each scan must make progress and end, the digit scan
// must visit the same fields as the plain scan, and the fields of construction must be the
// first twelve scans.
//
// Input: a separator byte for DividingCSV and FormingVector, then the line.
#include <cstdint>
#include <string>
#include <vector>

#include "marking/Dividing.h"

namespace {

std::string digitsOf(const std::string& field) {
  std::string digits;
  for (char c : field) {
    if (c >= '0' && c <= '9') digits += c;
  }
  return digits;
}

// Scans `line` field by field with both scans of fresh objects made by `make`; every call
// that does not end the line uses at least one byte, so after line.size() calls the line is
// used up.
template <class Make>
void scanBoth(Make make, const std::string& line) {
  auto plain = make(line);
  auto digits = make(line);
  plain.setting(line);
  digits.setting(line);
  if (plain.fieldCount() != Dividable::FIELD_COUNT) __builtin_trap();
  for (size_t i = 0; i <= line.size(); ++i) {
    std::string field = plain.scanning(line);
    std::string digitField = digits.scanningDigits(line);
    if (digitField != digitsOf(field)) __builtin_trap();
    if (field.size() > line.size()) __builtin_trap();
  }
  if (!plain.scanning(line).empty() || !digits.scanningDigits(line).empty()) __builtin_trap();
}

template <class Splitter>
void constructedAsScanned(const Splitter& made, Splitter& scanner, const std::string& line) {
  scanner.setting(line);
  for (int i = 0; i < Dividable::FIELD_COUNT; ++i) {
    if (made.a(i) != scanner.scanning(line)) __builtin_trap();
  }
  if (!made.a(-1).empty() || !made.a(Dividable::FIELD_COUNT).empty()) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  char separator = static_cast<char>(data[0]);
  std::string line(reinterpret_cast<const char*>(data) + 1, size - 1);

  Dividing dividing(line);
  Dividing dividingScanner(line);
  constructedAsScanned(dividing, dividingScanner, line);
  scanBoth([](const std::string& l) { return Dividing(l); }, line);

  DividingCSV csv(line, separator);
  DividingCSV csvScanner(line, separator);
  constructedAsScanned(csv, csvScanner, line);
  scanBoth([separator](const std::string& l) { return DividingCSV(l, separator); }, line);

  FormingVector vector(line, separator);
  const std::vector<std::string>& formed = vector.formed();
  for (size_t i = 0; i < Dividable::FIELD_COUNT; ++i) {
    if (vector.a(static_cast<int>(i)) != (i < formed.size() ? formed[i] : std::string())) {
      __builtin_trap();
    }
  }
  size_t bytes = 0;
  for (const std::string& field : formed) {
    if (field.empty()) __builtin_trap();
    bytes += field.size();
  }
  if (bytes > line.size()) __builtin_trap();
  scanBoth([separator](const std::string& l) { return FormingVector(l, separator); }, line);
  return 0;
}
