// The console's advice after an error, chosen by the failure's code and fields: for line 1, the
// rule it breaks and the line as it must be written; for a file, the system's reason and what
// to do about that file.
#include <gtest/gtest.h>

#include <string>

#include "control/Advice.h"
#include "thread/DrawLine.h"

namespace {

const DrawMessages COMBO = {ErrorCode::E9_COMBO_NO_DRAW, ErrorCode::E10_COMBO_GAPS,
                            ErrorCode::E36_COMBO_MINILOTO, ErrorCode::E35_COMBO_LOTO6};

// The help expected when the failing file is the run's input and its name does not begin with '-':
// byWords names who.txt, so inputNamed alone does not pick the option-word text.
const std::string PASTE =
    "tavu: paste the thread's text into who.txt, or name the file that "
    "holds it: tavu THREAD.txt\n";
// The middle of the writing help; the cases put the file name on both sides, since the text names
// the file twice.
const std::string WRITE =
    " could not be written in this directory: make room on the disk, or make the directory (and ";

// A failure with a system reason set; an empty reason makes adviceFor leave out the reason line.
Failure failing(ErrorCode code, const std::string& file, const std::string& reason) {
  Failure failure = Failure::of(code, file);
  failure.reason = reason;
  return failure;
}

}  // namespace

