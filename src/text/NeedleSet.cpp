#include "text/NeedleSet.h"

#include <algorithm>
#include <queue>

#include "text/ByteScan.h"

namespace {
// The automaton notes a needle as a bit of one word and keeps its table small enough to stay
// in the cache; longer lists are searched needle by needle.
constexpr size_t MOST_NEEDLES = 64;
constexpr size_t MOST_STATES = 2048;
constexpr size_t BYTES = 256;
// The anchor test looks for at most this many bytes at once.
constexpr size_t MOST_ANCHORS = 4;

// How likely a byte is in the lines of a thread: blanks and digits fill the pick lines, the
// lead bytes of Shift-JIS characters the comments. An anchor is a needle's least likely byte.
int commonness(unsigned char b) {
  if (b == ' ' || (b >= '0' && b <= '9')) return 3;
  if ((b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xEF)) return 2;
  if (b >= 'a' && b <= 'z') return 1;
  return 0;
}
}  // namespace

NeedleSet::NeedleSet(std::vector<std::string> list) : needles(std::move(list)) {
  building();
  choosingAnchors();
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

  // The tree of the needles' beginnings, over all bytes; a missing step is marked by 0,
  // which no step leads back to.
  std::vector<uint16_t> step(BYTES, 0);
  ending.assign(1, 0);
  for (size_t i = 0; i < needles.size(); ++i) {
    if (needles[i].empty()) {
      empty |= uint64_t(1) << i;
      continue;
    }
    size_t state = 0;
    for (unsigned char c : needles[i]) {
      if (step[state * BYTES + c] == 0) {
        step[state * BYTES + c] = static_cast<uint16_t>(ending.size());
        ending.push_back(0);
        step.resize(ending.size() * BYTES, 0);
      }
      state = step[state * BYTES + c];
    }
    ending[state] |= uint64_t(1) << i;
  }

  // Breadth first, every state learns the longest needle beginning that ends its own text
  // (its fallback), takes over the needles ending there, and has its missing steps made the
  // fallback's steps.
  next.assign(step.size(), 0);
  std::vector<uint16_t> fallback(ending.size(), 0);
  std::queue<uint16_t> states;
  for (size_t c = 0; c < BYTES; ++c) {
    next[c] = step[c];
    if (step[c] != 0) states.push(step[c]);
  }
  while (!states.empty()) {
    uint16_t state = states.front();
    states.pop();
    ending[state] |= ending[fallback[state]];
    for (size_t c = 0; c < BYTES; ++c) {
      uint16_t child = step[state * BYTES + c];
      if (child != 0) {
        fallback[child] = next[fallback[state] * BYTES + c];
        next[state * BYTES + c] = child;
        states.push(child);
      } else {
        next[state * BYTES + c] = next[fallback[state] * BYTES + c];
      }
    }
  }
  automaton = true;
}

size_t NeedleSet::firstOccurring(std::string_view text, size_t from) const {
  if (from >= needles.size()) return npos;
  if (!automaton) {
    for (size_t i = from; i < needles.size(); ++i) {
      if (text.find(needles[i]) != std::string_view::npos) return i;
    }
    return npos;
  }
  const uint64_t wanted = ~uint64_t(0) << from;
  const uint64_t best = uint64_t(1) << from;  // no needle can come before this one
  uint64_t found = empty & wanted;
  if (found == 0 && !mayOccur(text)) return npos;
  const uint16_t* table = next.data();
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
    for (; i < half && !(found & best); ++i, ++j) {
      state = table[state * BYTES + bytes[i]];
      other = table[other * BYTES + bytes[j]];
      found |= (ends[state] | ends[other]) & wanted;
    }
  } else {
    j = 0;
  }
  for (; j < size && !(found & best); ++j) {
    other = table[other * BYTES + bytes[j]];
    found |= ends[other] & wanted;
  }
  if (found == 0) return npos;
  size_t index = 0;
  while ((found & 1) == 0) {
    found >>= 1;
    ++index;
  }
  return index;
}
