// Every error of the program, by code, and the parts its text is written with. The code says
// what failed and where; the text of a failure (thread/Failure) is made from its code, the file
// it names and its detail. Texts that end with a blank keep it.
#ifndef TAVU_THREAD_ERRORTEXTS_H
#define TAVU_THREAD_ERRORTEXTS_H

// Named after the number of its text, the unit that raises it and what failed.
enum class ErrorCode {
  NONE,
  E1_COMBO_SAVE,
  E2_NEWLINES_LIST,
  E3_MASK_SAVE,
  E4_BONUS_IN,
  E5_LINE1_SHORT,
  E6_INPUT,
  E6_LINE1_READ,
  E7_CSV_SAVE,
  E8_COMBO_IN,
  E9_COMBO_NO_DRAW,
  E10_COMBO_GAPS,
  E10_CSV_LINE1_SHORT,
  E11_COMBO_LINE1,
  E11_CSV_LINE1,
  E12_NEWLINES_SAVE,
  E13_FORM_SAVE,
  E14_BONUS_SAVE,
  E15_DRAFO_IN,
  E16_MARK_LINE1,
  E16_DRAFO_LINE1,
  E17_DRAFO_SAVE,
  E18_DRAFO_TABLE,
  // The settings file could not be read again; this program reads it once, at the start.
  E19_MANAGE,
  E21_EXCLUDE_IN,
  E22_EXCLUDE_LINE1,
  E22_CSV_IN,
  E23_EXCLUDE_SAVE,
  E24_EXCLUDE_LIST,
  E25_MASK_IN,
  // The first table could not be read back; this program sorts the rows it holds instead.
  E26_CSV_READBACK,
  E27_FORM_IN,
  E28_FORM_LINE1,
  E29_NEWLINES_IN,
  E30_NEWLINES_NO_DRAW,
  E31_NEWLINES_GAPS,
  E32_NEWLINES_LINE1,
  E33_WRONG_BALL,
  // A labelled line the expander refused, or an expansion file that could not be written.
  E34_NO_LABEL,
  E35_COMBO_LOTO6,
  E36_COMBO_MINILOTO,
  E37_NEWLINES_LOTO6,
  E38_NEWLINES_MINILOTO,
  E39_MARK_NO_DRAW,
  E40_MARK_LOTO6,
  E41_MARK_MINILOTO,
  E42_MARK_GAPS,
  // A line 1 taken for a Loto 7 draw whose field breaks a rule: the failure says which field,
  // what it holds and which rule it breaks.
  E43_DRAW_FIELD,
  // A finding stage's line 1 that holds no Loto 7 draw at all.
  E43_NO_DRAW,
  REMOVE_LIST_UNWRITABLE,
  // The rows of the replacement table feed each other and make the text grow without bound.
  DRAFO_OVERGROWN,
  // The see file of the marking run, or the page beside it, could not be written.
  SEE_SAVE,
};
// One past the last code, for walking them all.
constexpr int ERROR_CODES = static_cast<int>(ErrorCode::SEE_SAVE) + 1;

// What a failure did with its file.
enum class FileAccess { NONE, READING, WRITING };

// How the text of a code is written, and what it is about.
struct ErrorKind {
  int number;         // the number after "e"; 0 for the texts without one
  const char* head;   // the text before the file it names; the whole text when it names none
  bool namesFile;     // the failure's file follows the head
  const char* tail;   // what follows the file
  FileAccess access;  // what the failure did with its file
  bool aboutLine1;    // line 1 holds no usable draw, or could not be read as one
};

const ErrorKind& errorKind(ErrorCode code);

#endif
