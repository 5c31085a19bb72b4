#include "combo/Combo.h"

#include <algorithm>

#include "combo/ToSeven.h"
#include "files/LineReader.h"
#include "files/Messages.h"
#include "files/SafeFile.h"
#include "files/TimeName.h"
#include "thread/DateFollowed.h"
#include "thread/DrawLine.h"
#include "thread/PassedOver.h"
#include "thread/PickText.h"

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

const DrawMessages COMBO_MESSAGES = {ErrorCode::E9_COMBO_NO_DRAW, ErrorCode::E10_COMBO_GAPS,
                                     ErrorCode::E36_COMBO_MINILOTO, ErrorCode::E35_COMBO_LOTO6};
const EditingMessages MESSAGES = {ErrorCode::E8_COMBO_IN, ErrorCode::E11_COMBO_LINE1,
                                  ErrorCode::E1_COMBO_SAVE};

// The line from its pick's first number (a label in front of it passed over) to its end,
// without trailing blanks. A labelled line holds a digit, which is no blank, so the result is
// never empty.
std::string_view firstNumberTrimmed(std::string_view line) {
  size_t first = pickText::pickStart(line);
  size_t last = line.find_last_not_of(' ');
  return line.substr(first, last + 1 - first);
}

}  // namespace

Combo::Combo(bool firstLine, const OutputNaming& naming)
    : naming{naming.whoText, FRESH_SERIAL}, working(firstLine, MESSAGES) {}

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
  return working.take(input, failure_) && combiningPosts();
}

bool Combo::combiningPosts() {
  failure_ = drawError(working.line1(), COMBO_MESSAGES);
  if (failure_.failed()) return false;
  // The output's name is drawn before the names of the expansion files.
  working.naming(naming);
  return working.walkingPosts([this](std::string_view line) {
    // A line that quotes another post holds no pick of its poster's: it stays as it stands.
    const ComboLabel* label = searchingItemSequence(line);
    if (label != nullptr && !pickText::quoting(line)) return expandingLabelled(line, *label);
    working.posts().add(line);
    return true;
  });
}

std::string Combo::takingName() {
  if (!comboTimeName) comboTimeName.emplace(COMBO_STEM, ".txt");
  comboNames.push_back(comboTimeName->temporaryName(FRESH_SERIAL));
  return comboNames.back();
}

bool Combo::expandingLabelled(std::string_view line, const ComboLabel& label) {
  // Five- and six-number labels are only recognised, so that their lines are not taken for
  // picks: the line goes, and no file is written or read.
  if (label.targetSize != EXPANDED_SIZE) {
    takingName();
    return true;
  }
  ToSeven toSeven{std::string(firstNumberTrimmed(line))};
  std::string expansion;
  if (!toSeven.expanding(expansion)) {
    // One poster's slip takes no winner away from the user: the line goes on as any other
    // body line, as if it carried no label, and the stage goes on with the next one.
    refusing(line, label, toSeven.failure().code);
    working.posts().add(line);
    return true;
  }
  std::string name = takingName();
  if (!SafeFile::write(name, expansion)) {
    failure_ = Failure::of(ErrorCode::E34_NO_LABEL, name);
    return false;
  }
  // The file holds the expansion as written: its lines come from memory, not read back.
  acquiring(expansion);
  return true;
}

void Combo::refusing(std::string_view line, const ComboLabel& label, ErrorCode error) {
  using messages::said;
  // A label names how many numbers stand before it: "8to7" eight, "11to7" eleven.
  static const char* const COUNTS[] = {N_("eight"), N_("nine"), N_("ten"), N_("eleven")};
  int numbers = (label.label[0] - '0') * (label.label[1] == 't' ? 1 : 10) +
                (label.label[1] == 't' ? 0 : label.label[1] - '0');
  std::string count = said(COUNTS[std::min(std::max(numbers - 8, 0), 3)]);
  std::string named(label.label);
  std::string why =
      error != ErrorCode::E33_WRONG_BALL
          ? said(N_("the label \"{label}\" must end the line, right after its {count} numbers"),
                 {{"label", named}, {"count", count}})
      : numbers == 8
          ? said(N_("the label \"{label}\" needs eight numbers from 01 to 37 before it, each of "
                    "two digits and followed by a blank"),
                 {{"label", named}})
          : said(N_("the label \"{label}\" needs {count} numbers of two digits before it, each "
                    "followed by a blank, the first eight from 01 to 37"),
                 {{"label", named}, {"count", count}});
  std::string_view post = working.postNumber();
  std::string shown = shownLine(line);
  std::string where =
      post.empty() ? said(N_("before the first post, the line \"{line}\" was left as it stands"),
                          {{"line", shown}})
                   : said(N_("in post {post}, the line \"{line}\" was left as it stands"),
                          {{"post", post}, {"line", shown}});
  refusals.push_back(said(N_("{where}: {why}"), {{"where", where}, {"why", why}}));
}

void Combo::acquiring(std::string_view expansion) {
  LineReader reader(expansion);
  std::string_view line;
  while (reader.next(line, BUFFER_SIZE)) working.posts().add(line);
}

bool Combo::altering(const std::string& inFile) {
  if (!working.read(inFile, failure_)) return false;
  return combiningPosts() && working.saving(failure_);
}
