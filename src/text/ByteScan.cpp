#include "text/ByteScan.h"

#include <cstring>
#include <type_traits>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define TAVU_WIDE_FORMS 1
#endif

namespace bytescan {
namespace {

// The ASCII bytes at the start: whole sequences, and the most of them found without a table.
size_t utf8StretchNarrow(const char* bytes, size_t size) {
  return asciiEnd(std::string_view(bytes, size), 0);
}

void markBlocksNarrow(const char* bytes, size_t count, char first, char second, BlockMarks* marks) {
  for (size_t block = 0; block < count; ++block, bytes += 64) {
    Window window(std::string_view(bytes, 64), 0);
    marks[block].breaks = window.equal('\n');
    marks[block].masks.digits = window.digits();
    marks[block].masks.first = window.equal(first);
    marks[block].masks.second = window.equal(second);
  }
}

#if defined(TAVU_WIDE_FORMS)
__attribute__((target("avx2"))) uint64_t equalBytes32(__m256i chunk, char byte) {
  return static_cast<uint32_t>(
      _mm256_movemask_epi8(_mm256_cmpeq_epi8(chunk, _mm256_set1_epi8(byte))));
}

__attribute__((target("avx2"))) void markBlocksAvx2(const char* bytes, size_t count, char first,
                                                    char second, BlockMarks* marks) {
  for (size_t block = 0; block < count; ++block, bytes += 64) {
    uint64_t lineBreaks = 0, digits = 0, firsts = 0, seconds = 0;
    for (size_t at = 0; at < 64; at += 32) {
      __m256i chunk = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes + at));
      __m256i fromZero = _mm256_sub_epi8(chunk, _mm256_set1_epi8('0'));
      __m256i digit = _mm256_cmpeq_epi8(_mm256_min_epu8(fromZero, _mm256_set1_epi8(9)), fromZero);
      lineBreaks |= equalBytes32(chunk, '\n') << at;
      digits |= uint64_t(static_cast<uint32_t>(_mm256_movemask_epi8(digit))) << at;
      firsts |= equalBytes32(chunk, first) << at;
      seconds |= equalBytes32(chunk, second) << at;
    }
    marks[block].breaks = lineBreaks;
    marks[block].masks.digits = digits;
    marks[block].masks.first = firsts;
    marks[block].masks.second = seconds;
  }
}

__attribute__((target("avx512bw"))) void markBlocksAvx512(const char* bytes, size_t count,
                                                          char first, char second,
                                                          BlockMarks* marks) {
  __m512i breakByte = _mm512_set1_epi8('\n');
  __m512i zero = _mm512_set1_epi8('0');
  __m512i nine = _mm512_set1_epi8(9);
  __m512i firstByte = _mm512_set1_epi8(first);
  __m512i secondByte = _mm512_set1_epi8(second);
  for (size_t block = 0; block < count; ++block, bytes += 64) {
    __m512i chunk = _mm512_loadu_si512(bytes);
    marks[block].breaks = _mm512_cmpeq_epi8_mask(chunk, breakByte);
    marks[block].masks.digits = _mm512_cmple_epu8_mask(_mm512_sub_epi8(chunk, zero), nine);
    marks[block].masks.first = _mm512_cmpeq_epi8_mask(chunk, firstByte);
    marks[block].masks.second = _mm512_cmpeq_epi8_mask(chunk, secondByte);
  }
}

__attribute__((target("avx512bw,bmi2"))) int pairsFoundAvx512(const char* bytes, size_t size,
                                                              const char* pairs, int count) {
  // Lanes past the line are neither read nor faulted on.
  __m512i line =
      _mm512_maskz_loadu_epi8(_bzhi_u64(~uint64_t(0), static_cast<unsigned>(size)), bytes);
  int found = 0;
  for (int k = 0; k < count; ++k) {
    uint64_t firsts = _mm512_cmpeq_epi8_mask(line, _mm512_set1_epi8(pairs[2 * k]));
    uint64_t seconds = _mm512_cmpeq_epi8_mask(line, _mm512_set1_epi8(pairs[2 * k + 1]));
    found += (firsts & (seconds >> 1)) != 0;
  }
  return found;
}
#endif

