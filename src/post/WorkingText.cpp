/*
 * Loads a stage's working text and saves its output. read keeps the file in text_ and passes it to
 * take, so the lines are views into memory this object holds, and write names the output and saves
 * the buffer to it. Each failure puts the stage's message from the table, with any file name, in
 * error.
 */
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
  if (!lines_.next(line1_, BUFFER_SIZE)) {
    error = messages.line1Read;
    return false;
  }
  if (firstLine) {
    posts_.add(line1_);
    posts_.listing();
    posts_.clear("");
  }
  return true;
}

bool WorkingText::write(bool whoText, bool serialNumber, std::string& outputName,
                        std::string& error) {
  outputName = naming(whoText, serialNumber);
  return saving(error);
}

const std::string& WorkingText::naming(bool whoText, bool serialNumber) {
  outputName_ = whoOutputName(whoText, serialNumber, ".txt");
  return outputName_;
}

bool WorkingText::saving(std::string& error) const {
  if (!posts_.openSaveClose(outputName_)) {
    error = messages.cannotSave + outputName_ + errors::CLOSE_BRACKET;
    return false;
  }
  return true;
}
