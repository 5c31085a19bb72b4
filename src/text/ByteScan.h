// Byte tests of a whole line that every stage runs on every line, and the scans and copies of
// the encoding edge, done sixteen bytes at a time where the processor has the instructions for
// it (SSE2 on x86-64; some with AVX2 or AVX-512, chosen once at start), and byte by byte
// elsewhere, with the same answers.
#ifndef TAVU_TEXT_BYTESCAN_H
#define TAVU_TEXT_BYTESCAN_H

#include <cstdint>
#include <string_view>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace bytescan {

#if defined(__SSE2__)
inline uint32_t equalBytes16(const char* bytes, char byte) {
  __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
  return static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, _mm_set1_epi8(byte))));
}
#endif

// The position of the first byte at or after `from` that is not ASCII (its high bit set);
// the size of `text` when there is none.
inline size_t asciiEnd(std::string_view text, size_t from) {
  const char* bytes = text.data();
  size_t size = text.size();
  size_t i = from;
#if defined(__SSE2__)
  for (; i + 16 <= size; i += 16) {
    uint32_t high = static_cast<uint32_t>(
        _mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i))));
    if (high != 0) return i + static_cast<size_t>(__builtin_ctz(high));
  }
#endif
  while (i < size && static_cast<unsigned char>(bytes[i]) < 0x80) ++i;
  return i;
}

// Copies the ASCII bytes from `from` on to `to`, up to the first byte that is not ASCII or
// `end`, and returns how many there are. Sixteen bytes are copied at a time, so the bytes after
// the run's end may be written as well, but never beyond `to` + (`end` - `from`).
inline size_t copyAscii(const char* from, const char* end, char* to) {
  size_t size = static_cast<size_t>(end - from);
  size_t i = 0;
#if defined(__SSE2__)
  for (; i + 16 <= size; i += 16) {
    __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i), chunk);
    uint32_t high = static_cast<uint32_t>(_mm_movemask_epi8(chunk));
    if (high != 0) return i + static_cast<size_t>(__builtin_ctz(high));
  }
#endif
  for (; i < size && static_cast<unsigned char>(from[i]) < 0x80; ++i) to[i] = from[i];
  return i;
}

// The position of the `n`th `byte` (n from 1) in `text`; npos when it holds fewer.
inline size_t nthPosition(std::string_view text, char byte, size_t n) {
  const char* bytes = text.data();
  size_t size = text.size();
  size_t i = 0;
#if defined(__SSE2__)
  for (; i + 16 <= size; i += 16) {
    for (uint32_t found = equalBytes16(bytes + i, byte); found != 0; found &= found - 1) {
      if (--n == 0) return i + static_cast<size_t>(__builtin_ctz(found));
    }
  }
#endif
  for (; i < size; ++i) {
    if (bytes[i] == byte && --n == 0) return i;
  }
  return std::string_view::npos;
}

#if defined(__SSE2__)
inline uint32_t anyOfBytes16(const char* bytes, std::string_view set) {
  __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
  __m128i hits = _mm_setzero_si128();
  for (char byte : set) hits = _mm_or_si128(hits, _mm_cmpeq_epi8(chunk, _mm_set1_epi8(byte)));
  return static_cast<uint32_t>(_mm_movemask_epi8(hits));
}
#endif

// True when `text` holds any byte of `set` (a few bytes).
inline bool holdsAny(std::string_view text, std::string_view set) {
  const char* bytes = text.data();
  size_t size = text.size();
#if defined(__SSE2__)
  if (size >= 16) {
    for (size_t i = 0; i + 16 <= size; i += 16) {
      if (anyOfBytes16(bytes + i, set) != 0) return true;
    }
    return anyOfBytes16(bytes + size - 16, set) != 0;
  }
#endif
  for (size_t i = 0; i < size; ++i) {
    if (set.find(bytes[i]) != std::string_view::npos) return true;
  }
  return false;
}

#if defined(__SSE2__)
// The ASCII digits among the sixteen bytes at `bytes`, a bit each.
inline uint32_t digits16(const char* bytes) {
  __m128i fromZero =
      _mm_sub_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes)), _mm_set1_epi8('0'));
  __m128i digit = _mm_cmpeq_epi8(_mm_min_epu8(fromZero, _mm_set1_epi8(9)), fromZero);
  return static_cast<uint32_t>(_mm_movemask_epi8(digit));
}
#endif

// Where a short line's digits and two chosen bytes stand, bit p for byte p, so that the tests
// every finding stage runs on every line look at its bytes once.
struct LineMasks {
  uint64_t digits = 0;
  uint64_t first = 0;   // the bytes equal to the first chosen byte
  uint64_t second = 0;  // and to the second
};

// The marks of a block of 64 bytes: its line breaks, its digits and two chosen bytes.
struct BlockMarks {
  uint64_t breaks = 0;
  LineMasks masks;
};

