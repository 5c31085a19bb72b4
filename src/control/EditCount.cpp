#include "control/EditCount.h"

#include <cstdio>

#include "combo/Combo.h"
#include "control/CleanUp.h"
#include "finding/TableCsv.h"
#include "finding/TavuBonus.h"
#include "finding/TavuMask.h"
#include "post/Drafo.h"
#include "post/ExcludeText.h"
#include "post/FormDateLine.h"
#include "post/NewLines.h"
#include "text/ErrorTexts.h"

EditCount::EditCount() {
  manageLines = defaultManageLines();
  manageLines[7] = "1";  // a settings file of fewer than seven lines gives a row limit of 1
}

bool EditCount::setting(std::string fullPathName, std::string fileName, std::string list_of_items,
                        int balls, bool withBonus, bool csv, bool firstLine, bool noSplitting,
                        bool preedit, bool quitBeforeFinding, bool serialNumber,
                        bool threeLinesUnited, bool whoText) {
  FULL_PATH_NAME = fullPathName;
  readManageText();
  this->fileName = fileName;
  this->list_of_items = list_of_items;
  this->balls = balls;
  this->withBonus = withBonus;
  this->csv = csv;
  this->firstLine = firstLine;
  this->noSplitting = noSplitting;
  this->preedit = preedit;
  this->quitBeforeFinding = quitBeforeFinding;
  this->serialNumber = serialNumber;
  this->threeLinesUnited = threeLinesUnited;
  this->whoText = whoText;
  if (this->balls < 1 || this->balls > 7) this->balls = defaultBalls;
  return true;
}

bool EditCount::readManageText() {
  manageLines[0] = FULL_PATH_NAME;
  if (!readManageLines(FULL_PATH_NAME, manageLines)) {
    error = errors::E19_MANAGE + FULL_PATH_NAME;
    return false;
  }
  stringArrayToValues();
  return true;
}

bool EditCount::stringArrayToValues() {
  fileName = manageLines[1];
  list_of_items = manageLines[2];
  balls = integerFromString(manageLines[3]);
  firstLine = switchOf(manageLines[4]);
  noSplitting = switchOf(manageLines[5]);
  preedit = switchOf(manageLines[6]);
  rowCount = integerFromString(manageLines[7]);
  serialNumber = switchOf(manageLines[8]);
  whoText = switchOf(manageLines[9]);
  threeLinesUnited = switchOf(manageLines[10]);
  return true;
}

void EditCount::fail(const std::string& text) {
  error = text;
  createErrorText(error);
}

template <class Stage>
bool EditCount::editing(Stage&& stage, const char* label, bool print) {
  if (!stage.altering(fileName)) {
    fail(stage.inquiry());
    return false;
  }
  fileName = stage.altered();
  if (print) {
    std::string line = label + fileName + "\n";
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fflush(stdout);
  }
  return true;
}

template <class Stage>
bool EditCount::finding(Stage&& stage) {
  if (stage.run(fileName)) return true;
  fail(stage.inquiry());
  return false;
}

bool EditCount::editingStages(bool print) {
  // Unite split headers ("-3: ").
  if (threeLinesUnited && !editing(FormDateLine(firstLine, serialNumber, whoText), "-3: ", print)) {
    return false;
  }

  // Drop excluded posts ("-e: ").
  if (!editing(ExcludeText(list_of_items, firstLine, serialNumber, whoText), "-e: ", print)) {
    return false;
  }

  // Draft to formal ("-z: ").
  if (!editing(Drafo(drafoText, firstLine, serialNumber, whoText), "-z: ", print)) return false;

  // Combinations ("-c: ").
  if (!editing(Combo(firstLine, serialNumber, whoText), "-c: ", print)) return false;

  // Line separation ("-n: ").
  if (!editing(NewLines(firstLine, serialNumber, whoText), "-n: ", print)) return false;

  return true;
}

bool EditCount::findingStage() {
  // CSV tables.
  if (csv) return finding(TableCsv(rowCount, serialNumber, whoText));

  // Bonus matching.
  if (withBonus) return finding(TavuBonus(balls, noSplitting, serialNumber, whoText));

  // Count matching.
  return finding(TavuMask(balls, noSplitting, serialNumber, whoText));
}

bool EditCount::editCount() {
  if (preedit && !editingStages(false)) return false;
  return findingStage();
}

bool EditCount::preediting() { return editingStages(true); }
