#include "control/tavuMain.h"

#include <exception>
#include <new>
#include <string>
#include <vector>

#include "control/CleanUp.h"
#include "control/EditCount.h"
#include "control/ManageText.h"
#include "control/Numbered.h"
#include "marking/Mark.h"
#include "os/OSSpecific.h"
#include "text/ErrorTexts.h"
#include "text/LineReader.h"
#include "text/SafeFile.h"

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
const char* const VERSION_COMMENTS = "-VC";
const char* const VERSION_GUIDE = "-V";
const char* const YELLOW_TERM = "-ye";
const char* const Z_MISSING_BONUS = "-z";
const char* const HELP = "--help";
const char* const VERSION = "--version";
constexpr int BALLS = 4;

const char* const BANNER = "tavu Version 1.19 \n";

// The usage lines; the short form of each is the part before its "#".
const char* const USAGE_LINES[] = {
    "tavu -V               # version ",
    "tavu -VC              # version with comments ",
    "tavu who.txt -1-      # Remove Line-1. ",
    "tavu who.txt -3       # Unite three lines to form a date Line. ",
    "tavu who.txt -a       # Produce CSV files. ",
    "tavu who.txt -b3      # Write if they match 3 balls and a bonus ball. ",
    "tavu who.txt -be17    # beige ball-17 ",
    "tavu who.txt -bl15    # blue ball-15 ",
    "tavu who.txt -c3b     # Write if they match 3 balls and a bonus ball. ",
    "tavu who.txt -c4      # Read who.txt and write if they match 4 balls. ",
    "tavu who.txt -c6b     # Write if they match 6 balls and a bonus ball. ",
    "tavu who.txt -e exclude.txt # Every nurupo resu is excluded from who.txt ",
    "tavu who.txt -gr35    # green ball-35 ",
    "tavu who.txt -m       # Show marking so that thay can match seven balls. ",
    "tavu who.txt -na34    # navy blue ball-34 ",
    "tavu who.txt -o       # Overwrite who.txt ",
    "tavu who.txt -p-      # Do not edit who.txt ",
    "tavu who.txt -pu28    # purple ball-28 ",
    "tavu who.txt -q       # Quit before finding. ",
    "tavu who.txt -r-      # Do not remove temporary files. ",
    "tavu who.txt -re15    # red ball-15 ",
    "tavu who.txt -s-      # Do not split date lines. ",
    "tavu who.txt -ye23    # yellow ball-23 ",
    "tavu who.txt -z19-27  # Replace ball-19 with bonus ball-27. ",
};

// The settings of one run, as the words and manage.txt leave them.
struct RunSettings {
  std::string fileName = "who.txt";
  std::string list_of_items = EXCLUDE_TEXT;
  int balls = BALLS;
  bool firstLine = true;
  bool noSplitting = false;
  bool preedit = true;
  int rowCount = 0;
  bool serialNumber = true;
  bool threeLinesUnited = false;
  bool whoText = true;
  bool csv = false;
  std::string FULL_PATH_NAME;

  bool marking = false;
  bool quitBeforeFinding = false;
  bool removing = true;
  bool withBonus = false;
  bool overwrite = false;
  int manageBalls = BALLS;
  ColourBalls colourBalls = {-1, -1, -1, -1, -1, -1, -1};
  int bonusBall = -1;
  int missingBall = -1;
};

void applyManageLines(const ManageLines& lines, RunSettings& run) {
  run.fileName = lines[1];
  run.list_of_items = lines[2];
  run.balls = integerFromString(lines[3]);
  run.firstLine = switchOf(lines[4]);
  run.noSplitting = switchOf(lines[5]);
  run.preedit = switchOf(lines[6]);
  run.rowCount = integerFromString(lines[7]);
  run.serialNumber = switchOf(lines[8]);
  run.overwrite = switchOf(lines[9]);
  run.threeLinesUnited = switchOf(lines[10]);
}

enum class WordOutcome { Next, EndWithUsage, EndWithLongUsage };

// The colour words in the order they are tested, with their colour index.
struct ColourTerm {
  const char* term;
  int colour;
};
const ColourTerm COLOUR_TERMS_BEFORE_B[] = {{BEIGE_TERM, 2}, {BLUE_TERM, 4}};
const ColourTerm COLOUR_TERMS_AFTER_C[] = {
    {GREEN_TERM, 3}, {NAVY_BLUE_TERM, 5}, {PURPLE_TERM, 6}, {RED_TERM, 0}, {YELLOW_TERM, 1}};

bool contains(const std::string& word, const char* term) {
  return word.find(term) != std::string::npos;
}

