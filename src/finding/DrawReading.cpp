#include "finding/DrawReading.h"

#include "thread/DrawLine.h"

namespace {
// A line 1 without the shape of a Loto 7 draw has one error here, whatever its shape.
const DrawMessages NO_LOTO7_DRAW = {ErrorCode::E43_NO_DRAW, ErrorCode::E43_NO_DRAW,
                                    ErrorCode::E43_NO_DRAW, ErrorCode::E43_NO_DRAW};
}  // namespace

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
    error = Failure::line1Unread(messages.line1Read, inFile, lines_->tooLong());
    return false;
  }
  if (line1.size() <= STANDARD_LINE_LENGTH) {
    error = Failure::line1Short(messages.line1Short, line1);
    return false;
  }
  // The draw the numbers are matched against: a line 1 that is none lists nobody rightly.
  error = drawError(line1, NO_LOTO7_DRAW);
  if (error.failed()) return false;
  draw_ = std::make_unique<WinningNumbers>(line1);
  line1_ = std::string(line1);
  return true;
}

bool DrawReading::readThrough(Failure& error) const {
  if (lines_->complete()) return true;
  error = Failure::of(cannotOpen, inFile);
  return false;
}
