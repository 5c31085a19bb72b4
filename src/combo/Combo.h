// The combination stage: refuses a line 1 that holds no Loto 7 draw, and replaces every pick
// line labelled "8to7" to "11to7" by all its seven-number picks, which go through an expansion
// file ("cmb" name, printed on standard output) and are read back into the post. Lines with a
// five- or six-number label ("6to5" to "10to6") are dropped. A labelled line that cannot be
// expanded (a poster's slip) stays as it stands, and the user is told of it.
#ifndef TAVU_COMBO_COMBO_H
#define TAVU_COMBO_COMBO_H

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/TimeName.h"
#include "thread/WorkingText.h"

// A combination label and the size of the picks it asks for.
struct ComboLabel {
  std::string_view label;
  int targetSize;
};

class Combo {
 public:
  // `firstLine`: line 1 goes to the output; `naming`: whether the output is written over
  // who.txt. The stage always draws fresh serial numbers for the names it takes.
  Combo(bool firstLine, const OutputNaming& naming);

  // Reads `inFile` and writes the edited text. False, with nothing written but the expansion
  // files made so far, on any failure.
  bool altering(const std::string& inFile);
  // The file written by a successful altering().
  std::string altered() const { return working.outputName(); }
  std::string inquiry() const { return errorText(failure_); }
  const Failure& failure() const { return failure_; }

  // The stage's work on the whole input text: checks line 1, takes the output name and
  // passes the posts through, expanding labelled lines through expansion files in the current
  // directory. The edited text is then in result().
  bool transforming(std::string_view input);
  std::string_view result() const { return working.posts().finished(); }
  // The names of the expansion files taken, in order, also after a failure: the chain prints
  // them.
  const std::vector<std::string>& names() const { return comboNames; }
  // What the user is told of the labelled lines that could not be expanded and stay in the
  // text as they stand, one notice a line: the chain prints them.
  const std::vector<std::string>& notices() const { return refusals; }

  // Adds every line of an expansion, as its file holds it, to the current post.
  void acquiring(std::string_view expansion);

  // The first label, in the order of the label table, that occurs anywhere in the line;
  // nullptr when none does. "18to7" holds "8to7".
  static const ComboLabel* searchingItemSequence(std::string_view line);

 private:
  bool expandingLabelled(std::string_view line, const ComboLabel& label);
  // Takes the next expansion file's name.
  std::string takingName();
  // Tells of a labelled line the expander refused with `error`.
  void refusing(std::string_view line, const ComboLabel& label, ErrorCode error);
  // Checks line 1, names the output and walks the posts of the text taken.
  bool combiningPosts();

  OutputNaming naming;  // with a fresh serial number for every name
  // The names of the expansion files, loaded from serial.txt at the stage's first label and
  // drawn from it for every label after: each draws a fresh serial number, as a new object
  // would, without reading back the number the stage has just written.
  std::optional<TimeName> comboTimeName;
  Failure failure_;
  std::vector<std::string> comboNames;
  std::vector<std::string> refusals;
  WorkingText working;
};

#endif
