#include "finding/WinnerStage.h"

#include "files/FileNames.h"
#include "finding/WinnerList.h"

bool WinnerStage::run(const std::string& inFile) {
  DrawReading input;
  if (!input.read(inFile, settings.messages, failure_)) return false;
  WinnerList list(settings.noSplitting);
  list.writingAhead(WHO_TEXT);
  list.scan(input.lines(), input.draw(), settings.balls, settings.withBonus);
  passedOver = list.notices();
  if (!input.readThrough(failure_)) return false;
  // Named once the input is read whole: a run that must go again has drawn no serial number.
  std::string outputName = settings.naming.outputName(".txt");
  resultNames.push_back(outputName);
  if (!list.openSaveClose(outputName)) {
    failure_ = Failure::of(settings.cannotSave, outputName);
    return false;
  }
  return true;
}
