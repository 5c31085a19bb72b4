// The output of an editing stage, assembled post by post: body lines are added to the current
// post, clear() starts the next post (dropping the current one unless it was listed), and
// listing() appends the current post's header and body to the output.
#ifndef TAVU_TEXT_POSTBUFFER_H
#define TAVU_TEXT_POSTBUFFER_H

#include <string>
#include <string_view>

class PostBuffer {
 public:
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

  // The output assembled so far.
  const std::string& text() const { return resultText; }
  // The output without the line breaks at its very start.
  std::string_view finished() const;

  // Writes finished() to `name` (safely); false when the file cannot be written.
  bool openSaveClose(const std::string& name) const;

 private:
  std::string headerLine;
  std::string postText;
  std::string resultText;
};

#endif