// Marks the `count` blocks of 64 bytes from `bytes` (all readable) into `marks`, sixteen
// bytes at a time.
inline void markBlocksNarrow(const char* bytes, size_t count, char first, char second,
                             BlockMarks* marks) {
  for (size_t block = 0; block < count; ++block, bytes += 64) {
    // Gathered in locals: stores through `marks` could change the bytes, as far as the
    // compiler knows.
    uint64_t lineBreaks = 0, digits = 0, firsts = 0, seconds = 0;
#if defined(__SSE2__)
    for (size_t at = 0; at < 64; at += 16) {
      lineBreaks |= uint64_t(equalBytes16(bytes + at, '\n')) << at;
      digits |= uint64_t(digits16(bytes + at)) << at;
      firsts |= uint64_t(equalBytes16(bytes + at, first)) << at;
      seconds |= uint64_t(equalBytes16(bytes + at, second)) << at;
    }
#else
    for (size_t i = 0; i < 64; ++i) {
      char b = bytes[i];
      lineBreaks |= uint64_t(b == '\n') << i;
      digits |= uint64_t(b >= '0' && b <= '9') << i;
      firsts |= uint64_t(b == first) << i;
      seconds |= uint64_t(b == second) << i;
    }
#endif
    marks[block].breaks = lineBreaks;
    marks[block].masks.digits = digits;
    marks[block].masks.first = firsts;
    marks[block].masks.second = seconds;
  }
}

using MarkBlocksForm = void (*)(const char*, size_t, char, char, BlockMarks*);
// The form markBlocks runs: narrow until the program's start has chosen the widest one.
extern MarkBlocksForm chosenMarkBlocks;

// markBlocksNarrow done with the widest vectors the processor has: a block at once with
// AVX-512, 32 bytes at a time with AVX2; narrow on other processors. The choice is made once,
// when the program starts.
inline void markBlocks(const char* bytes, size_t count, char first, char second,
                       BlockMarks* marks) {
  chosenMarkBlocks(bytes, count, first, second, marks);
}

// Every form of markBlocks this processor runs, by name, the narrow one first: the tests hold
// them to the same answers.
struct NamedMarkBlocks {
  const char* name;
  MarkBlocksForm form;
};
std::vector<NamedMarkBlocks> markBlocksForms();

// How many of the `count` two-byte texts at `pairs` (two bytes each, at most seven texts)
// occur in the `size` bytes (at most 64) at `bytes`, the whole line looked at once with
// AVX-512; null on a processor without it. Only the line's own bytes are read.
using PairsFoundForm = int (*)(const char* bytes, size_t size, const char* pairs, int count);
extern PairsFoundForm widePairsFound;

// Fills `masks` for a line of at most 64 bytes and answers true; false, with nothing filled,
// for a longer line.
inline bool lineMasks(std::string_view line, char first, char second, LineMasks& masks) {
  size_t size = line.size();
  if (size > 64) return false;
  const char* bytes = line.data();
#if defined(__SSE2__)
  if (size >= 16) {
    auto adding = [&](size_t at) {
      masks.digits |= uint64_t(digits16(bytes + at)) << at;
      masks.first |= uint64_t(equalBytes16(bytes + at, first)) << at;
      masks.second |= uint64_t(equalBytes16(bytes + at, second)) << at;
    };
    // Whole chunks, then the last sixteen bytes, which may overlap the chunk before them.
    for (size_t at = 0; at + 16 <= size; at += 16) adding(at);
    if (size % 16 != 0) adding(size - 16);
    return true;
  }
#endif
  for (size_t i = 0; i < size; ++i) {
    char b = bytes[i];
    masks.digits |= uint64_t(b >= '0' && b <= '9') << i;
    masks.first |= uint64_t(b == first) << i;
    masks.second |= uint64_t(b == second) << i;
  }
  return true;
}

// The length of a stretch at the start of the `size` bytes at `bytes` made of whole, valid UTF-8
// sequences none of which starts with the byte 0xEE (it leads the user-defined characters
// U+E000 to U+E757, which their reader notes one by one). The stretch may end before the
// first sequence that is invalid, led by 0xEE or cut off by the end (or the end), even well
// before it: the caller reads on from its end with an exact reading. Found 32 bytes at a time
// with AVX2, ending less than 36 bytes before that sequence; elsewhere the ASCII bytes.
using Utf8StretchForm = size_t (*)(const char* bytes, size_t size);
extern Utf8StretchForm chosenUtf8Stretch;
inline size_t utf8Stretch(const char* bytes, size_t size) { return chosenUtf8Stretch(bytes, size); }

// Every form of utf8Stretch this processor runs, by name, the narrow one first.
struct NamedUtf8Stretch {
  const char* name;
  Utf8StretchForm form;
};
std::vector<NamedUtf8Stretch> utf8StretchForms();

// True when `text` holds `byte`.
inline bool holds(std::string_view text, char byte) {
  return holdsAny(text, std::string_view(&byte, 1));
}

}  // namespace bytescan

#endif
