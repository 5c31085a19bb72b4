// Which texts of a list (needles: exclusion entries, separators, the drafts of the replacement
// table) occur in a line, found with one pass over the line however many needles there are.
// A line that holds none of a few rare bytes of the needles is done at once. Where the
// processor has a wide form of the test, the line is then looked over many bytes at a time for
// the places where the first three bytes of a needle may stand, and only the needles that may
// begin there are compared; most lines have no such place. Otherwise, for a line of a few
// bytes, and where those places are too many, the needles make one automaton that reads the
// line byte by byte and notes every needle that ends at each byte. A list too long for it is
// searched needle by needle. Every way gives the same answers.
#ifndef TAVU_BYTES_NEEDLESET_H
#define TAVU_BYTES_NEEDLESET_H

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "bytes/ByteScan.h"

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
  void grouping();
  // False only when no needle can occur in `text`: it holds none of the anchors.
  bool mayOccur(std::string_view text) const;
  size_t searchedOneByOne(std::string_view text, size_t from) const;
  // The first needle found: of `found`, or of `open` (a bit each, all before those of `found`)
  // where they occur in `text`.
  size_t searching(std::string_view text, uint64_t open, uint64_t found) const;
  // The needles of `open` (a bit each) that occur in `text`, read by the automaton; the walk
  // may stop once it found the first of `open`, before which no needle is asked for.
  uint64_t walking(std::string_view text, uint64_t open) const;
  // True when needle `i` occurs at `at` in `text`.
  bool occursAt(std::string_view text, size_t at, size_t i) const;
  // The same, the needles compared at the places where `starts` finds that one may begin, and
  // the automaton reading the rest of the text if those places take too long. `places` and
  // `groups` are what `starts` found in the first 64 bytes.
  uint64_t comparingAtStarts(std::string_view text, uint64_t open,
                             bytescan::NeedleStartsForm starts, uint64_t places,
                             uint8_t* groups) const;

  std::vector<std::string> needles;
  bool automaton = false;
  // The automaton: the state after reading a byte in a state, and for each state the needles
  // (a bit each) that end there. State 0 is the start.
  std::unique_ptr<uint16_t[]> next;
  std::vector<uint64_t> ending;
  uint64_t empty = 0;  // the empty needles, which occur everywhere
  size_t longest = 0;  // the length of the longest needle
  // A few bytes, one of each needle (the one least likely in a pick line), of which a text
  // must hold at least one for any needle to occur in it; none when that test would not pay.
  std::string anchors;
  // The needles sorted into eight groups by their first three bytes, for the wide form, and
  // for each set of groups (a bit each) the needles in them.
  bytescan::NeedleTables tables = {};
  std::vector<uint64_t> groupNeedles;
  // The first eight bytes of each needle as one word read from memory, with the mask of the
  // bytes it has, so that most needles are compared at a place with one test.
  struct Beginning {
    uint64_t bytes;
    uint64_t mask;
  };
  std::vector<Beginning> beginnings;
};

#endif
