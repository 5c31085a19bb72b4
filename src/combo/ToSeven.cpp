#include "combo/ToSeven.h"

namespace {

constexpr size_t NUMBER_TEXT_LENGTH = 3;  // two digits and a blank
constexpr size_t LABEL_LENGTH = 5;
constexpr int PICK_SIZE = 7;
constexpr int FIRST_CHECKED = 8;  // the numbers that must be balls 01 to 37
constexpr int MOST_NUMBERS = 11;

// The labels as the last five bytes of a line, with the count of numbers each expands and the
// count of seven-number lines that gives. The blank before "8to7" and "9to7" is part of their
// label; before "10to7" and "11to7" it belongs to the last number's text.
const struct {
  std::string_view label;
  int numbers;
  size_t lines;
} EXPANSIONS[] = {{" 8to7", 8, 8}, {" 9to7", 9, 36}, {"10to7", 10, 120}, {"11to7", 11, 330}};

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A piece of the line, cut short at its end; empty when it starts at or past the end.
std::string_view piece(std::string_view line, size_t offset, size_t length) {
  if (offset >= line.size()) return std::string_view();
  return line.substr(offset, length);
}

// Two digits and a blank: the shape of every number text, whatever its value.
bool numberShaped(std::string_view text) {
  return text.size() == NUMBER_TEXT_LENGTH && isDigit(text[0]) && isDigit(text[1]) &&
         text[2] == ' ';
}

// Appends every choice of seven of the `count` number texts, in lexicographic order of
// positions: the first line takes positions 1 to 7, the next 1 to 6 and 8, the last
// count-6 to count.
void appendSevens(const std::string_view* numbers, int count, std::string& out) {
  int chosen[PICK_SIZE];
  for (int i = 0; i < PICK_SIZE; ++i) chosen[i] = i;
  for (;;) {
    for (int i = 0; i < PICK_SIZE; ++i) out.append(numbers[chosen[i]]);
    out.push_back('\n');
    // The rightmost position that can still move to the right moves one step; the ones after
    // it follow it closely.
    int i = PICK_SIZE - 1;
    while (i >= 0 && chosen[i] == count - PICK_SIZE + i) --i;
    if (i < 0) return;
    ++chosen[i];
    for (int j = i + 1; j < PICK_SIZE; ++j) chosen[j] = chosen[j - 1] + 1;
  }
}

}  // namespace

ToSeven::ToSeven(const std::string& labelledLine) : labelledLine(labelledLine) {}

bool ToSeven::wrongBall(std::string_view text) {
  if (!numberShaped(text)) return true;
  int ball = (text[0] - '0') * 10 + (text[1] - '0');
  return ball < 1 || ball > 37;
}

bool ToSeven::expanding(std::string& expansion) {
  std::string_view line = labelledLine;
  std::string_view numbers[MOST_NUMBERS];
  for (int k = 0; k < FIRST_CHECKED; ++k) {
    numbers[k] = piece(line, NUMBER_TEXT_LENGTH * k, NUMBER_TEXT_LENGTH);
    if (wrongBall(numbers[k])) {
      failure_ = Failure::of(ErrorCode::E33_WRONG_BALL);
      return false;
    }
  }
  // From here on every refusal carries this text.
  failure_ = Failure::of(ErrorCode::E34_NO_LABEL);
  std::string_view label =
      line.size() < LABEL_LENGTH ? std::string_view() : line.substr(line.size() - LABEL_LENGTH);
  for (const auto& expansionKind : EXPANSIONS) {
    if (label != expansionKind.label) continue;
    for (int k = FIRST_CHECKED; k < expansionKind.numbers; ++k) {
      numbers[k] = piece(line, NUMBER_TEXT_LENGTH * k, NUMBER_TEXT_LENGTH);
      // The ninth to eleventh numbers are not held to 01 to 37, but a line with fewer numbers
      // than its label says would put the label's own bytes into the picks.
      if (!numberShaped(numbers[k])) {
        failure_ = Failure::of(ErrorCode::E33_WRONG_BALL);
        return false;
      }
    }
    expansion.clear();
    expansion.reserve(expansionKind.lines * (PICK_SIZE * NUMBER_TEXT_LENGTH + 1));
    appendSevens(numbers, expansionKind.numbers, expansion);
    return true;
  }
  return false;
}
