#include "finding/WinnerStage.h"

#include "finding/WinnerList.h"
#include "text/ErrorTexts.h"
#include "text/TimeName.h"

bool WinnerStage::run(const std::string& inFile) {
  DrawReading input;
  if (!input.read(inFile, settings.messages, errorText)) return false;
  std::string outputName = whoOutputName(settings.whoText, settings.serialNumber, ".txt");
  resultNames.push_back(outputName);
  WinnerList list(settings.noSplitting);
  list.writingTo(outputName);
  list.scan(input.lines(), input.draw(), settings.balls, settings.withBonus);
  if (!input.readThrough(errorText)) return false;
  if (!list.openSaveClose(outputName)) {
    errorText = settings.cannotSave + outputName + errors::CLOSE_BRACKET;
    return false;
  }
  return true;
}
