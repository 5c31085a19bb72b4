#include "control/Advice.h"

#include <string_view>

namespace {

const std::string_view OPEN_BRACKET = "( ";
const std::string_view CLOSE_BRACKET = " )";
const std::string_view CSV_SAVE = "e7: ";
const std::string_view EXCLUDE_LIST = "e24: ";

// The error texts that say line 1 holds no usable draw, or cannot be read as one.
const char* const DRAW_ERRORS[] = {
    "e5(Line-1)",  "e6(Line-1)", "e9:",         "e10:",        "e10(Line-1)", "e11(Line-1)",
    "e16(Line-1)", "e16:",       "e22(Line-1)", "e28(Line-1)", "e30:",        "e31:",
    "e32(Line-1)", "e35:",       "e36:",        "e37:",        "e38:",        "e39:",
    "e40:",        "e41:",       "e42:",        "e43(Line-1)"};

bool startsWith(std::string_view text, std::string_view head) {
  return text.substr(0, head.size()) == head;
}

// The file a file error names: between "( " and " )", or after "e7: "; empty for other texts.
std::string fileNamed(const std::string& text) {
  size_t open = text.find(OPEN_BRACKET);
  size_t from = open != std::string::npos ? open + OPEN_BRACKET.size()
                                          : (startsWith(text, CSV_SAVE) ? CSV_SAVE.size() : 0);
  if (from == 0 || text.size() < from + CLOSE_BRACKET.size()) return std::string();
  if (text.compare(text.size() - CLOSE_BRACKET.size(), CLOSE_BRACKET.size(), CLOSE_BRACKET) != 0) {
    return std::string();
  }
  return text.substr(from, text.size() - CLOSE_BRACKET.size() - from);
}

std::string line(const std::string& text) { return "tavu: " + text + "\n"; }

}  // namespace

std::string adviceFor(const std::string& errorText, const RunSettings& run,
                      const std::string& reason) {
  for (const char* draw : DRAW_ERRORS) {
    if (!startsWith(errorText, draw)) continue;
    return line("line 1 of " + run.fileName +
                " must hold the draw: the seven winning numbers and the two bonus numbers, "
                "each as two digits followed by a blank, like this: " +
                DRAW_EXAMPLE);
  }
  std::string name = fileNamed(errorText);
  if (name.empty()) return std::string();
  std::string advice = reason.empty() ? std::string() : line(name + ": " + reason);
  bool reading = errorText.find("ifstream") != std::string::npos;
  if (reading && name == run.fileName) {
    if (run.inputNamed && startsWith(name, "-")) {
      advice += line("\"" + name +
                     "\" was taken as the name of the thread's file, since the first word that "
                     "is no option word names it; name the file first: tavu who.txt " +
                     name);
    } else {
      advice += line("paste the thread's text into " + name +
                     ", or name the file that holds it: tavu THREAD.txt");
    }
  } else if (reading && startsWith(errorText, EXCLUDE_LIST) && run.listNamedByWord &&
             name == run.list_of_items) {
    advice += line("\"" + name +
                   "\" is no option word, so it was taken as the name of the exclusion list; "
                   "tavu --help lists the option words");
  }
  return advice;
}