#if defined(TAVU_WIDE_FORMS)
// Copies the `size` bytes (fewer than 64) at `from` to `to` in two overlapping moves of the
// widest size that fits, so that a short text costs a few moves, not a call.
inline void copyShort(char* to, const char* from, size_t size) {
  auto twice = [&](auto width) {
    constexpr size_t n = decltype(width)::value;
    std::memcpy(to, from, n);
    std::memcpy(to + size - n, from + size - n, n);
  };
  if (size >= 32) {
    twice(std::integral_constant<size_t, 32>());
  } else if (size >= 16) {
    twice(std::integral_constant<size_t, 16>());
  } else if (size >= 8) {
    twice(std::integral_constant<size_t, 8>());
  } else if (size >= 4) {
    twice(std::integral_constant<size_t, 4>());
  } else if (size > 0) {
    to[0] = from[0];
    to[size / 2] = from[size / 2];
    to[size - 1] = from[size - 1];
  }
}

// The first `n` bits of a mask of 64.
uint64_t firstBits(size_t n) { return n >= 64 ? ~uint64_t(0) : (uint64_t(1) << n) - 1; }

// The groups whose tables at one place hold each of 32 bytes: the tables of the low and the
// high halves of the bytes looked up sixteen bytes at a time, in both lanes.
__attribute__((target("avx2"))) inline __m256i groupsHolding(__m256i chunk, __m256i low,
                                                             __m256i high) {
  const __m256i half = _mm256_set1_epi8(0x0F);
  return _mm256_and_si256(
      _mm256_shuffle_epi8(low, _mm256_and_si256(chunk, half)),
      _mm256_shuffle_epi8(high, _mm256_and_si256(_mm256_srli_epi16(chunk, 4), half)));
}

// The groups passed at the 32 places from `from`, whose 34 bytes are all readable.
__attribute__((target("avx2"))) inline __m256i groupsPassed(const char* from,
                                                            const NeedleTables& tables) {
  __m256i passed = _mm256_set1_epi8(-1);
  for (int k = 0; k < 3; ++k) {
    __m256i chunk = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + k));
    __m256i low = _mm256_broadcastsi128_si256(
        _mm_load_si128(reinterpret_cast<const __m128i*>(tables.low[k])));
    __m256i high = _mm256_broadcastsi128_si256(
        _mm_load_si128(reinterpret_cast<const __m128i*>(tables.high[k])));
    passed = _mm256_and_si256(passed, groupsHolding(chunk, low, high));
  }
  return passed;
}

// The places marked in `passed`: those where some group passed.
__attribute__((target("avx2"))) inline uint32_t placesPassed(__m256i passed) {
  return ~static_cast<uint32_t>(
      _mm256_movemask_epi8(_mm256_cmpeq_epi8(passed, _mm256_setzero_si256())));
}

// The same for the places of the `size` bytes at `from` (fewer than 34), read from a copy
// padded with zeros.
__attribute__((target("avx2"))) inline __m256i groupsPassedShort(const char* from, size_t size,
                                                                 const NeedleTables& tables) {
  alignas(32) char padded[64];
  _mm256_store_si256(reinterpret_cast<__m256i*>(padded), _mm256_setzero_si256());
  _mm256_store_si256(reinterpret_cast<__m256i*>(padded + 32), _mm256_setzero_si256());
  copyShort(padded, from, size);
  return groupsPassed(padded, tables);
}

__attribute__((target("avx2"))) uint64_t needleStartsAvx2(const char* bytes, size_t size,
                                                          const NeedleTables& tables,
                                                          uint8_t* groups) {
  if (size <= 32) {
    // Most lines: one look.
    __m256i passed = groupsPassedShort(bytes, size, tables);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(groups), passed);
    return placesPassed(passed) & firstBits(size);
  }
  uint64_t places = 0;
  for (size_t at = 0; at < size && at < 64; at += 32) {
    // The 32 places and the two bytes after them are read in place where the text holds them
    // all.
    __m256i passed = size - at >= 34 ? groupsPassed(bytes + at, tables)
                                     : groupsPassedShort(bytes + at, size - at, tables);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(groups + at), passed);
    places |= uint64_t(placesPassed(passed)) << at;
  }
  return places & firstBits(size);
}

// A table of sixteen bytes in each of the four lanes (the masked broadcast: the plain one
// leaves GCC warning of the lanes it fills).
__attribute__((target("avx512bw"))) inline __m512i inEveryLane(const uint8_t* table) {
  return _mm512_maskz_broadcast_i32x4(0xFFFF,
                                      _mm_load_si128(reinterpret_cast<const __m128i*>(table)));
}

