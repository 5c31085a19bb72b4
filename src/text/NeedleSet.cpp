#include "text/NeedleSet.h"

#include <algorithm>
#include <queue>

#include "text/ByteScan.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {
// The automaton notes a needle as a bit of one word and keeps its table small enough to stay
// in the cache; longer lists are searched needle by needle.
constexpr size_t MOST_NEEDLES = 64;
constexpr size_t MOST_STATES = 2048;
constexpr size_t BYTES = 256;
// So many anchors are looked for sixteen bytes at a time; more, byte by byte in a table.
constexpr size_t MOST_ANCHORS = 4;
// A line of at most 64 bytes is looked over once for both tests with up to so many anchors.
constexpr size_t MOST_MASKED_ANCHORS = 16;
// The shape test takes a few short shapes.
constexpr size_t MOST_SHAPES = 8;
constexpr size_t MOST_SHAPE_LENGTH = 16;

// How likely a byte is in the lines of a thread: blanks and digits fill the pick lines, the
// lead bytes of Shift-JIS characters the comments. An anchor is a needle's least likely byte.
constexpr int PICK_BYTE = 3;
int commonness(unsigned char b) {
  if (b == ' ' || (b >= '0' && b <= '9')) return PICK_BYTE;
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
  std::vector<Shape> found;
  for (const std::string& needle : needles) {
    // An empty needle occurs everywhere.
    if (needle.empty()) return;
    unsigned char anchor = static_cast<unsigned char>(needle[0]);
    for (unsigned char b : needle) {
      if (commonness(b) < commonness(anchor)) anchor = b;
    }
    if (commonness(anchor) < PICK_BYTE) {
      if (chosen.find(static_cast<char>(anchor)) == std::string::npos) chosen.push_back(static_cast<char>(anchor));
      continue;
    }
    // Blanks and digits only.
    if (needle.size() > MOST_SHAPE_LENGTH) return;
    Shape shape{0, 0, needle.size()};
    for (size_t k = 0; k < needle.size(); ++k) {
      (needle[k] == ' ' ? shape.blanks : shape.digits) |= uint64_t(1) << k;
    }
    if (std::find(found.begin(), found.end(), shape) == found.end()) found.push_back(shape);
    if (found.size() > MOST_SHAPES) return;
  }
  anchors = chosen;
  for (char b : anchors) isAnchor[static_cast<unsigned char>(b)] = true;
  shapes = found;
  filtering = true;
}

bool NeedleSet::holdsShape(uint64_t blanks, uint64_t digits) const {
  for (const Shape& shape : shapes) {
    uint64_t starts = ~uint64_t(0);
    for (size_t k = 0; k < shape.length && starts != 0; ++k) {
      starts &= ((shape.blanks >> k & 1) ? blanks : digits) >> k;
    }
    if (starts != 0) return true;
  }
  return false;
}

bool NeedleSet::holdsAnchor(std::string_view text) const {
  // A few anchors are looked for sixteen bytes at a time; more, byte by byte in a table.
  if (anchors.size() <= MOST_ANCHORS) return !anchors.empty() && bytescan::holdsAny(text, anchors);
  bool held = false;
  for (unsigned char b : text) held |= isAnchor[b];
  return held;
}

bool NeedleSet::mayOccur(std::string_view text) const {
  if (!filtering) return true;
#if defined(__SSE2__)
  // Most lines: one look at each sixteen bytes serves both tests.
  size_t size = text.size();
  if (size >= 16 && size <= 64 && anchors.size() <= MOST_MASKED_ANCHORS) {
    const char* bytes = text.data();
    __m128i hits = _mm_setzero_si128();
    uint64_t blanks = 0, digits = 0;
    bool shaped = !shapes.empty();
    auto looking = [&](size_t at) {
      __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + at));
      for (char anchor : anchors) hits = _mm_or_si128(hits, _mm_cmpeq_epi8(chunk, _mm_set1_epi8(anchor)));
      if (shaped) {
        blanks |= uint64_t(bytescan::equalBytes16(bytes + at, ' ')) << at;
        digits |= uint64_t(bytescan::digits16(bytes + at)) << at;
      }
    };
    // Whole chunks, then the last sixteen bytes, which may overlap the chunk before them.
    for (size_t at = 0; at + 16 <= size; at += 16) looking(at);
    if (size % 16 != 0) looking(size - 16);
    if (_mm_movemask_epi8(hits) != 0) return true;
    return shaped && holdsShape(blanks, digits);
  }
#endif
  if (holdsAnchor(text)) return true;
  if (shapes.empty()) return false;
  bytescan::LineMasks masks;
  if (!bytescan::lineMasks(text, ' ', ' ', masks)) return true;
  return holdsShape(masks.first, masks.digits);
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
