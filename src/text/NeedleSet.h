// Which texts of a list (needles: exclusion entries, separators, the drafts of the replacement
// table) occur in a line, found with one pass over the line however many needles there are.
// The needles make one automaton that reads the line byte by byte and notes every needle that
// ends at each byte. A list too long for it is searched needle by needle, with the same
// answers.
#ifndef TAVU_TEXT_NEEDLESET_H
#define TAVU_TEXT_NEEDLESET_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class NeedleSet {
 public:
  static constexpr size_t npos = static_cast<size_t>(-1);

  NeedleSet() = default;
  explicit NeedleSet(std::vector<std::string> needles);

  // The smallest index, `from` or above, of a needle that occurs anywhere in `text`; npos when
  // none does. An empty needle occurs in every text.
  size_t firstOccurring(std::string_view text, size_t from = 0) const;

  size_t size() const { return needles.size(); }

 private:
  void building();
  void choosingAnchors();
  // False only when no needle can occur in `text`: it holds none of the anchors.
  bool mayOccur(std::string_view text) const;

  std::vector<std::string> needles;
  bool automaton = false;
  // The automaton: the state after reading a byte in a state, and for each state the needles
  // (a bit each) that end there. State 0 is the start.
  std::vector<uint16_t> next;
  std::vector<uint64_t> ending;
  uint64_t empty = 0;  // the empty needles, which occur everywhere
  size_t longest = 0;  // the length of the longest needle
  // A few bytes, one of each needle (the one least likely in a pick line), of which a text
  // must hold at least one for any needle to occur in it; none when that test would not pay.
  std::string anchors;
};

#endif
