#include "finding/TavuMask.h"

#include "thread/ErrorTexts.h"

TavuMask::TavuMask(int balls, bool noSplitting, bool serialNumber, bool whoText)
    : WinnerStage({balls,
                   false,
                   noSplitting,
                   serialNumber,
                   whoText,
                   {errors::E25_MASK_IN, errors::E6_LINE1_READ, errors::E5_LINE1_SHORT},
                   errors::E3_MASK_SAVE}) {}
