#include "control/Advice.h"

namespace {

std::string line(const std::string& text) { return "tavu: " + text + "\n"; }

}  // namespace

std::string adviceFor(const Failure& failure, const RunSettings& run) {
  const ErrorKind& kind = failure.kind();
  if (kind.aboutLine1) {
    return line("line 1 of " + run.fileName +
                " must hold the draw: the seven winning numbers and the two bonus numbers, "
                "each as two digits followed by a blank, like this: " +
                DRAW_EXAMPLE);
  }
  // The reason and the help go with a file the text names, which the user can find.
  const std::string& name = failure.file;
  if (kind.access == FileAccess::NONE || !kind.namesFile || name.empty()) return std::string();
  std::string advice = failure.reason.empty() ? std::string() : line(name + ": " + failure.reason);
  bool reading = kind.access == FileAccess::READING;
  if (reading && name == run.fileName) {
    if (run.inputNamed && name[0] == '-') {
      advice += line("\"" + name +
                     "\" was taken as the name of the thread's file, since the first word that "
                     "is no option word names it; name the file first: tavu who.txt " +
                     name);
    } else {
      advice += line("paste the thread's text into " + name +
                     ", or name the file that holds it: tavu THREAD.txt");
    }
  } else if (failure.code == ErrorCode::E24_EXCLUDE_LIST && run.listNamedByWord &&
             name == run.list_of_items) {
    advice += line("\"" + name +
                   "\" is no option word, so it was taken as the name of the exclusion list; "
                   "tavu --help lists the option words");
  }
  return advice;
}
