// An eight-number pick and its expansion, shared by the combination stage's unit and
// end-to-end tests: a Loto 7 draw for line 1, and the eight seven-number picks of
// "01 02 03 04 05 06 07 08 8to7".
#ifndef TAVU_TESTS_COMBOEXAMPLE_H
#define TAVU_TESTS_COMBOEXAMPLE_H

#include <string>

inline const std::string DRAW = "01 02 03 04 05 06 07 08 09 ";  // 27 bytes

inline const std::string EIGHT_TO_SEVEN = "01 02 03 04 05 06 07 08 8to7";

inline const std::string EIGHT_PICKS =
    "01 02 03 04 05 06 07 \n"
    "01 02 03 04 05 06 08 \n"
    "01 02 03 04 05 07 08 \n"
    "01 02 03 04 06 07 08 \n"
    "01 02 03 05 06 07 08 \n"
    "01 02 04 05 06 07 08 \n"
    "01 03 04 05 06 07 08 \n"
    "02 03 04 05 06 07 08 \n";

#endif
