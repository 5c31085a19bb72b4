#include "thread/WorkingText.h"

#include "files/TimeName.h"
#include "thread/ErrorTexts.h"

WorkingText::WorkingText(bool firstLine, const EditingMessages& messages)
    : firstLine(firstLine), messages(messages) {}

bool WorkingText::read(const std::string& input, std::string& error) {
  input_ = input;
  posts_ = PostBuffer();
  if (!lines_.open(input) || lines_.failed()) {
    error = messages.cannotOpen + input + errors::CLOSE_BRACKET;
    return false;
  }
  // Every name a stage draws is a bare name, so the output lands beside who.txt.
  posts_.writingAhead(WHO_TEXT);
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
  line1_.assign(line1);
  if (firstLine) {
    posts_.add(line1_);
    posts_.listing();
    posts_.clear("");
  }
  return true;
}

bool WorkingText::write(bool whoText, bool serialNumber, std::string& outputName,
                        std::string& error) {
  // Nothing is named (and no serial number drawn) for a text not read whole.
  if (!readWhole(error)) return false;
  outputName = naming(whoText, serialNumber);
  return saving(error);
}

bool WorkingText::readWhole(std::string& error) {
  if (lines_.complete()) return true;
  error = messages.cannotOpen + input_ + errors::CLOSE_BRACKET;
  return false;
}

const std::string& WorkingText::naming(bool whoText, bool serialNumber) {
  outputName_ = whoOutputName(whoText, serialNumber, ".txt");
  return outputName_;
}

bool WorkingText::saving(std::string& error) {
  if (!readWhole(error)) return false;
  if (!posts_.openSaveClose(outputName_)) {
    error = messages.cannotSave + outputName_ + errors::CLOSE_BRACKET;
    return false;
  }
  return true;
}
