#include "post/WorkingText.h"

#include "control/ErrorTexts.h"
#include "control/TimeName.h"

WorkingText::WorkingText(bool firstLine, const EditingMessages& messages)
    : firstLine(firstLine), messages(messages) {}

bool WorkingText::read(const std::string& input, std::string& error) {
  if (!readTextFile(input, text_)) {
    error = messages.cannotOpen + input + errors::CLOSE_BRACKET;
    return false;
  }
  return take(text_, error);
}

bool WorkingText::take(std::string_view text, std::string& error) {
  lines_ = LineReader(text);
  posts_ = PostBuffer();
  posts_.reserve(text.size());
  std::string_view line1;
  if (!lines_.next(line1, BUFFER_SIZE)) {
    error = messages.line1Read;
    return false;
  }
  if (firstLine) {
    posts_.add(line1);
    posts_.listing();
    posts_.clear("");
  }
  return true;
}

bool WorkingText::write(bool whoText, bool serialNumber, std::string& outputName,
                        std::string& error) const {
  outputName = whoOutputName(whoText, serialNumber, ".txt");
  if (!posts_.openSaveClose(outputName)) {
    error = messages.cannotSave + outputName + errors::CLOSE_BRACKET;
    return false;
  }
  return true;
}
