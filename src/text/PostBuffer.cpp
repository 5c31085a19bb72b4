#include "text/PostBuffer.h"

namespace {
// The output is sent to its file in pieces of about this size.
constexpr size_t SENDING_SIZE = size_t(1) << 20;

std::string_view withoutLeadingBreaks(std::string_view text) {
  size_t start = text.find_first_not_of('\n');
  return start == std::string_view::npos ? std::string_view() : text.substr(start);
}
}  // namespace

PostBuffer::PostBuffer() : text("\n") {}  // the first post: an empty header, no body yet

void PostBuffer::reserve(size_t bytes) { text.reserve(bytes); }

void PostBuffer::reopen() {
  // Only when a listed post takes more lines or is listed again: its header and body are
  // what listing() appends next.
  size_t start = text.size();
  text.append(text, postStart, bodyEnd - postStart);
  postStart = start;
  listed = false;
}

void PostBuffer::add(std::string_view line) {
  if (listed) reopen();
  text.append(line);
  text.push_back('\n');
}

void PostBuffer::clear(std::string_view header) {
  text.resize(listedEnd);
  if (sendingToFile && listedEnd >= SENDING_SIZE) sending();
  postStart = text.size();
  text.append(header);
  text.push_back('\n');
  listed = false;
}

void PostBuffer::listing() {
  if (listed) reopen();
  listedEnd = bodyEnd = text.size();
  listed = true;
}

void PostBuffer::listing(std::string_view tail) {
  listing();
  text.append(tail);
  listedEnd = text.size();
}

void PostBuffer::writingTo(const std::string& name) {
  writerName = name;
  sendingToFile = true;
  writer.open(name);
}

void PostBuffer::sending() {
  std::string_view piece(text.data(), listedEnd);
  if (atFileStart) {
    piece = withoutLeadingBreaks(piece);
    atFileStart = piece.empty();
  }
  writer.append(piece);
  // What follows the listed output, an unlisted post, moves to the front.
  text.erase(0, listedEnd);
  listedEnd = postStart = bodyEnd = 0;
  listed = false;
}

std::string_view PostBuffer::finished() const {
  std::string_view listedText(text.data(), listedEnd);
  return atFileStart ? withoutLeadingBreaks(listedText) : listedText;
}

bool PostBuffer::openSaveClose(const std::string& name) {
  if (!sendingToFile || name != writerName) return SafeFile::write(name, finished());
  sending();
  return writer.commit();
}
