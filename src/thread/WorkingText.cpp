#include "thread/WorkingText.h"

WorkingText::WorkingText(bool firstLine, const EditingMessages& messages)
    : firstLine(firstLine), messages(messages) {}

bool WorkingText::read(const std::string& input, Failure& error) {
  input_ = input;
  // A fresh buffer, so nothing of an earlier text stays in the output.
  posts_ = PostBuffer();
  if (!lines_.open(input) || lines_.failed()) {
    error = Failure::of(messages.cannotOpen, input);
    return false;
  }
  // Every name a stage draws is a bare name, so the output lands beside who.txt.
  posts_.writingAhead(WHO_TEXT);
  return takingLine1(error);
}

bool WorkingText::take(std::string_view text, Failure& error) {
  lines_ = LineReader(text);
  posts_ = PostBuffer();
  posts_.reserve(text.size());
  return takingLine1(error);
}

bool WorkingText::takingLine1(Failure& error) {
  std::string_view line1;
  if (!lines_.next(line1, BUFFER_SIZE)) {
    error = Failure::line1Unread(messages.line1Read, input_, lines_.tooLong());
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

bool WorkingText::write(const OutputNaming& naming, std::string& outputName, Failure& error) {
  // Nothing is named (and no serial number drawn) for a text not read whole.
  if (!readWhole(error)) return false;
  outputName = this->naming(naming);
  return saving(error);
}

bool WorkingText::readWhole(Failure& error) {
  if (lines_.complete()) return true;
  error = Failure::of(messages.cannotOpen, input_);
  return false;
}

const std::string& WorkingText::naming(const OutputNaming& naming) {
  outputName_ = naming.outputName(".txt");
  return outputName_;
}

bool WorkingText::saving(Failure& error) {
  // Checked again here, since a stage may call naming() and saving() without write().
  if (!readWhole(error)) return false;
  if (!posts_.openSaveClose(outputName_)) {
    error = Failure::of(messages.cannotSave, outputName_);
    return false;
  }
  return true;
}
