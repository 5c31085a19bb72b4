// The output of an editing stage, assembled post by post: body lines are added to the current
// post, listing() appends the current post's header and body to the output, and clear()
// starts the next post (dropping the current one unless it was listed). A listed post takes
// no more lines and is listed once: clear() comes next. The output is kept in
// memory, or, after writingAhead(), written to a temporary file as it grows, a long post as
// well (a post dropped after that is cut off the file again), so that an output of any size
// needs little memory; openSaveClose() then names the file.
#ifndef TAVU_THREAD_POSTBUFFER_H
#define TAVU_THREAD_POSTBUFFER_H

#include <string>
#include <string_view>

#include "files/OutputText.h"

class PostBuffer {
 public:
  PostBuffer();

  // Reserves room for an output of about `bytes` bytes.
  void reserve(size_t bytes);

  // Appends the line and "\n" to the current post's body.
  void add(std::string_view line);
  // Starts a new post with an empty body and the given header.
  void clear(std::string_view header);
  // Appends the header, "\n" and the body of the current post to the output.
  void listing();
  // The same, followed by `tail`.
  void listing(std::string_view tail);

  // Sends the output from now on, as it grows, to a temporary file in the directory of
  // `beside`; openSaveClose(name) ends it as the file `name`. A file that cannot be written
  // makes openSaveClose fail, as it would without this.
  void writingAhead(const std::string& beside);

  // The output without the line breaks at its very start; what was sent to the file is no
  // longer in it.
  std::string_view finished() const;

  // Writes finished() to `name` (safely), or ends the file that writingAhead() began as
  // `name`; false when the file cannot be written.
  bool openSaveClose(const std::string& name);

 private:
  // The output, then the current post (its header, "\n" and its body) whether or not it is
  // listed yet: a line is copied once, not into the post and again into the output.
  // Positions are those of OutputText: bytes up to listedEnd are listed, and an unlisted post
  // is cut off by clear().
  OutputText output;
  size_t listedEnd = 0;
  bool listed = false;
};

#endif