// Every expected text names who.txt, the run's file, even when the failure names a chain file or
// none.
TEST(Advice, Line1IsToldTheRuleItBreaksAndHowItMustBeWritten) {
  // A default RunSettings stands for a run reading who.txt, as the expected texts show.
  RunSettings run;  // the thread in who.txt
  // "too short for a finding stage" comes from line1Short with E5, yet gets the same five-number
  // text a drawError failure would, through diagnoseLine1.
  static const struct {
    const char* what;
    Failure failure;
    std::string advice;
  } cases[] = {
      {"an empty file", Failure::line1Unread(ErrorCode::E22_EXCLUDE_LINE1, "who.txt", false),
       "tavu: who.txt is empty: paste the thread's text into it, with the draw on line 1, like "
       "this: 05 11 17 23 29 32 37 01 02 \n"},
      // A file of the chain's without a line: the thread held blank lines alone.
      {"blank lines", Failure::line1Unread(ErrorCode::E16_DRAFO_LINE1, "who4-7-5.txt", false),
       "tavu: who.txt holds nothing but blank lines: paste the thread's text into it, with the "
       "draw on line 1, like this: 05 11 17 23 29 32 37 01 02 \n"},
      {"a line too long", Failure::line1Unread(ErrorCode::E6_LINE1_READ, "who.txt", true),
       "tavu: line 1 of who.txt is too long to be a draw: write the draw alone on line 1, like "
       "this: 05 11 17 23 29 32 37 01 02 \n"},
      {"one-digit numbers", drawError("5 11 17 23 29 32 37 1 2 ", COMBO),
       "tavu: line 1 of who.txt has a number of one digit: write every number with two digits "
       "(5 as 05); write line 1 like this: 05 11 17 23 29 32 37 01 02 \n"},
      {"two blanks", drawError("05  11 17 23 29 32 37 01 02 ", COMBO),
       "tavu: line 1 of who.txt must begin with the first number, and the numbers must be "
       "separated by one blank each; write line 1 like this: 05 11 17 23 29 32 37 01 02 \n"},
      {"a note without its hyphen", drawError("05 11 17 23 29 32 37 01 02 C 589", COMBO),
       "tavu: line 1 of who.txt has a note after the draw that does not begin with \"-\": put "
       "\"-\" right after the blank that follows the last number (as in -C -589), or move the "
       "note to another line; write line 1 like this: 05 11 17 23 29 32 37 01 02 -C -589\n"},
      {"too few numbers", drawError("05 11 17 23 29 32 37 ", COMBO),
       "tavu: line 1 of who.txt has 7 numbers: the draw has nine, the seven winning numbers and "
       "then the two bonus numbers; line 1 looks like this: 05 11 17 23 29 32 37 01 02 \n"},
      {"too short for a finding stage",
       Failure::line1Short(ErrorCode::E5_LINE1_SHORT, "05 11 17 23 29 "),
       "tavu: line 1 of who.txt has 5 numbers: the draw has nine, the seven winning numbers and "
       "then the two bonus numbers; line 1 looks like this: 05 11 17 23 29 32 37 01 02 \n"},
      {"a number twice", drawError("05 11 17 23 29 32 37 01 11 ", COMBO),
       "tavu: line 1 of who.txt has the number 11 twice: the seven winning numbers and the two "
       "bonus numbers are nine different balls; line 1 looks like this: 05 11 17 23 29 32 37 01 "
       "02 \n"},
      {"no draw", drawError("1 :Name 2013/05/08 12:00 ID:abc", COMBO),
       "tavu: line 1 of who.txt holds no draw: line 1 holds the seven winning numbers and then "
       "the two bonus numbers, each as two digits followed by a blank; line 1 looks like this: "
       "05 11 17 23 29 32 37 01 02 \n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Guards that each failure takes the line-1 route; a wrong kind would otherwise be checked
    // against file advice and fail with a less telling message.
    ASSERT_TRUE(c.failure.kind().aboutLine1);
    EXPECT_EQ(adviceFor(c.failure, run), c.advice);
  }
}

// Each case pairs a failure with the settings that pick its branch in fileAdvice.
TEST(Advice, AFileIsToldWhyAndWhatToDo) {
  // inputNamed and listNamedByWord set, with "--verbose" as the list, so both word branches can be
  // reached.
  RunSettings byWords;  // who.txt named, the list named by a word
  byWords.inputNamed = true;
  byWords.list_of_items = "--verbose";
  byWords.listNamedByWord = true;
  // Default settings leave listNamedByWord false, so exclude.txt gets the text about manage.txt
  // and -e.
  RunSettings bySettings;  // the list as manage.txt names it
  // "an expansion file" with E34 expects the writing help, so E34's kind is a writing failure; "a
  // name that is empty" expects nothing at all.
  static const struct {
    const char* what;
    Failure failure;
    const RunSettings& run;
    std::string advice;
  } cases[] = {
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
       "tavu: exclude.txt: No such file\ntavu: exclude.txt is the exclusion list (line 2 of "
       "manage.txt, or the word after -e): make it a text file tavu may read, or name another "
       "list\n"},
      {"a data file", failing(ErrorCode::E18_DRAFO_TABLE, "drafo.csv", "Is a directory"),
       bySettings,
       "tavu: drafo.csv: Is a directory\ntavu: drafo.csv is one of tavu's data files: make it a "
       "text file tavu may read, or delete it, and the next run makes it anew with its default "
       "rows\n"},
      {"a file of the chain's", failing(ErrorCode::E8_COMBO_IN, "who4-7-5.txt", "No such file"),
       bySettings,
       "tavu: who4-7-5.txt: No such file\ntavu: who4-7-5.txt was written by this run a moment "
       "ago and could not be read back: run tavu again; should it come back, another program (a "
       "virus scanner, a backup tool) may be holding the file\n"},
      {"an output that cannot be written",
       failing(ErrorCode::E23_EXCLUDE_SAVE, "who.txt", "The file is read-only"), byWords,
       "tavu: who.txt: The file is read-only\ntavu: who.txt" + WRITE +
           "who.txt, where it is there) writable, and run tavu again\n"},
      // The text names no file, the advice does.
      {"an expansion file", failing(ErrorCode::E34_NO_LABEL, "cmb4-7-5.txt", "Disk full"), byWords,
       "tavu: cmb4-7-5.txt: Disk full\ntavu: cmb4-7-5.txt" + WRITE +
           "cmb4-7-5.txt, where it is there) writable, and run tavu again\n"},
      {"the clean-up list", Failure::of(ErrorCode::REMOVE_LIST_UNWRITABLE), byWords,
       "tavu: remove_e.txt could not be written, so the next run cannot delete the files of this "
       "one: make the directory writable\n"},
      {"rows that grow", failing(ErrorCode::DRAFO_OVERGROWN, "drafo.csv", ""), byWords,
       "tavu: a row of drafo.csv replaces a text with a longer one that holds it again, so the "
       "text grows without end: change or delete that row\n"},
      {"a name that is empty", failing(ErrorCode::E21_EXCLUDE_IN, "", "No such file"), byWords, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The whole advice is compared, so the reason line, the help line and their order are all
    // checked.
    EXPECT_EQ(adviceFor(c.failure, c.run), c.advice);
  }
}
