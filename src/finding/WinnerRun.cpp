#include "finding/WinnerRun.h"

#include "finding/WinnerList.h"
#include "text/ErrorTexts.h"
#include "text/TimeName.h"

bool winnerRun(const std::string& inFile, const WinnerRunSettings& settings, std::string& error,
               std::vector<std::string>& names) {
  DrawReading input;
  if (!input.read(inFile, settings.messages, error)) return false;
  std::string outputName = whoOutputName(settings.whoText, settings.serialNumber, ".txt");
  names.push_back(outputName);
  WinnerList list(settings.noSplitting);
  list.writingTo(outputName);
  list.scan(input.lines(), input.draw(), settings.balls, settings.withBonus);
  if (!input.readThrough(error)) return false;
  if (!list.openSaveClose(outputName)) {
    error = settings.cannotSave + outputName + errors::CLOSE_BRACKET;
    return false;
  }
  return true;
}
