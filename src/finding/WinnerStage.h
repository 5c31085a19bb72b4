// The stage that count matching and bonus matching both are: the draw read from line 1, the
// result named, the scan of the winners list, the result written. The two differ only in their
// constants: whether a bonus number is asked for, and their message numbers.
#ifndef TAVU_FINDING_WINNERSTAGE_H
#define TAVU_FINDING_WINNERSTAGE_H

#include <string>
#include <vector>

#include "files/TimeName.h"
#include "finding/DrawReading.h"

struct WinnerRunSettings {
  int balls;
  bool withBonus;
  bool noSplitting;
  OutputNaming naming;
  FindingMessages messages;
  ErrorCode cannotSave;  // the result cannot be written
};

class WinnerStage {
 public:
  // Reads `inFile`, writes the result file; false with inquiry() on a failure.
  bool run(const std::string& inFile);
  std::string inquiry() const { return errorText(failure_); }
  const Failure& failure() const { return failure_; }
  // The result's name, once taken (also when the result could not be written).
  const std::vector<std::string>& names() const { return resultNames; }
  // What the user is told of the lines passed over, one notice a line.
  const std::vector<std::string>& notices() const { return passedOver; }

 protected:
  explicit WinnerStage(const WinnerRunSettings& settings) : settings(settings) {}

 private:
  WinnerRunSettings settings;
  Failure failure_;
  std::vector<std::string> resultNames;
  std::vector<std::string> passedOver;
};

#endif
