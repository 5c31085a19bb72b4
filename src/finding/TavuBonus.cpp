#include "finding/TavuBonus.h"

#include "thread/ErrorTexts.h"

TavuBonus::TavuBonus(int balls, bool noSplitting, bool serialNumber, bool whoText)
    : WinnerStage({balls,
                   true,
                   noSplitting,
                   serialNumber,
                   whoText,
                   {errors::E4_BONUS_IN, errors::E6_LINE1_READ, errors::E5_LINE1_SHORT},
                   errors::E14_BONUS_SAVE}) {}
