// What the editing stages share around their own walk of the posts: the working text read
// whole, line 1 read by its limit and, when it holds the draw, put first in the output as a
// post of its own; then the output named, written as it grows, and finished. The stages differ only in their
// message numbers, handed over as a table.
#ifndef TAVU_POST_WORKINGTEXT_H
#define TAVU_POST_WORKINGTEXT_H

#include <string>
#include <string_view>

#include "text/LineReader.h"
#include "text/PostBuffer.h"

// One editing stage's messages for the failures around its work.
struct EditingMessages {
  const char* cannotOpen;  // completed by the file name and " )"
  const char* line1Read;   // line 1 missing or of BUFFER_SIZE bytes or more
  const char* cannotSave;  // completed by the file name and " )"
};

class WorkingText {
 public:
  // With `firstLine` line 1 is the draw and goes to the output; otherwise it is dropped.
  WorkingText(bool firstLine, const EditingMessages& messages);
  // The lines are views into the text read.
  WorkingText(const WorkingText&) = delete;
  WorkingText& operator=(const WorkingText&) = delete;

  // Opens the file `input`, to be read as the lines are walked, and reads line 1; false with
  // the stage's message in `error`.
  bool read(const std::string& input, std::string& error);
  // Takes `text`, which must outlive the walk of lines(): reads line 1; false with the
  // stage's message in `error` when it cannot be read.
  bool take(std::string_view text, std::string& error);

  // The lines after line 1, of any length. Read from a file, a line holds until the next.
  LineReader& lines() { return lines_; }
  // The output, with line 1 in it when it is the draw.
  PostBuffer& posts() { return posts_; }
  const PostBuffer& posts() const { return posts_; }

  // Names the output ("who.txt" with `whoText`, else a fresh name); the posts listed from now
  // on are written to it as the output grows.
  void naming(bool whoText, bool serialNumber, std::string& outputName);
  // Finishes the output named by naming(); false with the stage's message in `error` when the
  // input could not be read to its end or the output cannot be written.
  bool write(const std::string& outputName, std::string& error);

 private:
  // Reads line 1 and puts it first in the output when it is kept.
  bool takingLine1(std::string& error);

  bool firstLine;
  const EditingMessages& messages;
  std::string input;
  LineReader lines_{std::string_view()};
  PostBuffer posts_;
};

#endif
