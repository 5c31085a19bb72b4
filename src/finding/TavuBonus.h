// Bonus matching: lists, post by post, every pick line that holds exactly the asked number of
// winning numbers and at least one of the two bonus numbers of line 1.
#ifndef TAVU_FINDING_TAVUBONUS_H
#define TAVU_FINDING_TAVUBONUS_H

#include "finding/WinnerStage.h"

class TavuBonus : public WinnerStage {
 public:
  TavuBonus(int balls, bool noSplitting, const OutputNaming& naming);
};

#endif
