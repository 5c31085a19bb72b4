/*
 * Sets up count matching as a WinnerStage, passing the ball count, the noSplitting flag, the
 * naming and its error codes.
 */
#include "finding/TavuMask.h"

// The three reading codes are the same ones the tier run passes as its messages; E3_MASK_SAVE is
// passed as the stage's last setting.
TavuMask::TavuMask(int balls, bool noSplitting, const OutputNaming& naming)
    : WinnerStage({balls,
                   false,
                   noSplitting,
                   naming,
                   {ErrorCode::E25_MASK_IN, ErrorCode::E6_LINE1_READ, ErrorCode::E5_LINE1_SHORT},
                   ErrorCode::E3_MASK_SAVE}) {}
