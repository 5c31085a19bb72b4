#include "thread/DrawLine.h"

#include <algorithm>
#include <vector>

namespace {
bool hyphenAt(std::string_view line, size_t position) {
  return position < line.size() && line[position] == '-';
}

// The failure of a line 1 that holds no Loto 7 draw, with the line and the shape found in it.
Failure onLine1(Failure failure, std::string_view line, int code) {
  failure.line1 = std::string(line);
  failure.drawCode = code;
  return failure;
}
}  // namespace

int checkLine1(std::string_view line) {
  if (std::count(line.begin(), line.end(), ' ') < 6) return TOO_FEW_GAPS;
  if (line.size() == 18 || hyphenAt(line, 18)) return MINILOTO;
  if (line.size() == 21 || hyphenAt(line, 21)) return LOTO6;
  if (line.size() == 27 || hyphenAt(line, 27)) return LOTO7;
  return NO_DRAW;
}

ErrorCode drawMessage(int code, const DrawMessages& messages) {
  switch (code) {
    case TOO_FEW_GAPS:
      return messages.tooFewGaps;
    case MINILOTO:
      return messages.miniLoto;
    case LOTO6:
      return messages.loto6;
    case LOTO7:
      return ErrorCode::NONE;
    default:
      return messages.noDraw;
  }
}

Failure drawFieldsError(std::string_view line) {
  constexpr int FIELDS = 9;
  int numbers[FIELDS];
  for (int k = 0; k < FIELDS; ++k) {
    std::string_view field = line.substr(std::min(line.size(), size_t(3 * k)), 3);
    bool shaped = field.size() == 3 && field[0] >= '0' && field[0] <= '9' && field[1] >= '0' &&
                  field[1] <= '9' && field[2] == ' ';
    numbers[k] = shaped ? (field[0] - '0') * 10 + (field[1] - '0') : 0;
    if (numbers[k] < 1 || numbers[k] > 37) {
      return onLine1(Failure::drawField(k + 1, field, 0), line, LOTO7);
    }
    // Every number differs from the winning numbers before it; the second bonus number from
    // the first as well.
    for (int j = 0; j < k; ++j) {
      if (numbers[j] == numbers[k]) {
        return onLine1(Failure::drawField(k + 1, field, j + 1), line, LOTO7);
      }
    }
  }
  return Failure();
}

Failure drawError(std::string_view line, const DrawMessages& messages) {
  int code = checkLine1(line);
  if (code == LOTO7) return drawFieldsError(line);
  return onLine1(Failure::of(drawMessage(code, messages)), line, code);
}

namespace {

// A run of digits on the line as its digits are read: where it starts and ends (ASCII bytes),
// and its value when it is short enough to have one.
struct DigitRun {
  size_t start;
  size_t end;
  int value;
};

// The line with full-width digits and blanks made ASCII, and what was found on the way.
struct NarrowLine {
  std::string text;
  bool fullWidth = false;
  bool comma = false;
};

bool leadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

NarrowLine narrowed(std::string_view line) {
  NarrowLine narrow;
  for (size_t i = 0; i < line.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(line[i]);
    if (leadByte(c) && i + 1 < line.size()) {
      unsigned char d = static_cast<unsigned char>(line[i + 1]);
      ++i;
      if (c == 0x82 && d >= 0x4F && d <= 0x58) {  // ０ to ９
        narrow.text += static_cast<char>('0' + (d - 0x4F));
        narrow.fullWidth = true;
      } else if (c == 0x81 && d == 0x40) {  // 　
        narrow.text += ' ';
      } else if (c == 0x81 && (d == 0x43 || d == 0x41)) {  // ， 、
        narrow.text += ',';
        narrow.comma = true;
      } else {
        narrow.text += '?';
      }
      continue;
    }
    if (c == ',') narrow.comma = true;
    narrow.text += static_cast<char>(c);
  }
  return narrow;
}

bool digit(char c) { return c >= '0' && c <= '9'; }

std::vector<DigitRun> digitRuns(const std::string& text) {
  std::vector<DigitRun> runs;
  for (size_t i = 0; i < text.size();) {
    if (!digit(text[i])) {
      ++i;
      continue;
    }
    size_t start = i;
    int value = 0;
    while (i < text.size() && digit(text[i])) {
      if (value < 1000) value = value * 10 + (text[i] - '0');
      ++i;
    }
    runs.push_back({start, i, value});
  }
  return runs;
}

std::string twoDigits(int value) {
  return std::string(1, static_cast<char>('0' + value / 10)) + static_cast<char>('0' + value % 10);
}

// The set field and the draw-number field that the words after the draw give: a word that is
// a set letter (A to J) and one that is a number, each with or without its "-".
std::string setAndNumber(const std::string& rest) {
  std::string set, number;
  size_t at = 0;
  while (at < rest.size()) {
    size_t end = rest.find(' ', at);
    if (end == std::string::npos) end = rest.size();
    std::string word = rest.substr(at, end - at);
    if (!word.empty() && word[0] == '-') word.erase(0, 1);
    if (word.size() == 1 && word[0] >= 'A' && word[0] <= 'J' && set.empty()) {
      set = word;
    } else if (!word.empty() && number.empty() && std::all_of(word.begin(), word.end(), digit)) {
      number = word;
    }
    at = end + 1;
  }
  return set.empty() || number.empty() ? std::string() : "-" + set + " -" + number;
}

}  // namespace

