#include "text/PostBuffer.h"

#include "text/SafeFile.h"

void PostBuffer::reserve(size_t bytes) {
  resultText.reserve(bytes);
  postText.reserve(4096);
}

void PostBuffer::add(std::string_view line) {
  postText.append(line);
  postText.push_back('\n');
}

void PostBuffer::clear(std::string_view header) {
  postText.clear();
  headerLine.assign(header);
}

void PostBuffer::listing() {
  resultText.append(headerLine);
  resultText.push_back('\n');
  resultText.append(postText);
}

void PostBuffer::listing(std::string_view tail) {
  listing();
  resultText.append(tail);
}

std::string_view PostBuffer::finished() const {
  size_t start = resultText.find_first_not_of('\n');
  if (start == std::string::npos) return std::string_view();
  return std::string_view(resultText).substr(start);
}

bool PostBuffer::openSaveClose(const std::string& name) const {
  return SafeFile::write(name, finished());
}
