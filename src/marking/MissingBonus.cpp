/*
 * Builds the "-z" pair's console text once, at construction, missing ball first.
 */
#include "marking/MissingBonus.h"

namespace {
const char* const HYPHEN = "-";
}

MissingBonus::MissingBonus(int bonus, int missing)
    : bonusBall(bonus),
      missingBall(missing),
      hyphenatedText(std::to_string(missing) + HYPHEN + std::to_string(bonus)) {}
