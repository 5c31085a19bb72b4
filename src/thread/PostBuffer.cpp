#include "thread/PostBuffer.h"

#include <cassert>

PostBuffer::PostBuffer() {
  output.pending() = "\n";  // the first post: an empty header, no body yet
}

void PostBuffer::reserve(size_t bytes) { output.pending().reserve(bytes); }

void PostBuffer::add(std::string_view line) {
  assert(!listed && "a listed post takes no more lines");
  output.append(line);
  std::string& text = output.pending();
  text.push_back('\n');
  // A post of many lines goes to the file as it grows; clear() takes it back when it is
  // dropped.
  output.sending(text.size());
}

void PostBuffer::clear(std::string_view header) {
  output.cutBack(listedEnd);
  output.sending(output.pending().size());
  output.append(header);
  output.pending().push_back('\n');
  listed = false;
}

void PostBuffer::listing() {
  assert(!listed && "a post is listed once");
  listedEnd = output.size();
  output.marking();
  listed = true;
}

void PostBuffer::listing(std::string_view tail) {
  listing();
  output.append(tail);
  listedEnd = output.size();
  output.marking();
}

void PostBuffer::writingAhead(const std::string& beside) { output.writingAhead(beside); }

std::string_view PostBuffer::finished() const {
  size_t sent = output.size() - output.pending().size();
  return output.finished(listedEnd > sent ? listedEnd - sent : 0);
}

bool PostBuffer::openSaveClose(const std::string& name) {
  output.cutBack(listedEnd);  // a post never listed is not written
  return output.openSaveClose(name);
}
