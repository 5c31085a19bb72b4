#include "post/WorkingText.h"

#include "control/ErrorTexts.h"
#include "control/TimeName.h"

WorkingText::WorkingText(bool firstLine, const EditingMessages& messages)
    : firstLine(firstLine), messages(messages) {}

bool WorkingText::read(const std::string& input, std::string& error) {
  this->input = input;
  posts_ = PostBuffer();
  if (!lines_.open(input) || lines_.failed()) {
    error = messages.cannotOpen + input + errors::CLOSE_BRACKET;
    return false;
  }
  return takingLine1(error);
}

bool WorkingText::take(std::string_view text, std::string& error) {
  lines_ = LineReader(text);
  posts_ = PostBuffer();
  posts_.reserve(text.size());
  return takingLine1(error);
}

bool WorkingText::takingLine1(std::string& error) {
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

void WorkingText::naming(bool whoText, bool serialNumber, std::string& outputName) {
  outputName = whoOutputName(whoText, serialNumber, ".txt");
  posts_.writingTo(outputName);
}

bool WorkingText::write(const std::string& outputName, std::string& error) {
  if (lines_.failed()) {
    error = messages.cannotOpen + input + errors::CLOSE_BRACKET;
    return false;
  }
  if (!posts_.openSaveClose(outputName)) {
    error = messages.cannotSave + outputName + errors::CLOSE_BRACKET;
    return false;
  }
  return true;
}
