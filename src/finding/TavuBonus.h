// Bonus matching: lists, post by post, every pick line that holds exactly the asked number of
// winning numbers and at least one of the two bonus numbers of line 1.
#ifndef TAVU_FINDING_TAVUBONUS_H
#define TAVU_FINDING_TAVUBONUS_H

#include <string>
#include <vector>

class TavuBonus {
 public:
  TavuBonus(int balls, bool noSplitting, bool serialNumber, bool whoText);
  // Reads `inFile`, writes the result file; false with inquiry() on a failure.
  bool run(const std::string& inFile);
  std::string inquiry() const { return errorText; }
  // The result's name, once taken (also when the result could not be written).
  const std::vector<std::string>& names() const { return resultNames; }

 private:
  int balls;
  bool noSplitting;
  bool serialNumber;
  bool whoText;
  std::string errorText;
  std::vector<std::string> resultNames;
};

#endif
