// Byte tests of whole lines that every stage runs on every line, the scans, copies and block
// conversions of the encoding edge, and the one place that knows the processor: the sixteen-byte
// forms (SSE2, the baseline of x86-64) are inline here with byte-by-byte forms elsewhere, and the
// wider forms (AVX2, AVX-512) are chosen once at start. Every form gives the same answers.
#ifndef TAVU_BYTES_BYTESCAN_H
#define TAVU_BYTES_BYTESCAN_H

#include <cstdint>
#include <cstring>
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

// The ASCII digits among the sixteen bytes at `bytes`, a bit each.
inline uint32_t digits16(const char* bytes) {
  __m128i fromZero =
      _mm_sub_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes)), _mm_set1_epi8('0'));
  __m128i digit = _mm_cmpeq_epi8(_mm_min_epu8(fromZero, _mm_set1_epi8(9)), fromZero);
  return static_cast<uint32_t>(_mm_movemask_epi8(digit));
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
// Sixteen bytes taken from the `size` bytes at `bytes` (1 to 15), every one of them among
// them, some more than once: for tests that only ask whether a byte occurs.
inline __m128i someBytes16(const char* bytes, size_t size) {
  if (size >= 8) {
    uint64_t first, last;
    std::memcpy(&first, bytes, 8);
    std::memcpy(&last, bytes + size - 8, 8);
    return _mm_set_epi64x(static_cast<long long>(last), static_cast<long long>(first));
  }
  uint32_t first, last;
  if (size >= 4) {
    std::memcpy(&first, bytes, 4);
    std::memcpy(&last, bytes + size - 4, 4);
  } else {
    uint32_t head = static_cast<unsigned char>(bytes[0]);
    first = last = head | head << 24 | uint32_t(static_cast<unsigned char>(bytes[size / 2])) << 8 |
                   uint32_t(static_cast<unsigned char>(bytes[size - 1])) << 16;
  }
  return _mm_set_epi32(static_cast<int>(last), static_cast<int>(first), static_cast<int>(last),
                       static_cast<int>(first));
}
#endif

// True when `text` holds any byte of `set` (a few bytes; up to four are looked for sixteen
// bytes of the text at a time).
inline bool holdsAny(std::string_view text, std::string_view set) {
  const char* bytes = text.data();
  size_t size = text.size();
#if defined(__SSE2__)
  constexpr size_t MOST = 4;
  if (size > 0 && set.size() <= MOST) {
    // The bytes of the set, each in every lane, are made once for the whole text.
    __m128i wanted[MOST];
    for (size_t k = 0; k < set.size(); ++k) wanted[k] = _mm_set1_epi8(set[k]);
    auto holding = [&](__m128i chunk) {
      __m128i hits = _mm_setzero_si128();
      for (size_t k = 0; k < set.size(); ++k) {
        hits = _mm_or_si128(hits, _mm_cmpeq_epi8(chunk, wanted[k]));
      }
      return _mm_movemask_epi8(hits) != 0;
    };
    if (size < 16) return holding(someBytes16(bytes, size));
    for (size_t i = 0; i + 16 <= size; i += 16) {
      if (holding(_mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i)))) return true;
    }
    return holding(_mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + size - 16)));
  }
#endif
  for (size_t i = 0; i < size; ++i) {
    for (char byte : set) {
      if (bytes[i] == byte) return true;
    }
  }
  return false;
}

// True when `text` holds `byte`.
inline bool holds(std::string_view text, char byte) {
  return holdsAny(text, std::string_view(&byte, 1));
}

// The bytes of a text from a position, at most 64 of them, a bit each for the marks asked of
// them. They are read in place, sixteen at a time, the last sixteen overlapping the ones before
// where fewer than 64 are left; fewer than sixteen are read from a copy whose bytes past the
// text's end are zero (so a mark of a byte other than zero never falls past the end). Checks of
// lines of any length look at them a window at a time.
class Window {
 public:
  static constexpr size_t SIZE = 64;

