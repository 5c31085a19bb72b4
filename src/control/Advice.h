// What the console says besides an error text, so that the user knows why and what to do: the
// system's reason for a file that could not be used, and one line of help for the mistakes
// made most (the thread's file missing, a word taken for a name, a line 1 that holds no
// draw). It is chosen by the failure's code and fields. error.txt holds the error text alone.
#ifndef TAVU_CONTROL_ADVICE_H
#define TAVU_CONTROL_ADVICE_H

#include <string>

#include "control/RunSettings.h"
#include "thread/Failure.h"

// The lines to show after the text of `failure`, each begun by "tavu: " and ended by "\n".
// Empty when there is nothing to add.
std::string adviceFor(const Failure& failure, const RunSettings& run);

// The form a draw line takes, shown to the user.
constexpr const char* DRAW_EXAMPLE = "05 11 17 23 29 32 37 01 02 ";

#endif
