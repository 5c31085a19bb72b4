#include "files/OutputText.h"

#include <algorithm>
#include <limits>

#include "os/System.h"

namespace {
// The room readied at once, ahead of the text.
constexpr size_t READY_STEP = size_t(1) << 16;
}  // namespace

void OutputText::writingTo(const std::string& name, TextForm form) {
  sendingToFile = true;
  // Room for one piece and the line that overflows it, taken once and kept.
  text.reserve(2 * PIECE_SIZE);
  placesAsGiven = form.asGiven();
  writer.open(name, form);
}

void OutputText::writingAhead(const std::string& beside, TextForm form) {
  sendingToFile = true;
  text.reserve(2 * PIECE_SIZE);
  placesAsGiven = form.asGiven();
  writer.openBeside(beside, form);
}

void OutputText::startingWithByteOrderMark() { writer.startingWithByteOrderMark(); }

void OutputText::marking() {
  cutMark = size();
  // Everything appended is in the file already: the file may be cut back to its end now.
  if (sendingToFile && text.empty()) writer.marked();
}

void OutputText::send(std::string_view piece) {
  // The place the text may be cut back to lies in this piece: the writer notes where it falls
  // in the file, which need not be where it falls in the text. In a file of the bytes as given
  // every place is where it falls in the text: the piece goes in one write.
  if (!placesAsGiven && cutMark > sent && cutMark <= sent + piece.size()) {
    size_t before = cutMark - sent;
    sendingBytes(piece.substr(0, before));
    writer.marked();
    piece.remove_prefix(before);
  }
  sendingBytes(piece);
}

void OutputText::sendingBytes(std::string_view piece) {
  sent += piece.size();
  if (atTextStart) {
    size_t breaks = piece.find_first_not_of('\n');
    if (breaks == std::string_view::npos) breaks = piece.size();
    dropped += breaks;
    piece.remove_prefix(breaks);
    atTextStart = piece.empty();
  }
  writer.append(piece);
}

void OutputText::appendingLarge(std::string_view data) {
  send(text);
  text.clear();
  send(data);
}

void OutputText::sendingPiece(size_t length) {
  send(std::string_view(text.data(), length));
  text.erase(0, length);
}

void OutputText::readying() {
  if (text.data() != readiedData) {
    // The text moved to a larger room: nothing of it is readied yet.
    readiedData = text.data();
    readied = 0;
  }
  size_t end = std::min(text.capacity(), std::max(readied, text.size()) + READY_STEP);
  if (end > readied) os::adviseWriting(&text[0] + readied, end - readied);
  readied = end;
  readyBefore = end < text.capacity() ? end - READY_STEP / 2 : std::numeric_limits<size_t>::max();
}

void OutputText::cutBack(size_t size) {
  if (size >= sent) {
    text.resize(size - sent);
    return;
  }
  text.clear();
  if (size <= dropped) {
    // Back among the dropped line breaks: the file is empty again.
    writer.cutBack(0);
    dropped = size;
    atTextStart = true;
  } else {
    writer.cutBack(size - dropped);  // the last place marked
  }
  sent = size;
}

std::string_view OutputText::finished(size_t length) const {
  std::string_view kept(text.data(), length);
  if (!atTextStart) return kept;
  size_t start = kept.find_first_not_of('\n');
  return start == std::string_view::npos ? std::string_view() : kept.substr(start);
}

bool OutputText::openSaveClose(const std::string& name, size_t length) {
  if (!sendingToFile) return SafeFile::write(name, finished(length));
  // What was sent is in the temporary file: it is ended under `name` whatever name it was
  // begun for, so that no byte sent is lost.
  send(std::string_view(text.data(), length));
  text.erase(0, length);
  sendingToFile = false;
  return writer.commitAs(name);
}
