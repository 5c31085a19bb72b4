#include "post/FormDateLine.h"

#include <utility>

#include "files/LineReader.h"
#include "files/TimeName.h"
#include "thread/DateFollowed.h"

namespace {

const std::string_view ID_MARK = " ID:";
const std::string_view SPACE = " ";
const EditingMessages MESSAGES = {ErrorCode::E27_FORM_IN, ErrorCode::E28_FORM_LINE1,
                                  ErrorCode::E13_FORM_SAVE};

}  // namespace

FormDateLine::FormDateLine(bool firstLine, const OutputNaming& naming)
    : naming(naming), working(firstLine, MESSAGES) {}

bool FormDateLine::altering(const std::string& input) {
  if (!working.read(input, failure_)) return false;
  uniting();
  return working.write(naming, outputName, failure_);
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

bool FormDateLine::unitedHeader(const Line& line, std::string& header) const {
  std::string_view last = ring[2];
  if (last.find(ID_MARK) == std::string_view::npos) return false;
  // A header that is whole on its own line is left alone: joined to the two lines before
  // it, it would swallow them (a pick line before it starts with digits, as a post number
  // does).
  if (DateFollowed::quickDateLine(line) > 0) return false;
  std::string joined;
  joined.reserve(ring[0].size() + ring[1].size() + last.size() + 2);
  joined.append(ring[0]).append(ring[1]).append(SPACE).append(last).append(SPACE);
  DateFollowed recogniser(joined);
  if (recogniser.dateLine() <= 0) return false;
  header = recogniser.interposed();
  return true;
}

bool FormDateLine::transforming(std::string_view text) {
  if (!working.take(text, failure_)) return false;
  uniting();
  return true;
}

void FormDateLine::uniting() {
  PostBuffer& posts = working.posts();
  produceRingBuffer(3);
  std::string header;
  Line line;
  while (working.lines().next(line)) {
    pushing(line.bytes);
    if (unitedHeader(line, header)) {
      posts.listing();
      posts.clear(header);
      blankRingBuffer();
      continue;
    }
    posts.add(ring[0]);
  }
  posts.add(ring[1]);
  posts.add(ring[2]);
  posts.listing();
}
