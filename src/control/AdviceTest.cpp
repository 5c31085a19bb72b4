// The console's advice after an error, chosen by the failure's code and fields: the draw's form
// for every error about line 1, the system's reason for a file the text names, and the help for
// a word taken for a name.
#include <gtest/gtest.h>

#include <string>

#include "control/Advice.h"

namespace {

const std::string DRAW_ADVICE =
    "tavu: line 1 of who.txt must hold the draw: the seven winning numbers and the two bonus "
    "numbers, each as two digits followed by a blank, like this: 05 11 17 23 29 32 37 01 02 \n";
const std::string PASTE =
    "tavu: paste the thread's text into who.txt, or name the file that "
    "holds it: tavu THREAD.txt\n";

Failure failing(ErrorCode code, const std::string& file, const std::string& reason) {
  Failure failure = Failure::of(code, file);
  failure.reason = reason;
  return failure;
}

}  // namespace

TEST(Advice, ChosenByTheFailuresCodeAndFields) {
  RunSettings byWords;  // who.txt named, the list named by a word
  byWords.inputNamed = true;
  byWords.list_of_items = "--verbose";
  byWords.listNamedByWord = true;
  RunSettings bySettings;  // the list as manage.txt names it
  static const struct {
    const char* what;
    Failure failure;
    const RunSettings& run;
    std::string advice;
  } cases[] = {
      {"line 1 unreadable", failing(ErrorCode::E11_COMBO_LINE1, "", "Is a directory"), byWords,
       DRAW_ADVICE},
      {"a draw field", Failure::drawField(7, "38 ", 0), byWords, DRAW_ADVICE},
      {"the thread missing", failing(ErrorCode::E21_EXCLUDE_IN, "who.txt", "No such file"), byWords,
       "tavu: who.txt: No such file\n" + PASTE},
      {"the thread missing, no reason known", failing(ErrorCode::E25_MASK_IN, "who.txt", ""),
       byWords, PASTE},
      {"a list named by a word", failing(ErrorCode::E24_EXCLUDE_LIST, "--verbose", "No such file"),
       byWords,
       "tavu: --verbose: No such file\ntavu: \"--verbose\" is no option word, so it was taken as "
       "the name of the exclusion list; tavu --help lists the option words\n"},
      {"a list named by the settings",
       failing(ErrorCode::E24_EXCLUDE_LIST, "exclude.txt", "No such file"), bySettings,
       "tavu: exclude.txt: No such file\n"},
      {"an output that cannot be written",
       failing(ErrorCode::E23_EXCLUDE_SAVE, "who.txt", "The file is read-only"), byWords,
       "tavu: who.txt: The file is read-only\n"},
      // The text names no file: nothing the user could look for.
      {"an expansion file", failing(ErrorCode::E34_NO_LABEL, "cmb4-7-5.txt", "Disk full"), byWords,
       ""},
      {"rows that grow", failing(ErrorCode::DRAFO_OVERGROWN, "drafo.csv", "Disk full"), byWords,
       ""},
      {"a name that is empty", failing(ErrorCode::E21_EXCLUDE_IN, "", "No such file"), byWords, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(adviceFor(c.failure, c.run), c.advice);
  }
}
