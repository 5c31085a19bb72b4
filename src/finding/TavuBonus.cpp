#include "finding/TavuBonus.h"

TavuBonus::TavuBonus(int balls, bool noSplitting, const OutputNaming& naming)
    : WinnerStage({balls,
                   true,
                   noSplitting,
                   naming,
                   {ErrorCode::E4_BONUS_IN, ErrorCode::E6_LINE1_READ, ErrorCode::E5_LINE1_SHORT},
                   ErrorCode::E14_BONUS_SAVE}) {}
