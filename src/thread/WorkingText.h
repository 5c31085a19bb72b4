// What the editing stages share around their own walk of the posts: the working text read
// line by line, line 1 read by its limit and, when it holds the draw, put first in the output
// as a post of its own; then the output named and written. A text read from a file goes to
// a temporary file beside its output as the stage walks it, so that neither is held whole;
// the output is named when the stage names it. The stages differ only in their message
// numbers, handed over as a table.
#ifndef TAVU_THREAD_WORKINGTEXT_H
#define TAVU_THREAD_WORKINGTEXT_H

#include <string>
#include <string_view>

#include "files/LineReader.h"
#include "files/TimeName.h"
#include "thread/DateFollowed.h"
#include "thread/Failure.h"
#include "thread/PostBuffer.h"

// One editing stage's errors for the failures around its work.
struct EditingMessages {
  ErrorCode cannotOpen;  // the input cannot be read
  ErrorCode line1Read;   // line 1 missing or of BUFFER_SIZE bytes or more
  ErrorCode cannotSave;  // the output cannot be written
};

class WorkingText {
 public:
  // With `firstLine` line 1 is the draw and goes to the output; otherwise it is dropped.
  WorkingText(bool firstLine, const EditingMessages& messages);
  // The lines are views into the text read.
  WorkingText(const WorkingText&) = delete;
  WorkingText& operator=(const WorkingText&) = delete;

  // Opens the file `input`, to be read as the lines are walked, and reads its line 1; false
  // with the stage's failure in `error`.
  bool read(const std::string& input, Failure& error);
  // Takes `text`, which must outlive the walk of lines(): reads line 1; false with the
  // stage's failure in `error` when it cannot be read.
  bool take(std::string_view text, Failure& error);

  // Line 1 of the text taken.
  std::string_view line1() const { return line1_; }
  // The lines after line 1, of any length. Read from a file, a line holds until the next.
  LineReader& lines() { return lines_; }
  // The output, with line 1 in it when it is the draw.
  PostBuffer& posts() { return posts_; }
  // The number of the post being walked (the digits its header starts with); empty before the
  // first header.
  std::string_view postNumber() const { return std::string_view(postNumber_, postNumberSize_); }

  // Walks the lines after line 1 post by post: a header lists the post before it, followed
  // by `tail`, and starts its own; every other line goes to body(bytes), which answers false
  // to end the walk at once (the walk then answers false). The last post is listed at the end.
  // While a body line is handled, postNumber() tells the post it belongs to.
  template <class Body>
  bool walkingPosts(Body body, std::string_view tail = std::string_view()) {
    Line line;
    while (lines_.next(line)) {
      if (DateFollowed::quickDateLine(line) > 0) {
        posts_.listing(tail);
        posts_.clear(line.bytes);
        notingPostNumber(line.bytes);
      } else if (!body(line.bytes)) {
        return false;
      }
    }
    posts_.listing(tail);
    return true;
  }
  const PostBuffer& posts() const { return posts_; }

  // Names the output as `naming` says and writes the posts to it; false with the stage's
  // failure in `error` when the input could not be read to its end or the output cannot be
  // written.
  bool write(const OutputNaming& naming, std::string& outputName, Failure& error);
  // The same in two steps, for a stage that takes other names while it works: the output's
  // name first, then the writing.
  const std::string& naming(const OutputNaming& naming);
  bool saving(Failure& error);
  const std::string& outputName() const { return outputName_; }

 private:
  // Reads line 1 and puts it first in the output when it is kept.
  bool takingLine1(Failure& error);
  // True when the input was read whole as it is (LineReader::complete()); else false with the
  // stage's failure in `error`.
  bool readWhole(Failure& error);
  // Keeps the digits `header` starts with, as postNumber(). A header has at most five (a
  // rebuilt one); more are cut, which no header test lets through.
  void notingPostNumber(std::string_view header) {
    size_t n = 0;
    while (n < sizeof postNumber_ && n < header.size() && header[n] >= '0' && header[n] <= '9') {
      postNumber_[n] = header[n];
      ++n;
    }
    postNumberSize_ = n;
  }

  bool firstLine;
  const EditingMessages& messages;
  std::string input_;
  std::string line1_;  // a copy: the reader's lines last only until it reads on
  std::string outputName_;
  char postNumber_[16] = {};
  size_t postNumberSize_ = 0;
  LineReader lines_{std::string_view()};
  PostBuffer posts_;
};

#endif