__attribute__((target("avx512bw"))) uint64_t needleStartsAvx512(const char* bytes, size_t size,
                                                                const NeedleTables& tables,
                                                                uint8_t* groups) {
  // The bytes past the text are neither read nor faulted on: they load as zeros.
  const __m512i half = _mm512_set1_epi8(0x0F);
  __m512i passed = _mm512_set1_epi8(-1);
  for (size_t k = 0; k < 3; ++k) {
    __m512i chunk =
        size > k ? _mm512_maskz_loadu_epi8(firstBits(size - k), bytes + k) : _mm512_setzero_si512();
    __m512i low = inEveryLane(tables.low[k]);
    __m512i high = inEveryLane(tables.high[k]);
    passed = _mm512_and_si512(
        passed, _mm512_and_si512(_mm512_shuffle_epi8(low, _mm512_and_si512(chunk, half)),
                                 _mm512_shuffle_epi8(
                                     high, _mm512_and_si512(_mm512_srli_epi16(chunk, 4), half))));
  }
  _mm512_storeu_si512(groups, passed);
  return _mm512_test_epi8_mask(passed, passed) & firstBits(size);
}

// UTF-8 checked 32 bytes at a time by looking up, for each byte, the high and low half of the
// byte before it and its own high half in three tables of 16 bits of error classes; a pair of
// bytes is invalid when the three share a class, and the bytes that must be the second or
// third continuation byte of a sequence are found from the bytes two and three before them.
// (Keiser and Lemire, "Validating UTF-8 in less than one instruction per byte", 2021.)
constexpr char TOO_SHORT = 1 << 0;       // a lead byte followed by a lead byte or ASCII
constexpr char TOO_LONG = 1 << 1;        // ASCII followed by a continuation byte
constexpr char OVERLONG_3 = 1 << 2;      // E0 80..9F
constexpr char TOO_LARGE = 1 << 3;       // F4 90..BF, F5..FF
constexpr char SURROGATE = 1 << 4;       // ED A0..BF
constexpr char OVERLONG_2 = 1 << 5;      // C0, C1
constexpr char TOO_LARGE_1000 = 1 << 6;  // F5..FF 80..8F
constexpr char OVERLONG_4 = 1 << 6;      // F0 80..8F
constexpr char TWO_CONTS = static_cast<char>(1 << 7);  // two continuation bytes
constexpr char CARRY = TOO_SHORT | TOO_LONG | TWO_CONTS;

__attribute__((target("avx2"))) inline __m256i lookup16(__m256i table, __m256i halves) {
  return _mm256_shuffle_epi8(table, halves);
}

// The bytes of `input` moved on by `n`, the last `n` of `before` coming in first.
template <int n>
__attribute__((target("avx2"))) inline __m256i before(__m256i input, __m256i previous) {
  return _mm256_alignr_epi8(input, _mm256_permute2x128_si256(previous, input, 0x21), 16 - n);
}

