// The editing stage that unites post headers which a copy split over three lines (the post
// number with the first "：", the name, the second "：" with date, time and ID) into one
// header of the normalised form, so that every later stage sees one-line headers.
#ifndef TAVU_POST_FORMDATELINE_H
#define TAVU_POST_FORMDATELINE_H

#include <array>
#include <string>
#include <string_view>

#include "thread/WorkingText.h"

class FormDateLine {
 public:
  // `firstLine`: line 1 goes to the output; `naming`: how the output is named.
  FormDateLine(bool firstLine, const OutputNaming& naming);

  // Reads the working file `input`, unites its split headers and writes the result. False,
  // with inquiry(), when the input or its line 1 cannot be read or the output cannot be
  // written.
  bool altering(const std::string& input);
  // The name of the file written by a successful altering().
  std::string altered() const { return outputName; }
  // The error text of a failed altering() or transforming().
  std::string inquiry() const { return errorText(failure_); }
  const Failure& failure() const { return failure_; }

  // The stage's work on a whole working text, line 1 first. False, with inquiry(), when
  // line 1 cannot be read.
  bool transforming(std::string_view text);
  // The text produced by transforming(), as it is written.
  std::string_view result() const { return working.posts().finished(); }

 private:
  // Copies of the last three lines read, oldest first: the reader's lines last only until it
  // reads on. Every line leaves the ring two lines after it came in, unless it became part of
  // a header.
  using Ring = std::array<std::string, 3>;
  // Fills the ring with `n` one-space lines and returns its size.
  size_t produceRingBuffer(size_t n);
  void blankRingBuffer();
  void pushing(std::string_view line);
  // The header that the ring's three lines form, when they are a split header; `line` is the
  // line read last, the ring's newest.
  bool unitedHeader(const Line& line, std::string& header) const;
  // Unites the lines after line 1 into the posts.
  void uniting();

  OutputNaming naming;
  Ring ring;
  Failure failure_;
  std::string outputName;
  WorkingText working;
};

#endif
