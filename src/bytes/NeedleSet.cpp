#include "bytes/NeedleSet.h"

#include <algorithm>
#include <cstring>

#include "bytes/ByteScan.h"

namespace {
// The automaton notes a needle as a bit of one word and keeps its table small enough to stay
// in the cache; longer lists are searched needle by needle.
constexpr size_t MOST_NEEDLES = 64;
#ifdef TAVU_FUZZ_SIZES
// The fuzz build makes the automaton for lists of fewer bytes: the same bound, met by its
// inputs of a few kilobytes without a table of up to a megabyte for each.
constexpr size_t MOST_STATES = 192;
#else
constexpr size_t MOST_STATES = 2048;
#endif
constexpr size_t BYTES = 256;
// The anchor test looks for at most this many bytes at once.
constexpr size_t MOST_ANCHORS = 4;
// The wide test tells eight groups of needles apart by the first three bytes.
constexpr size_t GROUPS = 8;
constexpr size_t PLACES = 3;
// The bytes of a needle compared at once.
constexpr size_t WORD = 8;
// A line shorter than this is read by the automaton sooner than it is looked over.
constexpr size_t SHORT_LINE = 8;

// How likely a byte is in the lines of a thread: blanks and digits fill the pick lines, the
// lead bytes of Shift-JIS characters the comments. An anchor is a needle's least likely byte.
int commonness(unsigned char b) {
  if (b == ' ' || (b >= '0' && b <= '9')) return 3;
  if ((b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xEF)) return 2;
  if (b >= 'a' && b <= 'z') return 1;
  return 0;
}

// A group of needles as the wide test sees it: the low and the high halves of the bytes that
// may stand at each of the first three places of its needles (all of them past a needle's
// end), a bit each, its needles, and how often, roughly, it passes a place of a thread's line.
struct Group {
  uint16_t low[PLACES];
  uint16_t high[PLACES];
  uint64_t needles;
  double passing;
};

// The share of the bytes of a thread's lines that are among `high` x `low`, the bytes weighed
// by how common they are.
double share(uint16_t high, uint16_t low) {
  static const std::vector<double> weights = [] {
    static const double byCommonness[] = {1, 2, 4, 40};
    std::vector<double> w(BYTES);
    double total = 0;
    for (size_t b = 0; b < BYTES; ++b) total += w[b] = byCommonness[commonness(uint8_t(b))];
    for (double& x : w) x /= total;
    return w;
  }();
  if (high == 0xFFFF && low == 0xFFFF) return 1;
  double sum = 0;
  for (unsigned h = high; h != 0; h &= h - 1) {
    for (unsigned l = low; l != 0; l &= l - 1) {
      sum += weights[size_t(__builtin_ctz(h)) << 4 | size_t(__builtin_ctz(l))];
    }
  }
  return sum;
}

// How often, roughly, the group that joins `a` and `b` passes a place, without making it.
double passingJoined(const Group& a, const Group& b) {
  double passing = 1;
  for (size_t k = 0; k < PLACES; ++k) {
    passing *= share(static_cast<uint16_t>(a.high[k] | b.high[k]),
                     static_cast<uint16_t>(a.low[k] | b.low[k]));
  }
  return passing;
}

// A group joined with itself is itself.
void weighing(Group& group) { group.passing = passingJoined(group, group); }

Group groupOf(const std::string& needle, size_t index) {
  Group group;
  for (size_t k = 0; k < PLACES; ++k) {
    if (k < needle.size()) {
      unsigned char b = static_cast<unsigned char>(needle[k]);
      group.low[k] = static_cast<uint16_t>(1u << (b & 15));
      group.high[k] = static_cast<uint16_t>(1u << (b >> 4));
    } else {
      group.low[k] = group.high[k] = 0xFFFF;
    }
  }
  group.needles = uint64_t(1) << index;
  weighing(group);
  return group;
}

Group joined(const Group& a, const Group& b) {
  Group group;
  for (size_t k = 0; k < PLACES; ++k) {
    group.low[k] = a.low[k] | b.low[k];
    group.high[k] = a.high[k] | b.high[k];
  }
  group.needles = a.needles | b.needles;
  weighing(group);
  return group;
}

bool sameBytes(const Group& a, const Group& b) {
  for (size_t k = 0; k < PLACES; ++k) {
    if (a.low[k] != b.low[k] || a.high[k] != b.high[k]) return false;
  }
  return true;
}

// The needles (the empty ones aside) in at most eight groups. Needles that begin alike share a
// group; then, while there are too many groups, the two whose joining lets the fewest more
// places through are joined.
std::vector<Group> fewGroups(const std::vector<std::string>& needles) {
  std::vector<Group> groups;
  for (size_t i = 0; i < needles.size(); ++i) {
    if (needles[i].empty()) continue;
    Group group = groupOf(needles[i], i);
    auto same = std::find_if(groups.begin(), groups.end(),
                             [&](const Group& other) { return sameBytes(other, group); });
    if (same != groups.end()) {
      same->needles |= group.needles;
    } else {
      groups.push_back(group);
    }
  }
  if (groups.size() <= GROUPS) return groups;
  // What joining each two groups would add, kept and brought up to date as groups are joined
  // (a joined group takes the place of the first, and the second is no longer live).
  const size_t count = groups.size();
  auto growing = [&](size_t a, size_t b) {
    return passingJoined(groups[a], groups[b]) - groups[a].passing - groups[b].passing;
  };
  std::vector<double> growth(count * count);
  for (size_t a = 0; a < count; ++a) {
    for (size_t b = a + 1; b < count; ++b) growth[a * count + b] = growing(a, b);
  }
  std::vector<size_t> live(count);
  for (size_t g = 0; g < count; ++g) live[g] = g;
  while (live.size() > GROUPS) {
    // The first two, in the order of the list, whose joining adds the least.
    size_t bestA = count, bestB = count;
    double least = 0;
    for (size_t i = 0; i < live.size(); ++i) {
      for (size_t j = i + 1; j < live.size(); ++j) {
        double adds = growth[live[i] * count + live[j]];
        if (bestA == count || adds < least) {
          bestA = live[i];
          bestB = live[j];
          least = adds;
        }
      }
    }
    groups[bestA] = joined(groups[bestA], groups[bestB]);
    live.erase(std::find(live.begin(), live.end(), bestB));
    for (size_t other : live) {
      if (other != bestA) {
        growth[std::min(bestA, other) * count + std::max(bestA, other)] = growing(bestA, other);
      }
    }
  }
  std::vector<Group> kept;
  for (size_t g : live) kept.push_back(groups[g]);
  return kept;
}
}  // namespace