DrawDiagnosis diagnoseLine1(std::string_view line) {
  DrawDiagnosis diagnosis;
  NarrowLine narrow = narrowed(line);
  std::vector<DigitRun> runs = digitRuns(narrow.text);
  const size_t NUMBERS = 9;
  size_t counted = std::min(runs.size(), NUMBERS);
  bool readable = runs.size() >= NUMBERS;
  for (size_t k = 0; k < counted; ++k) {
    readable =
        readable && runs[k].end - runs[k].start <= 2 && runs[k].value >= 1 && runs[k].value <= 37;
  }
  if (readable) {
    for (size_t k = 0; k < NUMBERS; ++k) diagnosis.rewritten += twoDigits(runs[k].value) + " ";
    std::string fields = setAndNumber(narrow.text.substr(runs[NUMBERS - 1].end));
    diagnosis.rewritten += fields;
  }

  bool oneDigit = false;
  for (size_t k = 0; k < counted; ++k) oneDigit = oneDigit || runs[k].end - runs[k].start == 1;
  // The nine numbers where the draw line has them: two digits at byte 3k, one blank between.
  bool laidOut = runs.size() >= NUMBERS;
  for (size_t k = 0; laidOut && k < NUMBERS; ++k) {
    laidOut = runs[k].start == 3 * k && runs[k].end == 3 * k + 2 &&
              (k + 1 == NUMBERS || narrow.text[3 * k + 2] == ' ');
  }
  diagnosis.numbers = static_cast<int>(runs.size());
  bool text = std::any_of(narrow.text.begin(), narrow.text.end(), [](char c) {
    return c == '?' || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
  });
  int code = checkLine1(line);
  if (!readable && text) {
    diagnosis.flaw = DrawFlaw::NO_DRAW;
  } else if (narrow.fullWidth) {
    diagnosis.flaw = DrawFlaw::FULL_WIDTH;
  } else if (narrow.comma) {
    diagnosis.flaw = DrawFlaw::COMMA;
  } else if (oneDigit) {
    diagnosis.flaw = DrawFlaw::ONE_DIGIT;
  } else if (code == LOTO6 && runs.size() == 7 &&
             std::any_of(runs.begin(), runs.end(),
                         [](const DigitRun& run) { return run.value > 37 && run.value <= 43; })) {
    // Seven numbers are a Loto 7 draw without its bonus numbers, unless one of them is a ball
    // of Loto 6 alone.
    diagnosis.flaw = DrawFlaw::LOTO6;
  } else if (runs.size() < NUMBERS) {
    diagnosis.flaw = DrawFlaw::TOO_FEW;
  } else if (!laidOut) {
    diagnosis.flaw = DrawFlaw::SEPARATOR;
  } else if (line.size() == 26 || line[26] != ' ') {
    diagnosis.flaw = DrawFlaw::NO_TRAILING_BLANK;
  } else if (line.size() > 27 && line[27] != '-') {
    diagnosis.flaw = DrawFlaw::NOTE_WITHOUT_HYPHEN;
  } else if (code == LOTO7 && drawFieldsError(line).failed()) {
    // Written right, but the numbers themselves are wrong: no other form of it mends them.
    diagnosis.flaw = DrawFlaw::FIELD;
    diagnosis.rewritten.clear();
  } else if (code != LOTO7) {
    diagnosis.flaw = DrawFlaw::NO_DRAW;
  }
  return diagnosis;
}