  Window(std::string_view text, size_t from) {
    size_t left = from < text.size() ? text.size() - from : 0;
    size = left < SIZE ? left : SIZE;
    bytes = text.data() + from;
    if (size < CHUNK) {
      std::memset(copy, 0, CHUNK);
      if (size > 0) std::memcpy(copy, bytes, size);
      bytes = copy;
      size = CHUNK;
    }
  }
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // The bytes equal to `byte` (not zero).
  uint64_t equal(char byte) const {
#if defined(__SSE2__)
    return marking([byte](const char* at) { return equalBytes16(at, byte); });
#else
    return marking([byte](char b) { return b == byte; });
#endif
  }
  // The bytes equal to each of the bytes `set` (none zero), into `found`, one mask a byte of
  // the set, the window's bytes read once for all of them.
  template <char... set>
  void equalEach(uint64_t (&found)[sizeof...(set)]) const {
    for (uint64_t& mask : found) mask = 0;
#if defined(__SSE2__)
    auto adding = [&](size_t at) {
      __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + at));
      auto mark = [&](uint64_t& mask, char byte) {
        mask |= uint64_t(static_cast<uint32_t>(
                    _mm_movemask_epi8(_mm_cmpeq_epi8(chunk, _mm_set1_epi8(byte)))))
                << at;
      };
      size_t k = 0;
      (mark(found[k++], set), ...);
    };
    size_t at = 0;
    for (; at + CHUNK <= size; at += CHUNK) adding(at);
    if (at < size) adding(size - CHUNK);
#else
    for (size_t i = 0; i < size; ++i) {
      auto mark = [&](uint64_t& mask, char byte) { mask |= uint64_t(bytes[i] == byte) << i; };
      size_t k = 0;
      (mark(found[k++], set), ...);
    }
#endif
  }
  // The ASCII digits.
  uint64_t digits() const {
#if defined(__SSE2__)
    return marking([](const char* at) { return digits16(at); });
#else
    return marking([](char b) { return b >= '0' && b <= '9'; });
#endif
  }

 private:
  static constexpr size_t CHUNK = 16;

  // The marks of the window's bytes: sixteen at a time, the last sixteen overlapping the chunk
  // before them, where the processor can; byte by byte elsewhere.
  template <class Test>
  uint64_t marking(Test test) const {
    uint64_t found = 0;
#if defined(__SSE2__)
    size_t at = 0;
    for (; at + CHUNK <= size; at += CHUNK) found |= uint64_t(test(bytes + at)) << at;
    if (at < size) found |= uint64_t(test(bytes + size - CHUNK)) << (size - CHUNK);
#else
    for (size_t i = 0; i < size; ++i) found |= uint64_t(test(bytes[i])) << i;
#endif
    return found;
  }

  const char* bytes;
  size_t size;
  alignas(16) char copy[CHUNK];
};

// Where a short line's digits and two chosen bytes stand, bit p for byte p, so that the tests
// every stage runs on every line look at its bytes once.
struct LineMasks {
  uint64_t digits = 0;
  uint64_t first = 0;   // the bytes equal to the first chosen byte
  uint64_t second = 0;  // and to the second
};

// The marks of the bytes of `text` from `from` on, at most 64 of them.
inline LineMasks masksAt(std::string_view text, size_t from, char first, char second) {
  Window window(text, from);
  return {window.digits(), window.equal(first), window.equal(second)};
}

// The marks of a block of 64 bytes: its line breaks, its digits and two chosen bytes.
struct BlockMarks {
  uint64_t breaks = 0;
  LineMasks masks;
};

// Marks the `count` blocks of 64 bytes from `bytes` (all readable) into `marks`.
using MarkBlocksForm = void (*)(const char* bytes, size_t count, char first, char second,
                                BlockMarks* marks);
// The numbers spelt by the pairs of adjacent digits of the `size` bytes (at most 64) at `bytes`
// that start at the bits of `pairStarts`: `slots[10 * first digit + second digit]` of every
// such pair, or'ed together (slots of seven bits), and MARK_BESIDE besides when a byte right
// before or right after one of those pairs that spells some slot may mark it: a byte from 0x80
// up, or an ASCII byte `b` whose `slots[128 + b]` is not 0. `slots` holds 256 bytes, aligned to
// 64: 128 by value (those past 99 unused), then 128 by ASCII byte. The whole line is looked at
// once; only its own bytes are read.
constexpr unsigned MARK_BESIDE = 0x80;
using PairSlotsForm = unsigned (*)(const char* bytes, size_t size, uint64_t pairStarts,
                                   const uint8_t* slots);

// The length of a stretch at the start of the `size` bytes at `bytes` made of whole, valid
// UTF-8 sequences none of which starts with the byte 0xEE (it leads the user-defined characters
// U+E000 to U+E757, which their reader notes one by one). The stretch may end before the first
// sequence that is invalid, led by 0xEE or cut off by the end (or the end), even well before
// it: the caller reads on from its end with an exact reading. With AVX2 it is found 32 bytes
// at a time and ends less than 36 bytes before that sequence, with AVX-512 64 bytes at a time
// and less than 68 bytes before it; the portable form gives the ASCII bytes.
using Utf8StretchForm = size_t (*)(const char* bytes, size_t size);

