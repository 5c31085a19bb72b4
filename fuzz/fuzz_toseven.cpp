// The expansion of a labelled pick on arbitrary lines, against a plain enumeration of every
// choice of seven numbers: an accepted line must expand to exactly those picks, a refused one
// must say why.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "combo/ToSeven.h"
#include "thread/Failure.h"

namespace {

// Every choice of seven of `numbers`, in the order of their positions, by plain recursion.
void choose(const std::vector<std::string>& numbers, size_t from, std::string& pick, int left,
            std::string& out) {
  if (left == 0) {
    out += pick + "\n";
    return;
  }
  for (size_t i = from; i + left <= numbers.size(); ++i) {
    size_t kept = pick.size();
    pick += numbers[i];
    choose(numbers, i + 1, pick, left - 1, out);
    pick.resize(kept);
  }
}

bool isBall(std::string_view text) {
  for (int ball = 1; ball <= 37; ++ball) {
    std::string expected = (ball < 10 ? "0" : "") + std::to_string(ball) + " ";
    if (text == expected) return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string line(reinterpret_cast<const char*>(data), size);
  ToSeven expander(line);
  std::string expansion;
  bool accepted = expander.expanding(expansion);

  // What the line must give: the label in its last five bytes names how many numbers lead the
  // line, three bytes each; the first eight must be balls, the others two digits and a blank.
  static const struct {
    const char* label;
    size_t numbers;
  } LABELS[] = {{" 8to7", 8}, {" 9to7", 9}, {"10to7", 10}, {"11to7", 11}};
  std::vector<std::string> numbers;
  bool balls = true;
  for (size_t k = 0; k < 8; ++k) {
    std::string text = k * 3 < line.size() ? line.substr(k * 3, 3) : std::string();
    if (!isBall(text)) balls = false;
    numbers.push_back(text);
  }
  size_t wanted = 0;
  std::string label = line.size() >= 5 ? line.substr(line.size() - 5) : std::string();
  for (const auto& l : LABELS) {
    if (label == l.label) wanted = l.numbers;
  }
  bool shaped = true;
  for (size_t k = 8; k < wanted; ++k) {
    std::string text = k * 3 < line.size() ? line.substr(k * 3, 3) : std::string();
    if (text.size() != 3 || text[0] < '0' || text[0] > '9' || text[1] < '0' || text[1] > '9' ||
        text[2] != ' ') {
      shaped = false;
    }
    numbers.push_back(text);
  }

  if (!balls || (wanted > 0 && !shaped)) {
    if (accepted || expander.failure().code != ErrorCode::E33_WRONG_BALL) __builtin_trap();
  } else if (wanted == 0) {
    if (accepted || expander.failure().code != ErrorCode::E34_NO_LABEL) __builtin_trap();
  } else {
    std::string expected;
    std::string pick;
    choose(numbers, 0, pick, 7, expected);
    if (!accepted || expansion != expected) __builtin_trap();
  }
  return 0;
}
