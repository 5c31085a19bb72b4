// The settings of one run, as one value: manage.txt read once gives the start, then the
// command-line words change it in their fixed order of tests. The entry builds it and hands it
// by const reference to the stage chain or to the marking run.
#ifndef TAVU_CONTROL_RUNSETTINGS_H
#define TAVU_CONTROL_RUNSETTINGS_H

#include <string>

#include "control/ManageText.h"
#include "files/TimeName.h"
#include "marking/Mark.h"

// The winning numbers a listed pick holds when manage.txt and the words give no count from 1
// to 7.
constexpr int BALLS = 4;
// The most rows of the sorted CSV table when manage.txt has no line 7. The chain has always
// read the file over start lines of its own, whose line 7 is "1", not the "5000" that a new
// manage.txt is given.
constexpr int ROW_COUNT_WITHOUT_LINE = 1;

struct RunSettings {
  // From manage.txt, then the words.
  std::string fileName = WHO_TEXT;           // the input text
  std::string list_of_items = EXCLUDE_TEXT;  // the exclusion list
  int balls = BALLS;                         // the winning numbers a listed pick holds (1 to 7)
  bool firstLine = true;                     // line 1 is the draw
  bool noSplitting = false;                  // the finding stage lists every post in the block form
  bool preedit = true;                       // the editing stages run
  int rowCount = ROW_COUNT_WITHOUT_LINE;     // the most rows of the sorted CSV table
  bool overwrite = false;                    // write over who.txt even when an input file was named
  bool threeLinesUnited = false;             // unite headers split over three lines first

  // From the words alone.
  bool csv = false;
  bool tiers = false;  // the tier run: every pick sorted into its prize tier
  bool marking = false;
  bool quitBeforeFinding = false;
  bool removing = true;
  bool withBonus = false;
  ColourBalls colourBalls = {-1, -1, -1, -1, -1, -1, -1};
  int bonusBall = -1;
  int missingBall = -1;
  // The balls that manage.txt gave, which a rejected "-b" or "-c" word puts back.
  int manageBalls = BALLS;
  // An input word has been seen: every later word that is no exact option word is read as an
  // option with a number or as the exclusion list's name.
  bool inputNamed = false;
  // The exclusion list's name is a word that no option took, not the settings' or "-e"'s.
  bool listNamedByWord = false;

  // How the stages name their outputs, one value for them all: `serialNumber` from
  // manage.txt; `whoText`, the stages write over who.txt, when no input word was given or
  // with `overwrite`, known once every word is examined.
  OutputNaming naming;
};

// The settings manage.txt gives: `lines` as readManageLines left them, of which the first
// `linesRead` came from the file.
RunSettings settingsFromManage(const ManageLines& lines, size_t linesRead);

// What examining a word leads to.
enum class WordOutcome { Next, EndWithUsage, EndWithLongUsage };
// Examines one command-line word: the first test that applies decides.
WordOutcome examineWord(const std::string& word, RunSettings& run);
// Settles what depends on all the words: a count of balls outside 1 to 7 becomes BALLS, and how
// the stages name their outputs.
void wordsExamined(RunSettings& run);

#endif
