/*
 * Turns the lines of manage.txt and then the command-line words into one RunSettings.
 * settingsFromManage fills the fields from the lines and keeps the ball count aside as
 * manageBalls. examineWord is then called once per word, in order: an exact option word sets its
 * field, the first other word names the input file, and numberedWord reads each later one as a
 * numbered option or else as the exclusion list's name. wordsExamined runs last; it clamps the
 * ball count and decides whether who.txt is written over.
 */
#include "control/RunSettings.h"

#include "control/Numbered.h"

namespace {

const char* const BEIGE_TERM = "-be";
const char* const BLUE_TERM = "-bl";
const char* const BONUS = "-b";
const char* const BONUS_3 = "-c3b";
const char* const BONUS_6 = "-c6b";
const char* const COUNT = "-c";
const char* const CSV = "--csv";
const char* const EXCLUDE = "-e";
const char* const GREEN_TERM = "-gr";
const char* const MARK = "-m";
const char* const NAVY_BLUE_TERM = "-na";
const char* const NO_EDITING = "-e-";
const char* const NO_PREEDITING = "-p-";
const char* const NO_REMOVING = "-r-";
const char* const NO_SPLITTING = "-s-";
const char* const OVERWRITE = "-o";
const char* const PURPLE_TERM = "-pu";
const char* const QUIT = "-q";
const char* const RED_TERM = "-re";
const char* const REMOVE_LINE_1 = "-1-";
const char* const TABLE = "-a";
const char* const THREE_LINES_UNITED = "-3";
const char* const TIERS = "-t";
const char* const TIERS_LONG = "--tiers";
const char* const VERSION_COMMENTS = "-VC";
const char* const VERSION_GUIDE = "-V";
const char* const YELLOW_TERM = "-ye";
const char* const Z_MISSING_BONUS = "-z";

// The line of manage.txt that gives the CSV row limit.
constexpr size_t ROW_COUNT_LINE = 7;

// The colour words in the order they are tested, with their colour index.
struct ColourTerm {
  const char* term;
  int colour;
};
// The two colours starting "-b" are tried before "-b" itself, so "-be17" sets its colour before
// the bonus test, which would reset balls and withBonus.
const ColourTerm COLOUR_TERMS_BEFORE_B[] = {{BEIGE_TERM, colour::BEIGE}, {BLUE_TERM, colour::BLUE}};
const ColourTerm COLOUR_TERMS_AFTER_C[] = {{GREEN_TERM, colour::GREEN},
                                           {NAVY_BLUE_TERM, colour::NAVY_BLUE},
                                           {PURPLE_TERM, colour::PURPLE},
                                           {RED_TERM, colour::RED},
                                           {YELLOW_TERM, colour::YELLOW}};

// The term may sit anywhere in the word: "x-c4" contains "-c", but its head "x-c" is not "-c".
bool contains(const std::string& word, const char* term) {
  return word.find(term) != std::string::npos;
}

// A colour word: accepted when the split gives back exactly the term.
bool colourWord(const std::string& word, const ColourTerm& colour, RunSettings& run) {
  // A word that contains the term but splits into another head sets that colour to -1 and moves on
  // to the next test. "-be" with no digits is accepted with number -1.
  if (!contains(word, colour.term)) return false;
  Numbered numbered(word);
  if (numbered.parameter() == colour.term) {
    run.colourBalls[colour.colour] = numbered.number();
    run.marking = true;
    return true;
  }
  run.colourBalls[colour.colour] = -1;
  return false;
}

// A word after the input word that is no exact option word: an option with a number, or else
// the exclusion list's name.
void numberedWord(const std::string& word, RunSettings& run) {
  for (const ColourTerm& colour : COLOUR_TERMS_BEFORE_B) {
    if (colourWord(word, colour, run)) return;
  }
  // A word holding "-b" that is not exactly "-b" plus digits puts the ball count back to the
  // manage.txt value and turns bonus matching off, then goes on to the count test.
  if (contains(word, BONUS)) {
    Numbered numbered(word);
    if (numbered.parameter() == BONUS) {
      run.balls = numbered.number();
      run.withBonus = true;
      return;
    }
    run.balls = run.manageBalls;
    run.withBonus = false;
  }
  if (contains(word, COUNT)) {
    Numbered numbered(word);
    if (numbered.parameter() == COUNT) {
      run.balls = numbered.number();
      return;
    }
    run.balls = run.manageBalls;
  }
  for (const ColourTerm& colour : COLOUR_TERMS_AFTER_C) {
    if (colourWord(word, colour, run)) return;
  }
  // "-z" needs two numbers: "-z19-27" gives bonusBall 27 and missingBall 19. "-z27" has no second
  // number, so both become -1 and the word falls through to name the list.
  if (contains(word, Z_MISSING_BONUS)) {
    Numbered numbered(word);
    run.bonusBall = numbered.number();
    if (numbered.trimmed_sequence() && numbered.parameter() == Z_MISSING_BONUS) {
      run.missingBall = numbered.subnumber();
      run.marking = true;
      return;
    }
    run.bonusBall = -1;
    run.missingBall = -1;
  }
  // Any word that no test accepted names the exclusion list, a failed numbered option included; a
  // later such word replaces an earlier one.
  run.list_of_items = word;
  run.listNamedByWord = true;
}

}  // namespace

