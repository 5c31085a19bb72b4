#include "post/FormDateLine.h"

#include <utility>

#include "control/ErrorTexts.h"
#include "control/TimeName.h"
#include "post/DateFollowed.h"
#include "text/LineReader.h"

namespace {

const std::string_view ID_MARK = " ID:";
const std::string_view SPACE = " ";

}  // namespace

FormDateLine::FormDateLine(bool firstLine, bool serialNumber, bool whoText)
    : firstLine(firstLine), serialNumber(serialNumber), whoText(whoText) {}

bool FormDateLine::fail(std::string text) {
  errorText = std::move(text);
  return false;
}

bool FormDateLine::altering(const std::string& input) {
  LineReader reader;
  if (!reader.open(input) || reader.failed()) {
    return fail(errors::E27_FORM_IN + input + errors::CLOSE_BRACKET);
  }
  if (!takingLine1(reader)) return false;
  outputName = whoOutputName(whoText, serialNumber, ".txt");
  buffer.writingTo(outputName);
  formingPosts(reader);
  if (reader.failed()) return fail(errors::E27_FORM_IN + input + errors::CLOSE_BRACKET);
  if (!buffer.openSaveClose(outputName)) {
    return fail(errors::E13_FORM_SAVE + outputName + errors::CLOSE_BRACKET);
  }
  return true;
}

size_t FormDateLine::produceRingBuffer(size_t n) {
  for (size_t i = 0; i < n && i < ring.size(); ++i) ring[i] = SPACE;
  return ring.size();
}

void FormDateLine::blankRingBuffer() {
  for (size_t i = 0; i < ring.size(); ++i) pushing(SPACE);
}

void FormDateLine::pushing(std::string_view line) {
  // The strings move round, so that their room is used again.
  std::swap(ring[0], ring[1]);
  std::swap(ring[1], ring[2]);
  ring[2].assign(line);
}

bool FormDateLine::unitedHeader(std::string& header) const {
  std::string_view last = ring[2];
  if (last.find(ID_MARK) == std::string_view::npos) return false;
  // A header that is whole on its own line is left alone: joined to the two lines before
  // it, it would swallow them (a pick line before it starts with digits, as a post number
  // does).
  if (DateFollowed::quickDateLine(last) > 0) return false;
  std::string joined;
  joined.reserve(ring[0].size() + ring[1].size() + last.size() + 2);
  joined.append(ring[0]).append(ring[1]).append(SPACE).append(last).append(SPACE);
  DateFollowed recogniser(joined);
  if (recogniser.dateLine() <= 0) return false;
  header = recogniser.interposed();
  return true;
}

bool FormDateLine::forming(std::string_view text) {
  LineReader reader(text);
  // Two one-space lines come in from the ring for every united header and two at the start.
  buffer.reserve(text.size() + text.size() / 16 + 64);
  if (!takingLine1(reader)) return false;
  formingPosts(reader);
  return true;
}

bool FormDateLine::takingLine1(LineReader& reader) {
  std::string_view line;
  if (!reader.next(line, BUFFER_SIZE)) {
    return fail(std::string(errors::E28_FORM_LINE1) + errors::CLOSE_BRACKET);
  }
  if (firstLine) {
    buffer.add(line);
    buffer.listing();
    buffer.clear("");
  }
  return true;
}

void FormDateLine::formingPosts(LineReader& reader) {
  produceRingBuffer(3);
  std::string header;
  std::string_view line;
  while (reader.next(line)) {
    pushing(line);
    if (unitedHeader(header)) {
      buffer.listing();
      buffer.clear(header);
      blankRingBuffer();
      continue;
    }
    buffer.add(ring[0]);
  }
  buffer.add(ring[1]);
  buffer.add(ring[2]);
  buffer.listing();
}
