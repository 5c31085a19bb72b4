#include "files/LineReader.h"

#include <algorithm>
#include <cstring>

#include "files/PieceSize.h"
#include "files/RunEncoding.h"
#include "files/SafeFile.h"
#include "os/System.h"

namespace {
// The bytes read from a file at once; a longer line makes the buffer grow.
constexpr size_t READ_SIZE = FILE_PIECE;
constexpr size_t BLOCK = 64;
}  // namespace

bool LineReader::open(const std::string& name) {
  // A file this run wrote in UTF-8, or judged already, needs no judging; another is judged
  // from its first bytes.
  bool utf8 = SafeFile::writtenInUtf8(name) || runEncoding::judgedUtf8(name);
  if (!opening(name, utf8)) return false;
  // The thread judged UTF-8 from its first piece: its reading settles the judgement.
  if (utf8 && runEncoding::open(name)) thread_ = name;
  readingOn();
  return utf8 || judging(name);
}

bool LineReader::opening(const std::string& name, bool utf8) {
  closing();
  *this = LineReader();
  descriptor_ = os::openForReading(name, fileLeft_);
  if (descriptor_ < 0) return false;
  if (utf8) {
    converter_ = std::make_unique<Utf8ToCp932>(runEncoding::map());
    raw_.reset(new char[READ_SIZE]);
    os::adviseWriting(raw_.get(), std::min(READ_SIZE, fileLeft_));
  }
  return true;
}

bool LineReader::judging(const std::string& name) {
  EncodingDetector detector;
  detector.feed(text_);
  if (detector.settled()) return true;  // a Shift-JIS file, told from its first bytes
  if (descriptor_ >= 0) {
    // More of the file to look at: it is judged to its end, or until it is settled, without
    // keeping what it reads.
    std::unique_ptr<char[]> piece(new char[READ_SIZE]);
    for (;;) {
      long got = os::readSome(descriptor_, piece.get(), READ_SIZE);
      if (got <= 0) {
        if (got < 0) failed_ = true;
        break;
      }
      detector.feed(std::string_view(piece.get(), static_cast<size_t>(got)));
      if (detector.settled()) break;
    }
    if (detector.encoding() == Encoding::ShiftJis) {
      // Read again from the start as it is.
      if (!opening(name, false)) return false;
      readingOn();
      return true;
    }
  } else if (detector.encoding() == Encoding::ShiftJis) {
    return true;  // the whole file is at hand, as it is
  }
  runEncoding::map().reserve(detector.naturalCodes());
  if (!opening(name, true)) return false;
  readingOn();
  return true;
}

size_t LineReader::filling(char* into, size_t room) {
  if (!converter_) {
    long got = os::readSome(descriptor_, into, room);
    if (got < 0) failed_ = true;
    size_t read = got > 0 ? static_cast<size_t>(got) : 0;
    fileLeft_ -= std::min(fileLeft_, read);
    return read;
  }
  // The file is read a whole piece at a time and converted as far as the room allows: a piece
  // of UTF-8 takes at most twice its size in CP932, and a few bytes more.
  for (;;) {
    if (rawLeft_.empty()) {
      // A thread that proved to be Shift-JIS is read no further: the run goes again.
      if (!thread_.empty() && runEncoding::misjudged()) {
        failed_ = true;
        return 0;
      }
      long got = os::readSome(descriptor_, raw_.get(), READ_SIZE);
      if (got < 0) failed_ = true;
      if (got <= 0) {
        size_t made = converter_->finish(into);
        if (got == 0 && !thread_.empty()) {
          runEncoding::readThrough(thread_, converter_->invalid());
          if (runEncoding::misjudged()) failed_ = true;
        }
        return made;
      }
      size_t read = static_cast<size_t>(got);
      fileLeft_ -= std::min(fileLeft_, read);
      rawLeft_ = std::string_view(raw_.get(), read);
    }
    std::string_view piece = rawLeft_.substr(0, (room - Utf8ToCp932::bound(0)) / 2);
    rawLeft_.remove_prefix(piece.size());
    // A piece that ends within a character may give nothing yet: the next one finishes it.
    size_t made = converter_->convert(piece, into);
    // An invalid sequence makes a thread without the byte-order mark Shift-JIS.
    if (converter_->invalid() > 0 && !thread_.empty()) runEncoding::metInvalid(thread_);
    if (made > 0) return made;
  }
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
    converter_ = std::move(other.converter_);
    raw_ = std::move(other.raw_);
    rawLeft_ = other.rawLeft_;
    thread_ = std::move(other.thread_);
    markedSize_ = 0;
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
    size_t wanted = capacity_ == 0
                        ? READ_SIZE
                        : std::max(2 * capacity_, kept + fileLeft_ + rawLeft_.size() + READ_SIZE);
    std::unique_ptr<char[]> larger(new char[wanted]);
    os::adviseLargePages(larger.get(), wanted);
    // The room the reading fills: the line kept and as much of the file as is left.
    os::adviseWriting(larger.get(), std::min(wanted, kept + fileLeft_ + rawLeft_.size()));
    if (kept > 0) std::memcpy(larger.get(), text_.data() + position_, kept);
    buffer_ = std::move(larger);
    capacity_ = wanted;
  } else if (kept > 0) {
    std::memmove(buffer_.get(), text_.data() + position_, kept);
  }
  position_ = 0;
  markedSize_ = 0;
  size_t read = filling(buffer_.get() + kept, capacity_ - kept);
  text_ = std::string_view(buffer_.get(), kept + read);
  if (read > 0) return true;
  closing();
  return false;
}