RunSettings settingsFromManage(const ManageLines& lines, size_t linesRead) {
  RunSettings run;
  run.fileName = lines[1];
  run.list_of_items = lines[2];
  run.balls = integerFromString(lines[3]);
  run.firstLine = switchOf(lines[4]);
  run.noSplitting = switchOf(lines[5]);
  run.preedit = switchOf(lines[6]);
  if (linesRead >= ROW_COUNT_LINE) run.rowCount = integerFromString(lines[ROW_COUNT_LINE]);
  run.naming.serialNumber = switchOf(lines[8]);
  run.overwrite = switchOf(lines[9]);
  run.threeLinesUnited = switchOf(lines[10]);
  // Kept so that a malformed "-b..." or "-c..." word can put back the file's ball count.
  run.manageBalls = run.balls;
  return run;
}

WordOutcome examineWord(const std::string& word, RunSettings& run) {
  // Exact words are tried first, so an exact option word never becomes the input file. "-VC" and
  // "-V" end the examination at once with their usage outcome.
  if (word == BONUS_3) {
    run.balls = 3;
    run.withBonus = true;
  } else if (word == BONUS_6) {
    run.balls = 6;
    run.withBonus = true;
  } else if (word == CSV) {
    run.csv = true;
  } else if (word == EXCLUDE) {
    run.list_of_items = EXCLUDE_TEXT;
    run.listNamedByWord = false;
  } else if (word == MARK) {
    run.marking = true;
  } else if (word == NO_EDITING || word == NO_PREEDITING) {
    run.preedit = false;
  } else if (word == NO_REMOVING) {
    run.removing = false;
  } else if (word == NO_SPLITTING) {
    run.noSplitting = true;
  } else if (word == OVERWRITE) {
    run.overwrite = true;
  } else if (word == QUIT) {
    run.quitBeforeFinding = true;
  } else if (word == REMOVE_LINE_1) {
    run.firstLine = false;
  } else if (word == TABLE) {
    run.csv = true;
  } else if (word == THREE_LINES_UNITED) {
    run.threeLinesUnited = true;
  } else if (word == TIERS || word == TIERS_LONG) {
    run.tiers = true;
  } else if (word == VERSION_COMMENTS) {
    return WordOutcome::EndWithLongUsage;
  } else if (word == VERSION_GUIDE) {
    return WordOutcome::EndWithUsage;
  } else if (!run.inputNamed) {
    run.fileName = word;
    run.inputNamed = true;
  } else {
    numberedWord(word, run);
  }
  return WordOutcome::Next;
}

void wordsExamined(RunSettings& run) {
  // Any count outside 1 to 7, including -1 from a word with missing or overflowing digits, falls
  // back to BALLS.
  if (run.balls < 1 || run.balls > 7) run.balls = BALLS;
  run.naming.whoText = !run.inputNamed || run.overwrite;
}