NeedleSet::NeedleSet(std::vector<std::string> list) : needles(std::move(list)) {
  building();
  choosingAnchors();
  if (automaton) grouping();
}

void NeedleSet::grouping() {
  std::vector<Group> groups = fewGroups(needles);
  for (size_t g = 0; g < groups.size(); ++g) {
    const uint8_t bit = static_cast<uint8_t>(1u << g);
    for (size_t k = 0; k < PLACES; ++k) {
      for (size_t half = 0; half < 16; ++half) {
        if (groups[g].low[k] >> half & 1) tables.low[k][half] |= bit;
        if (groups[g].high[k] >> half & 1) tables.high[k][half] |= bit;
      }
    }
  }
  // The needles of a set of groups: those of the set without its lowest group, and that
  // group's.
  groupNeedles.assign(size_t(1) << GROUPS, 0);
  for (size_t bits = 1; bits < groupNeedles.size(); ++bits) {
    size_t lowest = static_cast<size_t>(__builtin_ctzll(bits));
    groupNeedles[bits] = groupNeedles[bits & (bits - 1)] |
                         (lowest < groups.size() ? groups[lowest].needles : uint64_t(0));
  }
  beginnings.reserve(needles.size());
  for (const std::string& needle : needles) {
    char bytes[WORD] = {}, mask[WORD] = {};
    for (size_t k = 0; k < WORD && k < needle.size(); ++k) {
      bytes[k] = needle[k];
      mask[k] = static_cast<char>(0xFF);
    }
    Beginning beginning;
    std::memcpy(&beginning.bytes, bytes, WORD);
    std::memcpy(&beginning.mask, mask, WORD);
    beginnings.push_back(beginning);
  }
}

