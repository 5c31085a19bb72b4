// Reading a number from a line of text, as the settings, the serial number and the marking
// view's bonus pair are read.
#ifndef TAVU_BYTES_INTEGER_H
#define TAVU_BYTES_INTEGER_H

#include <string>

// Leading white space, an optional sign and decimal digits; stops at the first other byte.
// A text without a number gives 0; a number beyond the range of int gives INT_MAX or INT_MIN.
int integerFromString(const std::string& text);

#endif
