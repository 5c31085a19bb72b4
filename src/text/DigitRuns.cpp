#include "text/DigitRuns.h"

namespace {
inline bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool occurs(std::string_view line, const std::string& needle) {
  return line.find(needle) != std::string_view::npos;
}
}  // namespace

void DigitRuns::dividing(std::string_view line) {
  fields[0] = std::string_view();
  size_t position = 0;
  for (int i = 1; i < FIELD_COUNT; ++i) {
    size_t start = position;
    while (position < line.size() && isDigit(line[position])) ++position;
    fields[i] = line.substr(start, position - start);
    while (position < line.size() && !isDigit(line[position])) ++position;
  }
}

void DigitRuns::appendAssembled(std::string& out) const {
  for (int i = 1; i < FIELD_COUNT; ++i) {
    if (fields[i].empty()) continue;
    out.append(fields[i]);
    out.push_back(' ');
  }
}

std::string DigitRuns::assembling() const {
  std::string pick;
  appendAssembled(pick);
  return pick;
}

WinningNumbers::WinningNumbers(std::string_view line1) {
  DigitRuns runs;
  runs.dividing(line1);
  for (int i = 0; i < DigitRuns::FIELD_COUNT; ++i) drawFields[i] = std::string(runs.slot(i));
}

int WinningNumbers::countBalls(std::string_view line) const {
  int count = 0;
  for (int i = 1; i <= 7; ++i) count += occurs(line, drawFields[i]);
  return count;
}

bool WinningNumbers::holdsBonus(std::string_view line) const {
  return occurs(line, drawFields[8]) || occurs(line, drawFields[9]);
}
