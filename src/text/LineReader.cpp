#include "text/LineReader.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "os/OSSpecific.h"

#if defined(__SSE2__)
namespace {

constexpr size_t BLOCK = 64;

uint64_t breaksIn16(const char* bytes) {
  __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
  return static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, _mm_set1_epi8('\n'))));
}

// The line breaks among the `size` bytes (at most BLOCK) at `bytes`, a bit each.
uint64_t breaksIn(const char* bytes, size_t size) {
  if (size == BLOCK) {
    return breaksIn16(bytes) | breaksIn16(bytes + 16) << 16 | breaksIn16(bytes + 32) << 32 |
           breaksIn16(bytes + 48) << 48;
  }
  uint64_t breaks = 0;
  for (size_t i = 0; i < size; ++i) breaks |= uint64_t(bytes[i] == '\n') << i;
  return breaks;
}

}  // namespace

size_t LineReader::breakFrom(size_t from) {
  for (;;) {
    if (blockStart_ != NO_BLOCK && from >= blockStart_ && from < blockStart_ + BLOCK) {
      uint64_t ahead = breaks_ >> (from - blockStart_);
      if (ahead != 0) return from + static_cast<size_t>(__builtin_ctzll(ahead));
      from = blockStart_ + BLOCK;
    }
    if (from >= text_.size()) return text_.size();
    blockStart_ = from;
    breaks_ = breaksIn(text_.data() + from, std::min(BLOCK, text_.size() - from));
  }
}
#else
size_t LineReader::breakFrom(size_t from) {
  const void* end = std::memchr(text_.data() + from, '\n', text_.size() - from);
  return end ? static_cast<size_t>(static_cast<const char*>(end) - text_.data()) : text_.size();
}
#endif

namespace {
// The bytes read from a file at once; a longer line makes the buffer grow.
constexpr size_t READ_SIZE = size_t(1) << 18;
}  // namespace

bool LineReader::open(const std::string& name) {
  closing();
  *this = LineReader();
  descriptor_ = os::openForReading(name, fileLeft_);
  if (descriptor_ < 0) return false;
  readingOn();
  return true;
}

LineReader::~LineReader() { closing(); }

void LineReader::closing() {
  if (descriptor_ >= 0) os::closeFile(descriptor_);
  descriptor_ = -1;
}

LineReader::LineReader(LineReader&& other) noexcept { *this = std::move(other); }

LineReader& LineReader::operator=(LineReader&& other) noexcept {
  if (this != &other) {
    closing();
    buffer_ = std::move(other.buffer_);
    capacity_ = other.capacity_;
    text_ = other.text_;
    position_ = other.position_;
    tooLong_ = other.tooLong_;
    failed_ = other.failed_;
    descriptor_ = other.descriptor_;
    fileLeft_ = other.fileLeft_;
    blockStart_ = NO_BLOCK;
    breaks_ = 0;
    markedSize_ = 0;
    first_ = other.first_;
    second_ = other.second_;
    other.descriptor_ = -1;
    other.capacity_ = 0;
    other.text_ = std::string_view();
  }
  return *this;
}

bool LineReader::readingOn() {
  if (descriptor_ < 0) return false;
  // The bytes before the current line are used up; the line moves to the front.
  size_t kept = text_.size() - position_;
  if (capacity_ - kept < READ_SIZE / 2) {
    // The first read, or one line that nearly fills the buffer: then room for the rest of the
    // file, as far as it is known, or twice the room, so that a long line costs no more than
    // reading it.
    size_t wanted =
        capacity_ == 0 ? READ_SIZE : std::max(2 * capacity_, kept + fileLeft_ + READ_SIZE);
    std::unique_ptr<char[]> larger(new char[wanted]);
    os::adviseLargePages(larger.get(), wanted);  // the same as reserveLarge, for a plain array
    if (kept > 0) std::memcpy(larger.get(), text_.data() + position_, kept);
    buffer_ = std::move(larger);
    capacity_ = wanted;
  } else if (kept > 0) {
    std::memmove(buffer_.get(), text_.data() + position_, kept);
  }
  position_ = 0;
  blockStart_ = NO_BLOCK;
  breaks_ = 0;
  markedSize_ = 0;
  long got = os::readSome(descriptor_, buffer_.get() + kept, capacity_ - kept);
  size_t read = got > 0 ? static_cast<size_t>(got) : 0;
  text_ = std::string_view(buffer_.get(), kept + read);
  if (got > 0) {
    fileLeft_ -= std::min(fileLeft_, read);
    return true;
  }
  if (got < 0) failed_ = true;
  closing();
  return false;
}

