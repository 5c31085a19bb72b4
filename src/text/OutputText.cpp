/*
 * Collects output text and, after writingTo(), streams it to a file in pieces of at least
 * PIECE_SIZE bytes, dropping the line breaks at the very start of the output; atTextStart carries
 * that dropping across pieces, and openSaveClose() either finishes the streamed file or writes the
 * kept text whole under another name.
 */
#include "text/OutputText.h"

namespace {
std::string_view withoutLeadingBreaks(std::string_view text) {
  size_t start = text.find_first_not_of('\n');
  return start == std::string_view::npos ? std::string_view() : text.substr(start);
}
}  // namespace

void OutputText::writingTo(const std::string& name) {
  writerName = name;
  sendingToFile = true;
  // Room for one piece and the line that overflows it, taken once and kept.
  text.reserve(2 * PIECE_SIZE);
  writer.open(name);
}

bool OutputText::sending(size_t length) {
  if (!sendingToFile || length < PIECE_SIZE) return false;
  send(length);
  return true;
}

void OutputText::send(size_t length) {
  std::string_view piece(text.data(), length);
  if (atTextStart) {
    piece = withoutLeadingBreaks(piece);
    // A piece of breaks only, such as "\n\n", leaves the start pending, so the next piece is
    // trimmed too.
    atTextStart = piece.empty();
  }
  writer.append(piece);
  text.erase(0, length);
}

std::string_view OutputText::finished(size_t length) const {
  std::string_view kept(text.data(), length);
  return atTextStart ? withoutLeadingBreaks(kept) : kept;
}

bool OutputText::openSaveClose(const std::string& name, size_t length) {
  if (!sendingToFile || name != writerName) return SafeFile::write(name, finished(length));
  send(length);
  sendingToFile = false;
  return writer.commit();
}
