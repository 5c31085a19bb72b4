#include "finding/WinnerStage.h"

#include "files/FileNames.h"
#include "files/TimeName.h"
#include "finding/WinnerList.h"
#include "thread/ErrorTexts.h"

bool WinnerStage::run(const std::string& inFile) {
  DrawReading input;
  if (!input.read(inFile, settings.messages, errorText)) return false;
  WinnerList list(settings.noSplitting);
  list.writingAhead(WHO_TEXT);
  list.scan(input.lines(), input.draw(), settings.balls, settings.withBonus);
  if (!input.readThrough(errorText)) return false;
  // Named once the input is read whole: a run that must go again has drawn no serial number.
  std::string outputName = whoOutputName(settings.whoText, settings.serialNumber, ".txt");
  resultNames.push_back(outputName);
  if (!list.openSaveClose(outputName)) {
    errorText = settings.cannotSave + outputName + errors::CLOSE_BRACKET;
    return false;
  }
  return true;
}
