// A failure of a stage, of the entry or of the marking run, as a value: what failed (its code),
// the file it concerns, why the system refused that file, and what was found where line 1 breaks
// a rule of a draw. The system's text for error.txt is made from it in errorText(); the console's
// advice is chosen by its fields. Nothing reads an error text back.
#ifndef TAVU_THREAD_FAILURE_H
#define TAVU_THREAD_FAILURE_H

#include <string>
#include <string_view>

#include "thread/ErrorTexts.h"

struct Failure {
  ErrorCode code = ErrorCode::NONE;
  std::string file;    // the file it concerns; "" for none
  std::string reason;  // why the system refused the file, in its words; "" when unknown
  // Where a line 1 taken for a draw breaks a rule of its fields (E43_DRAW_FIELD): the first
  // field (1 to 9) that does, the bytes found there, and the earlier field that holds the same
  // number, or 0 when the field holds no number from 01 to 37 and a blank.
  int field = 0;
  std::string found;
  int sameAs = 0;
  // Where line 1 holds no Loto 7 draw (the failures of the draw check, E43 among them): the
  // line, and the shape the check found in it (a DrawCode of thread/DrawLine: NO_DRAW,
  // TOO_FEW_GAPS, MINILOTO, LOTO6, or LOTO7 when a field breaks a rule); 0 for the others.
  std::string line1;
  int drawCode = 0;
  // Where line 1 could not be read at all: true when it is too long to be one, false when the
  // file has no line (it is empty). `file` then names the file read, though the text names
  // none.
  bool line1TooLong = false;

  // A failure of `code` about `file`. A code of reading or writing a file takes the reason of
  // the system's operation that failed last: the failure is made where that operation failed.
  static Failure of(ErrorCode code, std::string file = std::string());
  // Line 1 of `file` could not be read: it is too long (`tooLong`), or there is none.
  static Failure line1Unread(ErrorCode code, std::string file, bool tooLong);
  // Line 1 is too short to be a draw.
  static Failure line1Short(ErrorCode code, std::string_view line);
  // Draw field `field` holds `found` and breaks a rule, as above.
  static Failure drawField(int field, std::string_view found, int sameAs);

  bool failed() const { return code != ErrorCode::NONE; }
  const ErrorKind& kind() const { return errorKind(code); }
};

// The system's text of `failure`, as error.txt holds it; "" when nothing failed.
std::string errorText(const Failure& failure);

#endif
