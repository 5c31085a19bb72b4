#include "thread/Failure.h"

#include <utility>

#include "os/System.h"

namespace {
// The rule a draw field breaks, after the field and the bytes found there.
const char* const NO_BALL = " instead of a number from 01 to 37 and a blank";
const char* const AGAIN = ", the number of field ";
}  // namespace

Failure Failure::of(ErrorCode code, std::string file) {
  Failure failure;
  failure.code = code;
  failure.file = std::move(file);
  // Taken as the failure is made, before another system operation can leave its own reason.
  if (errorKind(code).access != FileAccess::NONE) failure.reason = os::lastFailure();
  return failure;
}

Failure Failure::line1Unread(ErrorCode code, std::string file, bool tooLong) {
  Failure failure = of(code);
  failure.file = std::move(file);
  failure.line1TooLong = tooLong;
  return failure;
}

Failure Failure::line1Short(ErrorCode code, std::string_view line) {
  Failure failure = of(code);
  failure.line1 = std::string(line);
  return failure;
}

Failure Failure::drawField(int field, std::string_view found, int sameAs) {
  Failure failure;
  failure.code = ErrorCode::E43_DRAW_FIELD;
  failure.field = field;
  failure.found = std::string(found);
  failure.sameAs = sameAs;
  return failure;
}

std::string errorText(const Failure& failure) {
  const ErrorKind& kind = failure.kind();
  std::string text = kind.head;
  if (failure.code == ErrorCode::E43_DRAW_FIELD) {
    text += std::to_string(failure.field) + " holds \"" + failure.found + "\"";
    // With sameAs 3 this adds ", the number of field 3"; with sameAs 0 it adds the rule of NO_BALL
    // instead.
    text += failure.sameAs == 0 ? NO_BALL : AGAIN + std::to_string(failure.sameAs);
  }
  if (kind.namesFile) text += failure.file;
  return text + kind.tail;
}
