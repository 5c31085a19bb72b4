// Hands out the lines of a text, and knows the system's read limits. A line is the bytes up to
// "\n" (not included) with one trailing "\r" removed, so a text saved with CRLF line ends reads
// exactly like one with LF. The bytes after the last "\n" form a last line when there are any.
// The text is held in memory by the caller, or is a file that the reader reads as it goes,
// through a buffer of its own, so that a file of any size is read without being held whole. A
// file in UTF-8 is read as its CP932 form, converted as it is read.
#ifndef TAVU_FILES_LINEREADER_H
#define TAVU_FILES_LINEREADER_H

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "bytes/ByteScan.h"
#include "bytes/Line.h"
#include "files/Encoding.h"

// Read limits, the terminator included: a limited read takes lines of at most limit - 1 bytes.
constexpr size_t BUFFER_SIZE = 2048;      // settings, lists, line-1 reads of the editing stages
constexpr size_t TO_BUFFER_SIZE = 384;    // line 1 in the finding stages, rows of drafo.csv
constexpr size_t REMOVE_LIST_SIZE = 256;  // lines of remove_e.txt

class LineReader {
 public:
  // The lines of `text`, which must outlive the reader and its lines.
  explicit LineReader(std::string_view text) : text_(text) {}

  // The lines of the file `name`, judged UTF-8 or Shift-JIS from its bytes (a file this run
  // wrote in UTF-8 is known to be). A line is then a view into the reader's buffer that holds
  // until the next call of next(). False when the file cannot be opened or is no regular
  // file.
  LineReader() = default;
  bool open(const std::string& name);
  ~LineReader();
  LineReader(LineReader&& other) noexcept;
  LineReader& operator=(LineReader&& other) noexcept;

  // The next line, of any length. False at the end of the text.
  bool next(Line& line) {
    size_t at = position_ - markedStart_;
    if (at >= markedSize_ || !markedLine(at, line)) return nextFar(line);
    position_ = markedStart_ + at;
    return true;
  }

  // Calls take(line) for every line from here to the end of the text, the lines next() would
  // hand out; take() must not use the reader. Within a marked stretch the place of the next
  // line stays in a register of the loop rather than in the reader, so that finding a line
  // waits on the line before it no longer than the marks take (the finding stage's scan ran
  // a tenth faster so).
  template <class Take>
  void eachLine(Take take) {
    Line line;
    size_t at = position_ - markedStart_;
    for (;;) {
      if (at >= markedSize_ || !markedLine(at, line)) {
        position_ = markedStart_ + at;
        if (!nextFar(line)) return;
        at = position_ - markedStart_;
      }
      take(line);
    }
  }

  // The next line when it holds fewer than `limit` bytes. False at the end of the text or
  // at a longer line; tooLong() tells the two apart. A refused line is not consumed.
  bool next(std::string_view& line, size_t limit);
  bool tooLong() const { return tooLong_; }

  // True when reading the file failed after it was opened: the lines handed out were not all
  // of it.
  bool failed() const { return failed_; }
  // True when the lines handed out were the whole file as it is: reading did not fail, and a
  // thread judged UTF-8 from its first piece proved to be UTF-8 (its judgement is settled now,
  // from the rest of the file, when the reading stopped before the end). A stage asks this
  // before it ends its output.
  bool complete() const;

 private:
  using BlockMarks = bytescan::BlockMarks;

  // The line that starts `at` bytes into the marked stretch (a place where one may start),
  // when it ends within the 64 bytes from there; `at` then moves past it.
  bool markedLine(size_t& at, Line& line) const {
    // The 64 bytes from the line's start are put together from the marks of the two blocks
    // they lie in, without a test of where in the blocks the line starts or ends.
    const BlockMarks& here = marks_[at / 64];
    const BlockMarks& after = marks_[at / 64 + 1];
    unsigned shift = static_cast<unsigned>(at % 64);
    auto from = [shift](uint64_t first, uint64_t second) {
      return first >> shift | second << 1 << (63 - shift);
    };
    uint64_t ahead = from(here.breaks, after.breaks);
    if (ahead == 0) return false;
    const char* start = text_.data() + markedStart_ + at;
    size_t length = static_cast<size_t>(__builtin_ctzll(ahead));
    at += length + 1;
    if (length > 0 && start[length - 1] == '\r') --length;
    line.bytes = std::string_view(start, length);
    uint64_t within = (uint64_t(1) << length) - 1;  // a line that ends in the 64 bytes: length < 64
    line.masks.digits = from(here.masks.digits, after.masks.digits) & within;
    line.masks.first = from(here.masks.first, after.masks.first) & within;
    line.masks.second = from(here.masks.second, after.masks.second) & within;
    line.marked = true;
    return true;
  }
  // next() for a line that does not end in the marked stretch.
  bool nextFar(Line& line);
  // Marks the stretch of blocks from `from`; the bytes past the ones at hand have no marks.
  void markingFrom(size_t from);
  // The position of the first "\n" at or after position_, reading on from the file while
  // there is none among the bytes read; the text's size when the text ends first.
  size_t lineEnd();
  // Moves the line being read to the front of the buffer and reads on behind it. False at
  // the end of the file.
  bool readingOn();
  // Reads the next bytes of the file into the `room` bytes at `into`, converted when the file
  // is UTF-8; the number placed, 0 at the end of the file (or when reading failed).
  size_t filling(char* into, size_t room);
  // Judges the file being read from the bytes at hand and, when they do not tell, from the
  // rest of it; reads it again from its start in its CP932 form when it is UTF-8.
  bool judging(const std::string& name);
  // Opens `name` anew for reading, through a converter when `utf8`.
  bool opening(const std::string& name, bool utf8);
  void closing();

  std::string_view text_;
  size_t position_ = 0;
  bool tooLong_ = false;
  bool failed_ = false;
  // The file being read: the bytes read so far that are not used up sit in buffer_, and
  // text_ views them. fileLeft_ is the size the file had left to read, a hint for a buffer
  // that must grow for one long line.
  int descriptor_ = -1;
  std::unique_ptr<char[]> buffer_;
  size_t capacity_ = 0;
  size_t fileLeft_ = 0;
  // A UTF-8 file's bytes, read into `raw_` and converted into the buffer; rawLeft_ views those
  // read and not yet converted.
  std::unique_ptr<Utf8ToCp932> converter_;
  std::unique_ptr<char[]> raw_;
  std::string_view rawLeft_;
  // The name of the file when it is the thread whose UTF-8 judgement waits on this reading.
  std::string thread_;
  // Lines are found a stretch of MARKED_BLOCKS blocks of 64 bytes at a time: the stretch from
  // markedStart_ is marked at once, and one block more, so that a short line starting in the
  // stretch ends in it. markedSize_ is the number of bytes from markedStart_ at which a line
  // may start: 0 when nothing is marked.
  static constexpr size_t MARKED_BLOCKS = 64;
  size_t markedStart_ = 0;
  size_t markedSize_ = 0;
  BlockMarks marks_[MARKED_BLOCKS + 1];
};

// Reads the whole file into `text`, its CP932 form when it is in UTF-8; false when it cannot be
// opened or read.
bool readTextFile(const std::string& name, std::string& text);
// Reads the whole file into `bytes` as it is; false when it cannot be opened or read.
bool readBytesFile(const std::string& name, std::string& bytes);

#endif
