#include "combo/Combo.h"

#include "combo/ToSeven.h"
#include "text/DateFollowed.h"
#include "text/DrawLine.h"
#include "text/ErrorTexts.h"
#include "text/LineReader.h"
#include "text/TimeName.h"

namespace {

const char* const COMBO_STEM = "cmb";
constexpr int EXPANDED_SIZE = 7;  // only seven-number picks are expanded
// Every name the stage takes, its output's and the expansion files', draws a fresh serial number.
constexpr bool FRESH_SERIAL = true;

// The labels in the order they are searched for: a line holding two labels takes the one
// higher in this table, wherever they stand on the line.
const ComboLabel COMBO_LABELS[] = {
    {"6to5", 5}, {"7to5", 5},  {"8to5", 5}, {"9to5", 5}, {"7to6", 6},  {"8to6", 6},
    {"9to6", 6}, {"10to6", 6}, {"8to7", 7}, {"9to7", 7}, {"10to7", 7}, {"11to7", 7},
};
constexpr size_t LABEL_COUNT = sizeof COMBO_LABELS / sizeof COMBO_LABELS[0];
constexpr std::string_view TO = "to";

const DrawMessages COMBO_MESSAGES = {errors::E9_COMBO_NO_DRAW, errors::E10_COMBO_GAPS,
                                     errors::E36_COMBO_MINILOTO, errors::E35_COMBO_LOTO6};
const EditingMessages MESSAGES = {errors::E8_COMBO_IN,
                                  std::string(errors::E11_COMBO_LINE1) + errors::CLOSE_BRACKET,
                                  errors::E1_COMBO_SAVE};

// The line from its first digit to its end, without trailing blanks. A labelled line holds a
// digit, which is no blank, so the result is never empty.
std::string_view firstNumberTrimmed(std::string_view line) {
  size_t first = line.find_first_of("0123456789");
  size_t last = line.find_last_not_of(' ');
  return line.substr(first, last + 1 - first);
}

}  // namespace

Combo::Combo(bool firstLine, bool whoText) : whoText(whoText), working(firstLine, MESSAGES) {}

const ComboLabel* Combo::searchingItemSequence(std::string_view line) {
  // Every label is digits, "to" and a digit, so one walk over the "to"s of the line finds
  // each label that occurs; the earliest in the table wins.
  size_t found = LABEL_COUNT;
  for (size_t at = line.find(TO); at != std::string_view::npos && found > 0;
       at = line.find(TO, at + 1)) {
    for (size_t i = 0; i < found; ++i) {
      std::string_view label = COMBO_LABELS[i].label;
      size_t digits = label.size() - TO.size() - 1;
      if (at >= digits && line.substr(at - digits, label.size()) == label) {
        found = i;
        break;
      }
    }
  }
  return found < LABEL_COUNT ? &COMBO_LABELS[found] : nullptr;
}

bool Combo::transforming(std::string_view input) {
  return working.take(input, errorText) && combiningPosts();
}

bool Combo::combiningPosts() {
  errorText = drawError(working.line1(), COMBO_MESSAGES);
  if (!errorText.empty()) return false;
  // The output's name is drawn before the names of the expansion files.
  working.naming(whoText, FRESH_SERIAL);
  return working.walkingPosts([this](std::string_view line) {
    const ComboLabel* label = searchingItemSequence(line);
    if (label != nullptr) return expandingLabelled(line, *label);
    working.posts().add(line);
    return true;
  });
}

bool Combo::expandingLabelled(std::string_view line, const ComboLabel& label) {
  if (!comboTimeName) comboTimeName.emplace(COMBO_STEM, ".txt");
  std::string name = comboTimeName->temporaryName(FRESH_SERIAL);
  comboNames.push_back(name);
  // Five- and six-number labels are only recognised, so that their lines are not taken for
  // picks: the line goes, and no file is written or read.
  if (label.targetSize != EXPANDED_SIZE) return true;
  ToSeven toSeven(name, std::string(firstNumberTrimmed(line)));
  if (!toSeven.writeFile()) {
    errorText = toSeven.inquiry();
    return false;
  }
  return acquireFromFile(name);
}

bool Combo::acquireFromFile(const std::string& name) {
  std::string text;
  if (!readTextFile(name, text)) {
    errorText = errors::E5_COMBO_IN + name + errors::CLOSE_BRACKET;
    return false;
  }
  LineReader reader(text);
  std::string_view line;
  while (reader.next(line, BUFFER_SIZE)) working.posts().add(line);
  return true;
}

bool Combo::altering(const std::string& inFile) {
  if (!working.read(inFile, errorText)) return false;
  return combiningPosts() && working.saving(errorText);
}
