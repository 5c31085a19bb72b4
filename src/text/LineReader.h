// Hands out the lines of a text held in memory as views into it, and knows the system's
// read limits. A line is the bytes up to "\n" (not included) with one trailing "\r"
// removed, so a text saved with CRLF line ends reads exactly like one with LF. The bytes
// after the last "\n" form a last line when there are any.
#ifndef TAVU_TEXT_LINEREADER_H
#define TAVU_TEXT_LINEREADER_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Read limits, the terminator included: a limited read takes lines of at most limit - 1 bytes.
constexpr size_t BUFFER_SIZE = 2048;     // settings, lists, line-1 reads of the editing stages
constexpr size_t TO_BUFFER_SIZE = 384;   // line 1 in the finding stages, rows of drafo.csv
constexpr size_t REMOVE_LIST_SIZE = 256; // lines of remove_e.txt

class LineReader {
 public:
  explicit LineReader(std::string_view text) : text_(text) {}

  // The next line, of any length. False at the end of the text.
  bool next(std::string_view& line);

  // The next line when it holds fewer than `limit` bytes. False at the end of the text or
  // at a longer line; tooLong() tells the two apart. A refused line is not consumed.
  bool next(std::string_view& line, size_t limit);
  bool tooLong() const { return tooLong_; }

  // True when every byte has been handed out.
  bool atEnd() const { return position_ >= text_.size(); }

 private:
  // The position of the first "\n" at or after `from`; the text's size when there is none.
  size_t lineEnd(size_t from);

  std::string_view text_;
  size_t position_ = 0;
  bool tooLong_ = false;
  // The line breaks among the 64 bytes from blockStart_, a bit each: most lines are short,
  // and finding their ends a block at a time costs less than a search per line.
  static constexpr size_t NO_BLOCK = SIZE_MAX;
  size_t blockStart_ = NO_BLOCK;
  uint64_t breaks_ = 0;
};

// Reads the whole file into `text`; false when it cannot be opened or read.
bool readTextFile(const std::string& name, std::string& text);

// A working text read whole from its file. The file is mapped into memory rather than copied,
// so a text of any size costs neither a copy nor fresh memory; a file that cannot be mapped is
// read into a string instead. The bytes live as long as the object.
class TextFile {
 public:
  TextFile() = default;
  ~TextFile();
  TextFile(const TextFile&) = delete;
  TextFile& operator=(const TextFile&) = delete;

  // Reads the file `name`, giving up what was read before; false when it cannot be opened or
  // read.
  bool read(const std::string& name);
  std::string_view text() const { return text_; }

 private:
  void release();

  std::string_view text_;
  const char* mapped = nullptr;
  size_t mappedSize = 0;
  std::string copy;
};

#endif
