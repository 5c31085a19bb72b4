#include "thread/ErrorTexts.h"

namespace {

constexpr FileAccess NONE = FileAccess::NONE;
constexpr FileAccess READING = FileAccess::READING;
constexpr FileAccess WRITING = FileAccess::WRITING;
// The third field: whether the file's name is put after the text, with the tail after the name.
constexpr bool FILE_NAMED = true;
constexpr bool NO_FILE = false;
constexpr bool LINE_1 = true;
constexpr bool ELSEWHERE = false;

// A text completed by the file's name and " )".
constexpr ErrorKind opening(int number, const char* head, FileAccess access) {
  return {number, head, FILE_NAMED, " )", access, ELSEWHERE};
}
// A text that is the same every time.
constexpr ErrorKind fixed(int number, const char* text, bool aboutLine1) {
  // No file is named and nothing is appended, so the text is the whole message and the access is
  // NONE.
  return {number, text, NO_FILE, "", NONE, aboutLine1};
}

// Each code with its kind, in the order of the codes.
struct Row {
  // Kept beside the kind only so that everyCodeInItsPlace() can prove the row's index equals its
  // code.
  ErrorCode code;
  ErrorKind kind;
};
// The order is binding, because row i must carry code i. Numbers repeat across codes (6, 10, 11,
// 16, 22, 43), and NONE, REMOVE_LIST_UNWRITABLE, DRAFO_OVERGROWN and SEE_SAVE all carry 0, so the
// number alone does not identify a code.
constexpr Row ROWS[] = {
    {ErrorCode::NONE, fixed(0, "", ELSEWHERE)},
    {ErrorCode::E1_COMBO_SAVE, opening(1, "e1: ofstream saveFile( ", WRITING)},
    {ErrorCode::E2_NEWLINES_LIST, opening(2, "e2: ifstream in( ", READING)},
    {ErrorCode::E3_MASK_SAVE, opening(3, "e3: ofstream saveFile( ", WRITING)},
    {ErrorCode::E4_BONUS_IN, opening(4, "e4: ifstream in( ", READING)},
    {ErrorCode::E5_LINE1_SHORT, fixed(5, "e5(Line-1): strlen(c) <= STANDARD_LINE_LENGTH", LINE_1)},
    {ErrorCode::E6_INPUT, opening(6, "e6: ifstream in( ", READING)},
    {ErrorCode::E6_LINE1_READ, fixed(6, "e6(Line-1): in.getline(c, TO_BUFFER_SIZE) ", LINE_1)},
    {ErrorCode::E7_CSV_SAVE, opening(7, "e7: ", WRITING)},
    {ErrorCode::E8_COMBO_IN, opening(8, "e8: ifstream in( ", READING)},
    {ErrorCode::E9_COMBO_NO_DRAW, fixed(9, "e9: ADD THE DRAW TO LINE-1 OF WHO.TXT", LINE_1)},
    {ErrorCode::E10_COMBO_GAPS, fixed(10, "e10: TOO FEW GAPS", LINE_1)},
    {ErrorCode::E10_CSV_LINE1_SHORT,
     fixed(10, "e10(Line-1): strlen(c) <= STANDARD_LINE_LENGTH", LINE_1)},
    {ErrorCode::E11_COMBO_LINE1, fixed(11, "e11(Line-1): in.getline(c, BUFFER_SIZE )", LINE_1)},
    {ErrorCode::E11_CSV_LINE1, fixed(11, "e11(Line-1): in.getline(c, TO_BUFFER_SIZE) ", LINE_1)},
    {ErrorCode::E12_NEWLINES_SAVE, opening(12, "e12: ofstream saveFile( ", WRITING)},
    {ErrorCode::E13_FORM_SAVE, opening(13, "e13: ofstream saveFile( ", WRITING)},
    {ErrorCode::E14_BONUS_SAVE, opening(14, "e14: ofstream saveFile( ", WRITING)},
    {ErrorCode::E15_DRAFO_IN, opening(15, "e15: ifstream in( ", READING)},
    {ErrorCode::E16_MARK_LINE1, fixed(16, "e16: in.getline(buffer, BUFFER_SIZE )", LINE_1)},
    {ErrorCode::E16_DRAFO_LINE1, fixed(16, "e16(Line-1): in.getline(c, BUFFER_SIZE) ", LINE_1)},
    {ErrorCode::E17_DRAFO_SAVE, opening(17, "e17: ofstream saveFile( ", WRITING)},
    {ErrorCode::E18_DRAFO_TABLE, opening(18, "e18: ifstream in( ", READING)},
    // The path of the settings file, and nothing after it.
    {ErrorCode::E19_MANAGE, {19, "e19: ifstream in( ", FILE_NAMED, "", READING, ELSEWHERE}},
    {ErrorCode::E21_EXCLUDE_IN, opening(21, "e21: ifstream in( ", READING)},
    {ErrorCode::E22_EXCLUDE_LINE1, fixed(22, "e22(Line-1): in.getline(c, BUFFER_SIZE) ", LINE_1)},
    {ErrorCode::E22_CSV_IN, opening(22, "e22: ifstream in( ", READING)},
    {ErrorCode::E23_EXCLUDE_SAVE, opening(23, "e23: ofstream saveFile( ", WRITING)},
    {ErrorCode::E24_EXCLUDE_LIST, opening(24, "e24: ifstream in( ", READING)},
    {ErrorCode::E25_MASK_IN, opening(25, "e25: ifstream in( ", READING)},
    {ErrorCode::E26_CSV_READBACK, opening(26, "e26: ifstream in( ", READING)},
    {ErrorCode::E27_FORM_IN, opening(27, "e27: ifstream in( ", READING)},
    {ErrorCode::E28_FORM_LINE1, fixed(28, "e28(Line-1): in.getline(c, BUFFER_SIZE )", LINE_1)},
    {ErrorCode::E29_NEWLINES_IN, opening(29, "e29: ifstream in( ", READING)},
    {ErrorCode::E30_NEWLINES_NO_DRAW, fixed(30, "e30: ADD THE DRAW TO LINE-1 OF WHO.TXT", LINE_1)},
    {ErrorCode::E31_NEWLINES_GAPS, fixed(31, "e31: TOO FEW GAPS", LINE_1)},
    {ErrorCode::E32_NEWLINES_LINE1, fixed(32, "e32(Line-1): in.getline(c, BUFFER_SIZE )", LINE_1)},
    {ErrorCode::E33_WRONG_BALL, fixed(33, "e33: wrongBall()", ELSEWHERE)},
    // The expansion file that could not be written is the failure's file; the text names none.
    {ErrorCode::E34_NO_LABEL, {34, "e34: s == ball[i]", NO_FILE, "", WRITING, ELSEWHERE}},
    {ErrorCode::E35_COMBO_LOTO6, fixed(35, "e35: LOTO6", LINE_1)},
    {ErrorCode::E36_COMBO_MINILOTO, fixed(36, "e36: MINILOTO", LINE_1)},
    {ErrorCode::E37_NEWLINES_LOTO6, fixed(37, "e37: LOTO6", LINE_1)},
    {ErrorCode::E38_NEWLINES_MINILOTO, fixed(38, "e38: MINILOTO", LINE_1)},
    {ErrorCode::E39_MARK_NO_DRAW, fixed(39, "e39: ADD THE DRAW TO LINE-1 OF WHO.TXT", LINE_1)},
    {ErrorCode::E40_MARK_LOTO6, fixed(40, "e40: LOTO6", LINE_1)},
    {ErrorCode::E41_MARK_MINILOTO, fixed(41, "e41: MINILOTO", LINE_1)},
    {ErrorCode::E42_MARK_GAPS, fixed(42, "e42: TOO FEW GAPS", LINE_1)},
    // Completed by the field, the bytes found there and the rule broken (thread/Failure).
    {ErrorCode::E43_DRAW_FIELD, fixed(43, "e43(Line-1): draw field ", LINE_1)},
    {ErrorCode::E43_NO_DRAW,
     fixed(43, "e43(Line-1): no Loto 7 draw of nine numbers on line 1", LINE_1)},
    {ErrorCode::REMOVE_LIST_UNWRITABLE,
     fixed(0, "ofstream remove_e(REMOVE_ERROR_TEXT)", ELSEWHERE)},
    {ErrorCode::DRAFO_OVERGROWN,
     {0, "replaceDraftWithFormal( ", FILE_NAMED, " ): the rows make the text grow without bound",
      NONE, ELSEWHERE}},
    {ErrorCode::SEE_SAVE, opening(0, "ofstream saveFile( ", WRITING)},
};

constexpr bool everyCodeInItsPlace() {
  // The count is checked first so that the loop below stays inside the table, and so that a code
  // without a row is caught.
  if (sizeof ROWS / sizeof ROWS[0] != ERROR_CODES) return false;
  for (int i = 0; i < ERROR_CODES; ++i) {
    // A row out of order fails here, for example two rows swapped, which a count alone would not
    // show.
    if (static_cast<int>(ROWS[i].code) != i) return false;
  }
  return true;
}
// Evaluated at compile time, so errorKind() needs no check of its own at run time.
static_assert(everyCodeInItsPlace(), "one row for every error code, in the order of the codes");

}  // namespace

// The code is used as an index with no bounds check, so it must be one of the ErrorCode values
// below ERROR_CODES. The reference points into the static table and stays valid for the whole run.
const ErrorKind& errorKind(ErrorCode code) { return ROWS[static_cast<int>(code)].kind; }
