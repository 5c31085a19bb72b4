// Count matching, the default finding stage: lists, post by post, every pick line that holds
// exactly the asked number of the seven winning numbers of line 1.
#ifndef TAVU_FINDING_TAVUMASK_H
#define TAVU_FINDING_TAVUMASK_H

#include "finding/WinnerStage.h"

class TavuMask : public WinnerStage {
 public:
  TavuMask(int balls, bool noSplitting, const OutputNaming& naming);
};

#endif
