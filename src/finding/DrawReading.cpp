#include "finding/DrawReading.h"

#include "thread/DrawLine.h"

bool DrawReading::read(const std::string& inFile, const FindingMessages& messages, Failure& error) {
  this->inFile = inFile;
  cannotOpen = messages.cannotOpen;
  lines_ = std::make_unique<LineReader>();
  if (!lines_->open(inFile) || lines_->failed()) {
    error = Failure::of(messages.cannotOpen, inFile);
    return false;
  }
  return drawFromLine1(messages, error);
}

bool DrawReading::take(std::string_view text, const FindingMessages& messages, Failure& error) {
  lines_ = std::make_unique<LineReader>(text);
  return drawFromLine1(messages, error);
}

bool DrawReading::drawFromLine1(const FindingMessages& messages, Failure& error) {
  std::string_view line1;
  if (!lines_->next(line1, TO_BUFFER_SIZE)) {
    error = Failure::of(messages.line1Read);
    return false;
  }
  if (line1.size() <= STANDARD_LINE_LENGTH) {
    error = Failure::of(messages.line1Short);
    return false;
  }
  // The draw the numbers are matched against: a line 1 that is none lists nobody rightly.
  if (checkLine1(line1) != LOTO7) {
    error = Failure::of(ErrorCode::E43_NO_DRAW);
    return false;
  }
  error = drawFieldsError(line1);
  if (error.failed()) return false;
  draw_ = std::make_unique<WinningNumbers>(line1);
  return true;
}

bool DrawReading::readThrough(Failure& error) const {
  if (lines_->complete()) return true;
  error = Failure::of(cannotOpen, inFile);
  return false;
}
