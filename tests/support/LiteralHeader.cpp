#include "LiteralHeader.h"

int literalDateLine(const std::string& line) {
  if (line.size() < 8) return 0;
  if (line[5] == '^') return 9;
  const std::string digits = "0123456789";
  if (digits.find(line[0]) == std::string::npos) return 0;
  size_t n = line.find_first_not_of(digits);
  if (n == std::string::npos) n = line.size();
  if (n > 4) return 0;
  std::string rest = line.substr(n);

  int months = 0;
  size_t p = 0;
  for (int month = 1; month <= 12; ++month) {
    std::string field = "/" + std::string(month < 10 ? "0" : "") + std::to_string(month) + "/";
    size_t at = rest.find(field);
    if (at != std::string::npos) {
      ++months;
      p = at;
    }
  }
  if (months != 1) return 0;
  rest = rest.substr(p + 4);

  int marks = 0;
  for (const char* lead : {" ", ")"}) {
    for (int hour = 0; hour <= 23; ++hour) {
      std::string mark = lead + std::string(hour < 10 ? "0" : "") + std::to_string(hour) + ":";
      if (rest.find(mark) != std::string::npos) ++marks;
    }
  }
  if (marks != 1) return 0;

  if (line.find(" ID:") == std::string::npos && line.find("\x81\x46") == std::string::npos)
    return 0;
  int d = static_cast<int>(n + p) - 2;
  return d < 1 ? 0 : d;
}
