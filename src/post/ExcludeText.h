// The editing stage that drops whole posts: a post whose body holds a text of the exclusion
// list leaves the working text, header and all.
#ifndef TAVU_POST_EXCLUDETEXT_H
#define TAVU_POST_EXCLUDETEXT_H

#include <string>
#include <string_view>
#include <vector>

#include "bytes/NeedleSet.h"
#include "thread/WorkingText.h"

class ExcludeText {
 public:
  // `list_of_items` names the exclusion list. With `firstLine` line 1 (the draw) is copied
  // to the output; `naming` says how the output is named.
  ExcludeText(const std::string& list_of_items, bool firstLine, const OutputNaming& naming);

  // Reads `input` and the list, and writes the working text without the excluded posts.
  // False, with the error text in inquiry(), when a file cannot be read or written or
  // line 1 cannot be read.
  bool altering(const std::string& input);
  // The name of the file written.
  std::string altered() const { return outputName; }
  std::string inquiry() const { return errorText(failure_); }
  const Failure& failure() const { return failure_; }

  // True when some entry occurs in `line`.
  bool searchingItem(std::string_view line) const;

  // The stage's work on a text in memory with the entries `list`: false (e22) when line 1
  // cannot be read; otherwise the output is in result().
  bool transforming(std::string_view text, const std::vector<std::string>& list);
  std::string_view result() const { return working.posts().finished(); }

 private:
  // Loads the entries from the list file; false (e24) when it cannot be read.
  bool readingToProduceArray();
  // Passes the posts after line 1 to the output, leaving out every post that holds an entry.
  void excludingPosts();

  OutputNaming naming;
  std::vector<std::string> entries;
  NeedleSet entrySet;  // the entries, searched for in one pass over a line
  Failure failure_;
  std::string listName;
  std::string outputName;
  WorkingText working;
};

#endif