size_t LineReader::lineEnd() {
  size_t from = position_;
  for (;;) {
    size_t end = breakFrom(from);
    if (end < text_.size()) return end;
    // No line break among the bytes at hand: read on, and search only the new bytes.
    size_t searched = text_.size() - position_;
    if (!readingOn()) return text_.size();
    from = position_ + searched;
  }
}

bool LineReader::nextFar(std::string_view& line) {
  if (position_ >= text_.size() && !readingOn()) return false;
  size_t end = lineEnd();
  const char* start = text_.data() + position_;
  size_t length = end - position_;
  position_ = end < text_.size() ? end + 1 : end;
  if (length > 0 && start[length - 1] == '\r') --length;
  line = std::string_view(start, length);
  return true;
}

void LineReader::markingFrom(size_t from) {
  constexpr size_t SIZE = 64;
  size_t left = text_.size() - from;
  size_t whole = std::min(left / SIZE, MARKED_BLOCKS + 1);
  bytescan::markBlocks(text_.data() + from, whole, first_, second_, marks_);
  for (size_t block = whole; block <= MARKED_BLOCKS; ++block) {
    bytescan::BlockMarks& marks = marks_[block];
    size_t start = block * SIZE;
    if (start < left) {
      // The last bytes at hand: marked from a copy, so that nothing after them is read.
      char copy[SIZE] = {};
      std::memcpy(copy, text_.data() + from + start, left - start);
      bytescan::markBlocks(copy, 1, first_, second_, &marks);
      uint64_t held = (uint64_t(1) << (left - start)) - 1;
      marks.breaks &= held;
      marks.masks.digits &= held;
      marks.masks.first &= held;
      marks.masks.second &= held;
    } else {
      marks = bytescan::BlockMarks();
    }
  }
  markedStart_ = from;
  markedSize_ = std::min(left, MARKED_BLOCKS * SIZE);
}

bool LineReader::nextMarkedFar(std::string_view& line, bytescan::LineMasks& masks, bool& marked) {
  // A line that starts in the stretch with 64 bytes at hand after its start has no break
  // among them: it is long. Otherwise the stretch is marked on from the line's start.
  bool long64 = position_ - markedStart_ < markedSize_ && text_.size() - position_ >= 64;
  while (!long64) {
    if (position_ >= text_.size() && !readingOn()) return false;
    markingFrom(position_);
    if (marks_[0].breaks != 0) return next(line, masks, marked);
    // No line break among the 64 bytes from the line's start, or among the bytes at hand.
    if (text_.size() - position_ >= 64 || !readingOn()) break;
  }
  // A long line, or the last one without a line break.
  if (!nextFar(line)) return false;
  masks = bytescan::LineMasks();
  marked = bytescan::lineMasks(line, first_, second_, masks);
  return true;
}

bool LineReader::next(std::string_view& line, size_t limit) {
  std::string_view candidate;
  if (!next(candidate)) return false;
  if (candidate.size() + 1 > limit) {
    // Reading may have moved the line in the buffer: it starts where the view does.
    position_ = static_cast<size_t>(candidate.data() - text_.data());
    tooLong_ = true;
    return false;
  }
  line = candidate;
  return true;
}

bool readTextFile(const std::string& name, std::string& text) { return os::readFile(name, text); }