__attribute__((target("avx2"))) size_t utf8StretchAvx2(const char* bytes, size_t size) {
  const __m256i firstHigh = _mm256_setr_epi8(
      TOO_LONG, TOO_LONG, TOO_LONG, TOO_LONG, TOO_LONG, TOO_LONG, TOO_LONG, TOO_LONG, TWO_CONTS,
      TWO_CONTS, TWO_CONTS, TWO_CONTS, TOO_SHORT | OVERLONG_2, TOO_SHORT,
      TOO_SHORT | OVERLONG_3 | SURROGATE, TOO_SHORT | TOO_LARGE | TOO_LARGE_1000 | OVERLONG_4,
      TOO_LONG, TOO_LONG, TOO_LONG, TOO_LONG, TOO_LONG, TOO_LONG, TOO_LONG, TOO_LONG, TWO_CONTS,
      TWO_CONTS, TWO_CONTS, TWO_CONTS, TOO_SHORT | OVERLONG_2, TOO_SHORT,
      TOO_SHORT | OVERLONG_3 | SURROGATE, TOO_SHORT | TOO_LARGE | TOO_LARGE_1000 | OVERLONG_4);
  constexpr char LARGE = CARRY | TOO_LARGE | TOO_LARGE_1000;
  const __m256i firstLow = _mm256_setr_epi8(
      CARRY | OVERLONG_3 | OVERLONG_2 | OVERLONG_4, CARRY | OVERLONG_2, CARRY, CARRY,
      CARRY | TOO_LARGE, LARGE, LARGE, LARGE, LARGE, LARGE, LARGE, LARGE, LARGE, LARGE | SURROGATE,
      LARGE, LARGE, CARRY | OVERLONG_3 | OVERLONG_2 | OVERLONG_4, CARRY | OVERLONG_2, CARRY, CARRY,
      CARRY | TOO_LARGE, LARGE, LARGE, LARGE, LARGE, LARGE, LARGE, LARGE, LARGE, LARGE | SURROGATE,
      LARGE, LARGE);
  constexpr char CONT_8 =
      TOO_LONG | OVERLONG_2 | TWO_CONTS | OVERLONG_3 | TOO_LARGE_1000 | OVERLONG_4;
  constexpr char CONT_9 = TOO_LONG | OVERLONG_2 | TWO_CONTS | OVERLONG_3 | TOO_LARGE;
  constexpr char CONT_AB = TOO_LONG | OVERLONG_2 | TWO_CONTS | SURROGATE | TOO_LARGE;
  const __m256i secondHigh = _mm256_setr_epi8(
      TOO_SHORT, TOO_SHORT, TOO_SHORT, TOO_SHORT, TOO_SHORT, TOO_SHORT, TOO_SHORT, TOO_SHORT,
      CONT_8, CONT_9, CONT_AB, CONT_AB, TOO_SHORT, TOO_SHORT, TOO_SHORT, TOO_SHORT, TOO_SHORT,
      TOO_SHORT, TOO_SHORT, TOO_SHORT, TOO_SHORT, TOO_SHORT, TOO_SHORT, TOO_SHORT, CONT_8, CONT_9,
      CONT_AB, CONT_AB, TOO_SHORT, TOO_SHORT, TOO_SHORT, TOO_SHORT);
  const __m256i lowHalf = _mm256_set1_epi8(0x0F);
  const __m256i userLead = _mm256_set1_epi8(static_cast<char>(0xEE));
  // The largest byte that ends no sequence too early in each of the last three places.
  const __m256i wholeAtEnd =
      _mm256_setr_epi8(-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                       -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, static_cast<char>(0xEF),
                       static_cast<char>(0xDF), static_cast<char>(0xBF));
  __m256i previous = _mm256_setzero_si256();
  bool previousCut = false;  // the block before ends within a sequence
  size_t at = 0;
  for (; at + 32 <= size; at += 32) {
    __m256i input = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes + at));
    if (_mm256_movemask_epi8(input) == 0) {
      if (previousCut) break;
      previous = input;
      continue;
    }
    if (_mm256_movemask_epi8(_mm256_cmpeq_epi8(input, userLead)) != 0) break;
    __m256i previous1 = before<1>(input, previous);
    __m256i classes = _mm256_and_si256(
        _mm256_and_si256(
            lookup16(firstHigh, _mm256_and_si256(_mm256_srli_epi16(previous1, 4), lowHalf)),
            lookup16(firstLow, _mm256_and_si256(previous1, lowHalf))),
        lookup16(secondHigh, _mm256_and_si256(_mm256_srli_epi16(input, 4), lowHalf)));
    __m256i third = _mm256_subs_epu8(before<2>(input, previous), _mm256_set1_epi8(0xE0 - 0x80));
    __m256i fourth = _mm256_subs_epu8(before<3>(input, previous), _mm256_set1_epi8(0xF0 - 0x80));
    __m256i mustContinue =
        _mm256_and_si256(_mm256_or_si256(third, fourth), _mm256_set1_epi8(static_cast<char>(0x80)));
    __m256i errors = _mm256_xor_si256(mustContinue, classes);
    if (!_mm256_testz_si256(errors, errors)) break;
    previous = input;
    __m256i cut = _mm256_subs_epu8(input, wholeAtEnd);
    previousCut = !_mm256_testz_si256(cut, cut);
  }
  // The blocks before `at` hold valid sequences; the last of them may end within one, which
  // then starts at its last lead byte.
  if (previousCut) {
    while ((static_cast<unsigned char>(bytes[at - 1]) & 0xC0) == 0x80) --at;
    --at;
  }
  return at;
}
#endif

}  // namespace

Forms chosenForms = {"portable", markBlocksNarrow, nullptr, utf8StretchNarrow, nullptr};

std::vector<Forms> formsHere() {
  std::vector<Forms> forms = {{"portable", markBlocksNarrow, nullptr, utf8StretchNarrow, nullptr}};
#if defined(TAVU_WIDE_FORMS)
  __builtin_cpu_init();
  if (__builtin_cpu_supports("avx2")) {
    forms.push_back({"avx2", markBlocksAvx2, nullptr, utf8StretchAvx2, needleStartsAvx2});
    if (__builtin_cpu_supports("avx512bw")) {
      bool counts = __builtin_cpu_supports("bmi2");
      forms.push_back({"avx512", markBlocksAvx512, counts ? pairsFoundAvx512 : nullptr,
                       utf8StretchAvx2, needleStartsAvx512});
    }
  }
#endif
  return forms;
}

}  // namespace bytescan
