// Count matching, the default finding stage: lists, post by post, every pick line that holds
// exactly the asked number of the seven winning numbers of line 1.
#ifndef TAVU_FINDING_TAVUMASK_H
#define TAVU_FINDING_TAVUMASK_H

#include <string>

class TavuMask {
 public:
  TavuMask(int balls, bool noSplitting, bool serialNumber, bool whoText);
  // Reads `inFile`, writes the result file; false with inquiry() on a failure.
  bool run(const std::string& inFile);
  std::string inquiry() const { return errorText; }
  // The name of the result file written.
  std::string outputName() const { return resultName; }

 private:
  int balls;
  bool noSplitting;
  bool serialNumber;
  bool whoText;
  std::string errorText;
  std::string resultName;
};

#endif
