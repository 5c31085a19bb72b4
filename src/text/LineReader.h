// Hands out the lines of a text as views into it, and knows the system's read limits. A line
// is the bytes up to "\n" (not included) with one trailing "\r" removed, so a text saved with
// CRLF line ends reads exactly like one with LF. The bytes after the last "\n" form a last
// line when there are any. The text is held in memory by the caller, or is a file that the
// reader reads as it goes, through a buffer of its own, so that a file of any size is read
// without being held whole.
#ifndef TAVU_TEXT_LINEREADER_H
#define TAVU_TEXT_LINEREADER_H

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "text/ByteScan.h"

// Read limits, the terminator included: a limited read takes lines of at most limit - 1 bytes.
constexpr size_t BUFFER_SIZE = 2048;      // settings, lists, line-1 reads of the editing stages
constexpr size_t TO_BUFFER_SIZE = 384;    // line 1 in the finding stages, rows of drafo.csv
constexpr size_t REMOVE_LIST_SIZE = 256;  // lines of remove_e.txt

class LineReader {
 public:
  // The lines of `text`, which must outlive the reader and its lines.
  explicit LineReader(std::string_view text) : text_(text) {}

  // The lines of the file `name`. A line is then a view into the reader's buffer that holds
  // until the next call of next(). False when the file cannot be opened or is no regular
  // file.
  LineReader() = default;
  bool open(const std::string& name);
  ~LineReader();
  LineReader(LineReader&& other) noexcept;
  LineReader& operator=(LineReader&& other) noexcept;

  // The next line, of any length. False at the end of the text.
  bool next(std::string_view& line) {
    // Most lines end among the line breaks already found in the block at hand.
    size_t offset = position_ - blockStart_;
    uint64_t ahead = offset < 64 ? breaks_ >> offset : 0;
    if (ahead == 0) return nextFar(line);
    const char* start = text_.data() + position_;
    size_t length = static_cast<size_t>(__builtin_ctzll(ahead));
    position_ += length + 1;
    if (length > 0 && start[length - 1] == '\r') --length;
    line = std::string_view(start, length);
    return true;
  }

  // Makes next(line, masks, marked) mark, besides the digits, the bytes `first` and `second`.
  void marking(char first, char second) {
    first_ = first;
    second_ = second;
    markedSize_ = 0;
  }
  // The next line, as next(line) hands it out. For a line of at most 64 bytes `marked` is then
  // true and `masks` holds what bytescan::lineMasks(line, first, second, masks) finds, with the
  // bytes chosen by marking(); the marks come from the pass that finds the line's end. For a
  // longer line `marked` is false.
  bool next(std::string_view& line, bytescan::LineMasks& masks, bool& marked) {
    // The 64 bytes from the line's start are put together from the marks of the two blocks
    // they lie in, without a test of where in the blocks the line starts or ends.
    size_t at = position_ - markedStart_;
    if (at >= markedSize_) return nextMarkedFar(line, masks, marked);
    const BlockMarks& here = marks_[at / 64];
    const BlockMarks& after = marks_[at / 64 + 1];
    unsigned shift = static_cast<unsigned>(at % 64);
    auto from = [shift](uint64_t first, uint64_t second) {
      return first >> shift | second << 1 << (63 - shift);
    };
    uint64_t ahead = from(here.breaks, after.breaks);
    if (ahead == 0) return nextMarkedFar(line, masks, marked);
    const char* start = text_.data() + position_;
    size_t length = static_cast<size_t>(__builtin_ctzll(ahead));
    position_ += length + 1;
    if (length > 0 && start[length - 1] == '\r') --length;
    line = std::string_view(start, length);
    uint64_t within = (uint64_t(1) << length) - 1;  // a line that ends in the 64 bytes: length < 64
    masks.digits = from(here.masks.digits, after.masks.digits) & within;
    masks.first = from(here.masks.first, after.masks.first) & within;
    masks.second = from(here.masks.second, after.masks.second) & within;
    marked = true;
    return true;
  }

  // The next line when it holds fewer than `limit` bytes. False at the end of the text or
  // at a longer line; tooLong() tells the two apart. A refused line is not consumed.
  bool next(std::string_view& line, size_t limit);
  bool tooLong() const { return tooLong_; }

  // True when reading the file failed after it was opened: the lines handed out were not all
  // of it.
  bool failed() const { return failed_; }

 private:
  // next() for a line whose end is not among the breaks found so far.
  bool nextFar(std::string_view& line);
  // next(line, masks, marked) for a line that does not end in the marked stretch.
  bool nextMarkedFar(std::string_view& line, bytescan::LineMasks& masks, bool& marked);
  // Marks the stretch of blocks from `from`; the bytes past the ones at hand have no marks.
  void markingFrom(size_t from);
  // The position of the first "\n" at or after position_, reading on from the file while
  // there is none among the bytes read; the text's size when the text ends first.
  size_t lineEnd();
  // The first "\n" at or after `from` among the bytes at hand; the text's size when none.
  size_t breakFrom(size_t from);
  // Moves the line being read to the front of the buffer and reads on behind it. False at
  // the end of the file.
  bool readingOn();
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
  // The line breaks among the 64 bytes from blockStart_, a bit each: most lines are short,
  // and finding their ends a block at a time costs less than a search per line. Without a
  // block, no breaks.
  static constexpr size_t NO_BLOCK = SIZE_MAX;
  size_t blockStart_ = NO_BLOCK;
  uint64_t breaks_ = 0;
  // The marked reading marks a stretch of MARKED_BLOCKS blocks of 64 bytes from markedStart_
  // at once, and one block more, so that a short line starting in the stretch ends in it.
  // markedSize_ is the number of bytes from markedStart_ at which a line may start: 0 when
  // nothing is marked.
  using BlockMarks = bytescan::BlockMarks;
  static constexpr size_t MARKED_BLOCKS = 64;
  size_t markedStart_ = 0;
  size_t markedSize_ = 0;
  BlockMarks marks_[MARKED_BLOCKS + 1];
  char first_ = 0;
  char second_ = 0;
};

// Reads the whole file into `text`; false when it cannot be opened or read.
bool readTextFile(const std::string& name, std::string& text);

#endif
