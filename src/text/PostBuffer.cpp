#include "text/PostBuffer.h"

PostBuffer::PostBuffer() {
  output.pending() = "\n";  // the first post: an empty header, no body yet
}

void PostBuffer::reserve(size_t bytes) { output.pending().reserve(bytes); }

void PostBuffer::reopen() {
  std::string& text = output.pending();
  // Only when a listed post takes more lines or is listed again: its header and body are
  // what listing() appends next.
  size_t start = text.size();
  text.append(text, postStart, bodyEnd - postStart);
  postStart = start;
  listed = false;
}

void PostBuffer::add(std::string_view line) {
  std::string& text = output.pending();
  if (listed) reopen();
  text.append(line);
  text.push_back('\n');
}

void PostBuffer::clear(std::string_view header) {
  std::string& text = output.pending();
  text.resize(listedEnd);
  if (output.sending(listedEnd)) listedEnd = 0;
  postStart = text.size();
  text.append(header);
  text.push_back('\n');
  listed = false;
}

void PostBuffer::listing() {
  std::string& text = output.pending();
  if (listed) reopen();
  listedEnd = bodyEnd = text.size();
  listed = true;
}

void PostBuffer::listing(std::string_view tail) {
  std::string& text = output.pending();
  listing();
  text.append(tail);
  listedEnd = text.size();
}

void PostBuffer::writingTo(const std::string& name) { output.writingTo(name); }

std::string_view PostBuffer::finished() const { return output.finished(listedEnd); }

bool PostBuffer::openSaveClose(const std::string& name) {
  return output.openSaveClose(name, listedEnd);
}