void NeedleSet::choosingAnchors() {
  std::string chosen;
  for (const std::string& needle : needles) {
    // An empty needle occurs everywhere; a needle of common bytes only would let every pick
    // line through.
    if (needle.empty()) return;
    unsigned char anchor = static_cast<unsigned char>(needle[0]);
    for (unsigned char b : needle) {
      if (commonness(b) < commonness(anchor)) anchor = b;
    }
    if (commonness(anchor) == 3) return;
    if (chosen.find(static_cast<char>(anchor)) == std::string::npos)
      chosen.push_back(static_cast<char>(anchor));
    if (chosen.size() > MOST_ANCHORS) return;
  }
  anchors = chosen;
}

bool NeedleSet::mayOccur(std::string_view text) const {
  return anchors.empty() || bytescan::holdsAny(text, anchors);
}

void NeedleSet::building() {
  size_t bytes = 1;
  for (const std::string& needle : needles) {
    bytes += needle.size();
    longest = std::max(longest, needle.size());
  }
  if (needles.size() > MOST_NEEDLES || bytes > MOST_STATES) return;

  // The tree of the needles' beginnings: each state's children (the states one byte further)
  // in a list of their own, so that the tree costs its states, not its states times every
  // byte; state 0 is the start.
  struct Branch {
    uint16_t firstChild = 0;  // 0: none (no step leads back to the start)
    uint16_t sibling = 0;     // the next child of the same parent, 0 after the last
    unsigned char byte = 0;   // the byte that leads here from the parent
  };
  std::vector<Branch> tree(1);
  ending.assign(1, 0);
  for (size_t i = 0; i < needles.size(); ++i) {
    if (needles[i].empty()) {
      empty |= uint64_t(1) << i;
      continue;
    }
    size_t state = 0;
    for (unsigned char c : needles[i]) {
      uint16_t child = tree[state].firstChild;
      while (child != 0 && tree[child].byte != c) child = tree[child].sibling;
      if (child == 0) {
        child = static_cast<uint16_t>(tree.size());
        Branch branch;
        branch.sibling = tree[state].firstChild;
        branch.byte = c;
        tree.push_back(branch);
        tree[state].firstChild = child;
        ending.push_back(0);
      }
      state = child;
    }
    ending[state] |= uint64_t(1) << i;
  }

  // Breadth first, every state learns the longest needle beginning that ends its own text
  // (its fallback), takes over the needles ending there, and takes the fallback's steps, whose
  // own are settled already (it is nearer the start), for every byte but its children's.
  // Every row is written below: the start's is cleared, each other one copied.
  next.reset(new uint16_t[tree.size() * BYTES]);
  std::fill_n(next.get(), BYTES, 0);
  std::vector<uint16_t> fallback(tree.size(), 0);
  // The states in the order they are reached, each taken in turn.
  std::vector<uint16_t> states;
  states.reserve(tree.size());
  states.push_back(0);
  for (size_t taken = 0; taken < states.size(); ++taken) {
    uint16_t state = states[taken];
    uint16_t* row = &next[state * BYTES];
    const uint16_t* fallbackRow = &next[fallback[state] * BYTES];
    if (state != 0) {
      ending[state] |= ending[fallback[state]];
      std::memcpy(row, fallbackRow, BYTES * sizeof *row);
    }
    for (uint16_t child = tree[state].firstChild; child != 0; child = tree[child].sibling) {
      // The start's children fall back to the start.
      if (state != 0) fallback[child] = fallbackRow[tree[child].byte];
      row[tree[child].byte] = child;
      states.push_back(child);
    }
  }
  automaton = true;
}

size_t NeedleSet::firstOccurring(std::string_view text, size_t from) const {
  if (from >= needles.size()) return npos;
  if (!automaton) return searchedOneByOne(text, from);
  const uint64_t wanted = ~uint64_t(0) << from;
  uint64_t found = empty & wanted;
  // Only the needles before the first one found can still change the answer.
  uint64_t open = wanted & ((found & (~found + 1)) - 1);
  if (open != 0 && mayOccur(text)) return searching(text, open, found);
  return found == 0 ? npos : static_cast<size_t>(__builtin_ctzll(found));
}