size_t LineReader::lineEnd() {
  size_t from = position_;
  for (;;) {
    const void* end = std::memchr(text_.data() + from, '\n', text_.size() - from);
    if (end != nullptr) return static_cast<size_t>(static_cast<const char*>(end) - text_.data());
    // No line break among the bytes at hand: read on, and search only the new bytes.
    size_t searched = text_.size() - position_;
    if (!readingOn()) return text_.size();
    from = position_ + searched;
  }
}

void LineReader::markingFrom(size_t from) {
  size_t left = text_.size() - from;
  size_t whole = std::min(left / BLOCK, MARKED_BLOCKS + 1);
  bytescan::markBlocks(text_.data() + from, whole, Line::LETTER_Q, Line::SLASH, marks_);
  for (size_t block = whole; block <= MARKED_BLOCKS; ++block) {
    BlockMarks& marks = marks_[block];
    size_t start = block * BLOCK;
    if (start < left) {
      // The last bytes at hand: marked from a copy, so that nothing after them is read. The
      // copy's zero bytes are neither line breaks nor marked.
      char copy[BLOCK] = {};
      std::memcpy(copy, text_.data() + from + start, left - start);
      bytescan::markBlocks(copy, 1, Line::LETTER_Q, Line::SLASH, &marks);
    } else {
      marks = BlockMarks();
    }
  }
  markedStart_ = from;
  markedSize_ = std::min(left, MARKED_BLOCKS * BLOCK);
}

bool LineReader::nextFar(Line& line) {
  // A line that starts in the stretch with 64 bytes at hand after its start has no break
  // among them: it is long. Otherwise the stretch is marked on from the line's start.
  bool long64 = position_ - markedStart_ < markedSize_ && text_.size() - position_ >= BLOCK;
  while (!long64) {
    if (position_ >= text_.size() && !readingOn()) return false;
    markingFrom(position_);
    if (marks_[0].breaks != 0) return next(line);
    // No line break among the 64 bytes from the line's start, or among the bytes at hand.
    if (text_.size() - position_ >= BLOCK || !readingOn()) break;
  }
  // A long line, or the last one without a line break.
  if (position_ >= text_.size() && !readingOn()) return false;
  size_t end = lineEnd();
  const char* start = text_.data() + position_;
  size_t length = end - position_;
  position_ = end < text_.size() ? end + 1 : end;
  if (length > 0 && start[length - 1] == '\r') --length;
  line = lineOf(std::string_view(start, length));
  return true;
}

bool LineReader::complete() const {
  if (!thread_.empty() && runEncoding::open(thread_)) runEncoding::judgementStands();
  return !failed_ && (thread_.empty() || !runEncoding::misjudged());
}

bool LineReader::next(std::string_view& line, size_t limit) {
  Line candidate;
  if (!next(candidate)) return false;
  if (candidate.bytes.size() + 1 > limit) {
    // Reading may have moved the line in the buffer: it starts where the view does.
    position_ = static_cast<size_t>(candidate.bytes.data() - text_.data());
    tooLong_ = true;
    return false;
  }
  line = candidate.bytes;
  return true;
}

bool readTextFile(const std::string& name, std::string& text) {
  if (!os::readFile(name, text)) return false;
  // A file this run wrote in UTF-8 is one; another is judged from its bytes.
  if (SafeFile::writtenInUtf8(name)) {
    text = cp932FromUtf8(text, runEncoding::map());
  } else {
    runEncoding::toCp932(text);
  }
  return true;
}

bool readBytesFile(const std::string& name, std::string& bytes) {
  return os::readFile(name, bytes);
}
