// Every error text of the program, kept in one place. File errors are completed by the
// caller with the file name and CLOSE_BRACKET; texts that end with a blank keep it.
#ifndef TAVU_THREAD_ERRORTEXTS_H
#define TAVU_THREAD_ERRORTEXTS_H

namespace errors {

constexpr const char* CLOSE_BRACKET = " )";

constexpr const char* E1_COMBO_SAVE = "e1: ofstream saveFile( ";
constexpr const char* E2_NEWLINES_LIST = "e2: ifstream in( ";
constexpr const char* E3_MASK_SAVE = "e3: ofstream saveFile( ";
constexpr const char* E4_BONUS_IN = "e4: ifstream in( ";
constexpr const char* E5_LINE1_SHORT = "e5(Line-1): strlen(c) <= STANDARD_LINE_LENGTH";
constexpr const char* E6_INPUT = "e6: ifstream in( ";
constexpr const char* E6_LINE1_READ = "e6(Line-1): in.getline(c, TO_BUFFER_SIZE) ";
constexpr const char* E7_CSV_SAVE = "e7: ";
constexpr const char* E8_COMBO_IN = "e8: ifstream in( ";
constexpr const char* E9_COMBO_NO_DRAW = "e9: ADD THE DRAW TO LINE-1 OF WHO.TXT";
constexpr const char* E10_COMBO_GAPS = "e10: TOO FEW GAPS";
constexpr const char* E10_CSV_LINE1_SHORT = "e10(Line-1): strlen(c) <= STANDARD_LINE_LENGTH";
constexpr const char* E11_COMBO_LINE1 = "e11(Line-1): in.getline(c, BUFFER_SIZE";
constexpr const char* E11_CSV_LINE1 = "e11(Line-1): in.getline(c, TO_BUFFER_SIZE) ";
constexpr const char* E12_NEWLINES_SAVE = "e12: ofstream saveFile( ";
constexpr const char* E13_FORM_SAVE = "e13: ofstream saveFile( ";
constexpr const char* E14_BONUS_SAVE = "e14: ofstream saveFile( ";
constexpr const char* E15_DRAFO_IN = "e15: ifstream in( ";
constexpr const char* E16_MARK_LINE1 = "e16: in.getline(buffer, BUFFER_SIZE";
constexpr const char* E16_DRAFO_LINE1 = "e16(Line-1): in.getline(c, BUFFER_SIZE) ";
constexpr const char* E17_DRAFO_SAVE = "e17: ofstream saveFile( ";
constexpr const char* E18_DRAFO_TABLE = "e18: ifstream in( ";
constexpr const char* E19_MANAGE = "e19: ifstream in( ";
constexpr const char* E21_EXCLUDE_IN = "e21: ifstream in( ";
constexpr const char* E22_EXCLUDE_LINE1 = "e22(Line-1): in.getline(c, BUFFER_SIZE) ";
constexpr const char* E22_CSV_IN = "e22: ifstream in( ";
constexpr const char* E23_EXCLUDE_SAVE = "e23: ofstream saveFile( ";
constexpr const char* E24_EXCLUDE_LIST = "e24: ifstream in( ";
constexpr const char* E25_MASK_IN = "e25: ifstream in( ";
constexpr const char* E26_CSV_READBACK = "e26: ifstream in( ";
constexpr const char* E27_FORM_IN = "e27: ifstream in( ";
constexpr const char* E28_FORM_LINE1 = "e28(Line-1): in.getline(c, BUFFER_SIZE";
constexpr const char* E29_NEWLINES_IN = "e29: ifstream in( ";
constexpr const char* E30_NEWLINES_NO_DRAW = "e30: ADD THE DRAW TO LINE-1 OF WHO.TXT";
constexpr const char* E31_NEWLINES_GAPS = "e31: TOO FEW GAPS";
constexpr const char* E32_NEWLINES_LINE1 = "e32(Line-1): in.getline(c, BUFFER_SIZE";
constexpr const char* E33_WRONG_BALL = "e33: wrongBall()";
constexpr const char* E34_NO_LABEL = "e34: s == ball[i]";
constexpr const char* E35_COMBO_LOTO6 = "e35: LOTO6";
constexpr const char* E36_COMBO_MINILOTO = "e36: MINILOTO";
constexpr const char* E37_NEWLINES_LOTO6 = "e37: LOTO6";
constexpr const char* E38_NEWLINES_MINILOTO = "e38: MINILOTO";
constexpr const char* E39_MARK_NO_DRAW = "e39: ADD THE DRAW TO LINE-1 OF WHO.TXT";
constexpr const char* E40_MARK_LOTO6 = "e40: LOTO6";
constexpr const char* E41_MARK_MINILOTO = "e41: MINILOTO";
constexpr const char* E42_MARK_GAPS = "e42: TOO FEW GAPS";
// A line 1 taken for a Loto 7 draw whose numbers are no draw: completed by the field's number,
// the bytes found there and the rest of one of the texts below.
constexpr const char* E43_DRAW_FIELD = "e43(Line-1): draw field ";
constexpr const char* E43_NO_BALL = " instead of a number from 01 to 37 and a blank";
constexpr const char* E43_AGAIN = ", the number of field ";
// A finding stage's line 1 that holds no Loto 7 draw at all.
constexpr const char* E43_NO_DRAW = "e43(Line-1): no Loto 7 draw of nine numbers on line 1";
constexpr const char* REMOVE_LIST_UNWRITABLE = "ofstream remove_e(REMOVE_ERROR_TEXT)";
// The rows of the replacement table feed each other and make the text grow without bound;
// completed by the table's name and the tail.
constexpr const char* DRAFO_OVERGROWN = "replaceDraftWithFormal( ";
constexpr const char* DRAFO_OVERGROWN_TAIL = " ): the rows make the text grow without bound";
// The see file of the marking run could not be written; completed by its name and " )".
constexpr const char* SEE_SAVE = "ofstream saveFile( ";

}  // namespace errors

#endif
