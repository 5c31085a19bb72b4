// One run of a winners list, the body that count matching and bonus matching share: the draw
// read from line 1, the result named, the scan, the result written.
#ifndef TAVU_FINDING_WINNERRUN_H
#define TAVU_FINDING_WINNERRUN_H

#include <string>
#include <vector>

#include "finding/DrawReading.h"

struct WinnerRunSettings {
  int balls;
  bool withBonus;
  bool noSplitting;
  bool serialNumber;
  bool whoText;
  FindingMessages messages;
  const char* cannotSave;  // completed by the result name and " )"
};

// False with the error text in `error` on a failure; the result's name, once taken, is
// appended to `names`.
bool winnerRun(const std::string& inFile, const WinnerRunSettings& settings, std::string& error,
               std::vector<std::string>& names);

#endif