// Kept out of the line of the common answer, as are the other ways of searching, so that its
// registers are not saved on every call.
[[gnu::noinline]] size_t NeedleSet::searching(std::string_view text, uint64_t open,
                                              uint64_t found) const {
  bytescan::NeedleStartsForm starts = bytescan::chosenForms.needleStarts;
  if (starts == nullptr || text.size() < SHORT_LINE) {
    found |= walking(text, open);
  } else {
    // Most lines have no place where a needle may begin: one look settles them.
    uint8_t groups[64];
    uint64_t places = starts(text.data(), text.size(), tables, groups);
    if (places != 0 || text.size() > 64) {
      found |= comparingAtStarts(text, open, starts, places, groups);
    }
  }
  return found == 0 ? npos : static_cast<size_t>(__builtin_ctzll(found));
}

[[gnu::noinline]] size_t NeedleSet::searchedOneByOne(std::string_view text, size_t from) const {
  for (size_t i = from; i < needles.size(); ++i) {
    if (text.find(needles[i]) != std::string_view::npos) return i;
  }
  return npos;
}

[[gnu::noinline]] uint64_t NeedleSet::comparingAtStarts(std::string_view text, uint64_t open,
                                                        bytescan::NeedleStartsForm starts,
                                                        uint64_t places, uint8_t* groups) const {
  const char* bytes = text.data();
  const size_t size = text.size();
  // Places that many needles may begin at (a run of blanks, a list of needles alike) cost a
  // comparison each; past this many compared bytes the automaton reads the rest instead.
  const size_t budget = 4 * size + 256;
  size_t compared = 0;
  uint64_t found = 0;
  for (size_t at = 0;;) {
    for (; places != 0; places &= places - 1) {
      size_t begin = at + static_cast<size_t>(__builtin_ctzll(places));
      if (compared > budget) return found | walking(text.substr(begin), open);
      // The needles of the groups that passed here, the first in the list first: once one
      // occurs, only the needles before it are still asked for.
      uint64_t maybe = groupNeedles[groups[begin - at]] & open;
      for (; maybe != 0; maybe &= maybe - 1) {
        size_t i = static_cast<size_t>(__builtin_ctzll(maybe));
        compared += needles[i].size();
        if (occursAt(text, begin, i)) {
          found |= uint64_t(1) << i;
          open &= (uint64_t(1) << i) - 1;
          if (open == 0) return found;
          break;
        }
      }
    }
    at += 64;
    if (at >= size) return found;
    places = starts(bytes + at, size - at, tables, groups);
  }
}

bool NeedleSet::occursAt(std::string_view text, size_t at, size_t i) const {
  const std::string& needle = needles[i];
  size_t left = text.size() - at;
  if (needle.size() > left) return false;
  if (left < WORD) return std::memcmp(text.data() + at, needle.data(), needle.size()) == 0;
  uint64_t word;
  std::memcpy(&word, text.data() + at, WORD);
  const Beginning& beginning = beginnings[i];
  return (word & beginning.mask) == beginning.bytes &&
         (needle.size() <= WORD ||
          std::memcmp(text.data() + at + WORD, needle.data() + WORD, needle.size() - WORD) == 0);
}

[[gnu::noinline]] uint64_t NeedleSet::walking(std::string_view text, uint64_t open) const {
  const uint64_t first = open & (~open + 1);  // no needle can come before this one
  uint64_t found = 0;
  const uint16_t* table = next.get();
  const uint64_t* ends = ending.data();
  const unsigned char* bytes = reinterpret_cast<const unsigned char*>(text.data());
  // Each step waits for the one before it, so two walks go side by side: one over the first
  // half of the text, one over the rest from far enough before the half that a needle ending
  // there is found whole. A needle is found by either walk; some by both.
  size_t size = text.size();
  size_t half = size / 2;
  size_t second = half > longest ? half - longest + 1 : 0;
  size_t i = 0, j = second;
  size_t state = 0, other = 0;
  if (second > 0) {
    for (; i < half && !(found & first); ++i, ++j) {
      state = table[state * BYTES + bytes[i]];
      other = table[other * BYTES + bytes[j]];
      found |= (ends[state] | ends[other]) & open;
    }
  } else {
    j = 0;
  }
  for (; j < size && !(found & first); ++j) {
    other = table[other * BYTES + bytes[j]];
    found |= ends[other] & open;
  }
  return found;
}