// A colour word: accepted when the split gives back exactly the term.
bool colourWord(const std::string& word, const ColourTerm& colour, RunSettings& run) {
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

WordOutcome examineWord(const std::string& word, RunSettings& run) {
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
  } else if (word == VERSION_COMMENTS) {
    return WordOutcome::EndWithLongUsage;
  } else if (word == VERSION_GUIDE) {
    return WordOutcome::EndWithUsage;
  } else if (run.whoText) {
    run.fileName = word;
    run.whoText = false;
  } else {
    for (const ColourTerm& colour : COLOUR_TERMS_BEFORE_B) {
      if (colourWord(word, colour, run)) return WordOutcome::Next;
    }
    if (contains(word, BONUS)) {
      Numbered numbered(word);
      if (numbered.parameter() == BONUS) {
        run.balls = numbered.number();
        run.withBonus = true;
        return WordOutcome::Next;
      }
      run.balls = run.manageBalls;
      run.withBonus = false;
    }
    if (contains(word, COUNT)) {
      Numbered numbered(word);
      if (numbered.parameter() == COUNT) {
        run.balls = numbered.number();
        return WordOutcome::Next;
      }
      run.balls = run.manageBalls;
    }
    for (const ColourTerm& colour : COLOUR_TERMS_AFTER_C) {
      if (colourWord(word, colour, run)) return WordOutcome::Next;
    }
    if (contains(word, Z_MISSING_BONUS)) {
      Numbered numbered(word);
      run.bonusBall = numbered.number();
      if (numbered.trimmed_sequence() && numbered.parameter() == Z_MISSING_BONUS) {
        run.missingBall = numbered.subnumber();
        run.marking = true;
        return WordOutcome::Next;
      }
      run.bonusBall = -1;
      run.missingBall = -1;
    }
    run.list_of_items = word;
  }
  return WordOutcome::Next;
}

void writeAll(std::FILE* stream, const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), stream);
}

void markingBranch(const RunSettings& run) {
  std::string text;
  if (!readTextFile(run.fileName, text)) {
    createErrorText(errors::E6_INPUT + run.fileName + errors::CLOSE_BRACKET);
    return;
  }
  std::string_view line1;
  if (!LineReader(text).next(line1, BUFFER_SIZE)) {
    createErrorText(std::string(errors::E16_MARK_LINE1) + errors::CLOSE_BRACKET);
    return;
  }
  Mark mark(MarkMemo{std::string(line1), run.colourBalls, run.bonusBall, run.missingBall});
  bool done = mark.run();
  writeAll(stdout, mark.console());
  std::fflush(stdout);
  if (!done) createErrorText(mark.inquiry());
  createRemoveErrorText();
}

void chainBranch(const RunSettings& run) {
  EditCount chain;
  chain.setting(run.FULL_PATH_NAME, run.fileName, run.list_of_items, run.balls, run.withBonus,
                run.csv, run.firstLine, run.noSplitting, run.preedit, run.quitBeforeFinding,
                run.serialNumber, run.threeLinesUnited, run.whoText);
  if (!run.quitBeforeFinding) {
    chain.editCount();
  } else if (run.preedit) {
    chain.preediting();
  }
  createRemoveErrorText();
}

}  // namespace

void guide(bool withComments, std::FILE* stream) {
  std::string text = BANNER;
  text += "\n";
  for (const char* usage : USAGE_LINES) {
    std::string line = usage;
    if (!withComments) line = line.substr(0, line.find('#'));
    text += line + "\n";
  }
  writeAll(stream, text);
  std::fflush(stream);
}

namespace {

int runTavu(int argc, char** argv) {
  std::vector<std::string> words(argv + (argc > 0 ? 1 : 0), argv + (argc > 0 ? argc : 0));

  // The conventions every Unix user tries first, answered before any file is touched.
  for (const std::string& word : words) {
    if (word == HELP) {
      guide(WITH_COMMENTS, stdout);
      return 0;
    }
    if (word == VERSION) {
      writeAll(stdout, BANNER);  // the banner's first line, trailing blank included
      std::fflush(stdout);
      return 0;
    }
  }

  RunSettings run;
  bool drafo = testDrafoText();
  bool exclude = testExcludeText();
  bool separate = testSeparateText();
  if (!drafo || !exclude || !separate) return ERROR_CODE;

  run.FULL_PATH_NAME = fullPathName();
  ManageLines lines = defaultManageLines();
  lines[0] = run.FULL_PATH_NAME;
  if (!readManageLines(run.FULL_PATH_NAME, lines)) {
    createManageText(run.FULL_PATH_NAME);
    return ERROR_CODE;
  }
  applyManageLines(lines, run);
  run.manageBalls = run.balls;

  for (const std::string& word : words) {
    switch (examineWord(word, run)) {
      case WordOutcome::EndWithLongUsage:
        guide(WITH_COMMENTS);
        return ERROR_CODE;
      case WordOutcome::EndWithUsage:
        guide(WITHOUT_COMMENTS);
        return ERROR_CODE;
      case WordOutcome::Next:
        break;
    }
  }

  SafeFile::removeLeftovers();
  if (run.removing) removeTemporaryFiles();
  if (!run.whoText) run.whoText = run.overwrite;

  if (run.marking) {
    markingBranch(run);
  } else {
    chainBranch(run);
  }
  return 0;
}

}  // namespace

int tavuMain(int argc, char** argv) {
  os::ignoreFileSizeSignal();
  // Ordinary bad input never throws; what can is the memory running out (a thread larger than
  // the memory the process may take). The run then ends with a message instead of an abort.
  try {
    return runTavu(argc, argv);
  } catch (const std::bad_alloc&) {
    std::fputs("tavu: out of memory\n", stderr);
  } catch (const std::exception& failure) {
    std::fputs("tavu: ", stderr);
    std::fputs(failure.what(), stderr);
    std::fputs("\n", stderr);
  }
  return EXIT_TROUBLE;
}