// The block forms of the two converters of the encoding edge. Each converts the `size` bytes at
// `in` a block of 64 bytes at a time from the start, while a block holds only the characters
// its tables take whole, writes their form to `out` and the number of bytes written to `made`,
// and returns the number of bytes taken: the blocks before the first it cannot take (a block
// may end before its 64th byte, so that no character is cut). The caller converts that block
// and the bytes after the last block its own way, then may call again. Only the `size` bytes
// at `in` are read, and nothing is written past the room the converter's bound gives `out` for
// them: two bytes for each (UTF-8 to CP932), three (CP932 to UTF-8).
//
// UTF-8 to CP932: a block of ASCII bytes and three-byte sequences whose characters `codes`
// gives a code for. codes[c] is the code of the character c (below U+10000) in its written form
// (its bytes in order, a second byte 0 for a code of one byte), 0 when it has none.
using Utf8ToCp932BlocksForm = size_t (*)(const char* in, size_t size, char* out, size_t& made,
                                         const uint16_t* codes);
// CP932 to UTF-8: a block of ASCII bytes and double-byte codes (lead bytes 0x81 to 0x9F and
// 0xE0 to 0xFC) whose entries in `pairs` hold a character. pairs[(lead & 0x7F) << 8 | trail] is
// four bytes: the UTF-8 form in the first three, its size (1 to 3) in the fourth; another size
// marks no character.
using Cp932ToUtf8BlocksForm = size_t (*)(const char* in, size_t size, char* out, size_t& made,
                                         const uint32_t* pairs);

// The first three bytes of the needles of a list, sorted into eight groups: bit g of
// `low[k][b & 15] & high[k][b >> 4]` is set when the byte b may stand k bytes into a needle of
// group g (any byte may, past a needle's end). A group's tables hold every byte of its needles
// and, as the halves of those bytes combine, some more.
struct NeedleTables {
  alignas(16) uint8_t low[3][16];
  alignas(16) uint8_t high[3][16];
};

// The places among the `size` bytes at `bytes` (at most the first 64) where a needle of some
// group may begin: a bit for each place whose byte and the two after it pass the tables of a
// group, and the bits of the groups passed there into `groups[place]` (64 bytes, written at
// least at the marked places). The bytes past `size` pass as zeros; none of them is read.
using NeedleStartsForm = uint64_t (*)(const char* bytes, size_t size, const NeedleTables& tables,
                                      uint8_t* groups);

// The processor-specific forms a run uses: the widest this processor has, or, where a form
// has no wide kind here, the portable one (markBlocks, utf8Stretch) or none (pairSlots: the
// count then walks the line's digit pairs; needleStarts: the needles' automaton then reads the
// whole line; the converters' blocks: a converter then reads every character its own way).
struct Forms {
  const char* name;
  MarkBlocksForm markBlocks;
  PairSlotsForm pairSlots;
  Utf8StretchForm utf8Stretch;
  NeedleStartsForm needleStarts;
  Utf8ToCp932BlocksForm utf8ToCp932Blocks;
  Cp932ToUtf8BlocksForm cp932ToUtf8Blocks;
};

// Every set of forms this processor runs, the portable one first and the widest last: the
// tests hold each to the same answers.
std::vector<Forms> formsHere();

// The forms in use: the portable ones until useForms() chose others.
extern Forms chosenForms;
// Chooses the forms used from now on. The program chooses the widest once at its start; the
// tests choose each in turn.
inline void useForms(const Forms& forms) { chosenForms = forms; }

inline void markBlocks(const char* bytes, size_t count, char first, char second,
                       BlockMarks* marks) {
  chosenForms.markBlocks(bytes, count, first, second, marks);
}
inline size_t utf8Stretch(const char* bytes, size_t size) {
  return chosenForms.utf8Stretch(bytes, size);
}
// The block forms, or none taken (0 bytes) where the forms have none.
inline size_t utf8ToCp932Blocks(const char* in, size_t size, char* out, size_t& made,
                                const uint16_t* codes) {
  made = 0;
  Utf8ToCp932BlocksForm form = chosenForms.utf8ToCp932Blocks;
  return form != nullptr ? form(in, size, out, made, codes) : 0;
}
inline size_t cp932ToUtf8Blocks(const char* in, size_t size, char* out, size_t& made,
                                const uint32_t* pairs) {
  made = 0;
  Cp932ToUtf8BlocksForm form = chosenForms.cp932ToUtf8Blocks;
  return form != nullptr ? form(in, size, out, made, pairs) : 0;
}

}  // namespace bytescan

#endif
