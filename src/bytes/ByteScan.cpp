#include "bytes/ByteScan.h"

#include <cstring>
#include <type_traits>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
// GCC 12 warns inside its own AVX-512 widening and broadcasting functions, which start from an
// undefined vector on purpose; the warning is about the header, not about this file.
#if defined(__clang__)
#include <immintrin.h>
#else
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuninitialized"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <immintrin.h>
#pragma GCC diagnostic pop
#endif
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

__attribute__((target("avx512bw,avx512vbmi,bmi2"))) unsigned pairSlotsAvx512(const char* bytes,
                                                                             size_t size,
                                                                             uint64_t pairStarts,
                                                                             const uint8_t* slots) {
  // Lanes past the line are neither read nor faulted on.
  uint64_t inLine = _bzhi_u64(~uint64_t(0), static_cast<unsigned>(size));
  __m512i first = _mm512_maskz_loadu_epi8(inLine, bytes);
  __m512i second = _mm512_maskz_loadu_epi8(inLine >> 1, bytes + 1);
  // A digit's value is its low four bits; the tens are looked up in each lane of 16 bytes.
  const __m512i low = _mm512_set1_epi8(0x0F);
  const __m512i tens = _mm512_broadcast_i32x4(
      _mm_setr_epi8(0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 0, 0, 0, 0, 0, 0));
  __m512i value = _mm512_add_epi8(_mm512_shuffle_epi8(tens, _mm512_and_si512(first, low)),
                                  _mm512_and_si512(second, low));
  // Each pair's slots from the table of 128 bytes; the places that start no pair give none.
  __m512i found = _mm512_maskz_permutex2var_epi8(pairStarts, _mm512_load_si512(slots), value,
                                                 _mm512_load_si512(slots + 64));
  __m256i half =
      _mm256_or_si256(_mm512_castsi512_si256(found), _mm512_extracti64x4_epi64(found, 1));
  __m128i quarter = _mm_or_si128(_mm256_castsi256_si128(half), _mm256_extracti128_si256(half, 1));
  uint64_t eight = static_cast<uint64_t>(
      _mm_cvtsi128_si64(_mm_or_si128(quarter, _mm_unpackhi_epi64(quarter, quarter))));
  eight |= eight >> 32;
  eight |= eight >> 16;
  eight |= eight >> 8;
  // The bytes that may mark a number: those from 0x80 up, and the ASCII ones the second table
  // names (looked up by their low seven bits).
  __m512i asciiMarks = _mm512_permutex2var_epi8(_mm512_load_si512(slots + 128), first,
                                                _mm512_load_si512(slots + 192));
  uint64_t marks =
      (_mm512_movepi8_mask(first) | _mm512_test_epi8_mask(asciiMarks, asciiMarks)) & inLine;
  // Only the pairs that spell some slot matter.
  uint64_t winning = _mm512_test_epi8_mask(found, found);
  uint64_t beside = (winning >> 1) | (winning << 2);
  return static_cast<unsigned>(eight & 0x7F) | ((beside & marks) != 0 ? MARK_BESIDE : 0);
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

// The three tables of error classes, by the high half of the byte before, its low half, and
// the high half of the byte itself.
constexpr char LEAD_C = TOO_SHORT | OVERLONG_2;
constexpr char LEAD_E = TOO_SHORT | OVERLONG_3 | SURROGATE;
constexpr char LEAD_F = TOO_SHORT | TOO_LARGE | TOO_LARGE_1000 | OVERLONG_4;
constexpr char LOW_0 = CARRY | OVERLONG_3 | OVERLONG_2 | OVERLONG_4;
constexpr char LOW_1 = CARRY | OVERLONG_2;
constexpr char LOW_4 = CARRY | TOO_LARGE;
constexpr char LARGE = CARRY | TOO_LARGE | TOO_LARGE_1000;
constexpr char LOW_D = LARGE | SURROGATE;
constexpr char CONT_8 =
    TOO_LONG | OVERLONG_2 | TWO_CONTS | OVERLONG_3 | TOO_LARGE_1000 | OVERLONG_4;
constexpr char CONT_9 = TOO_LONG | OVERLONG_2 | TWO_CONTS | OVERLONG_3 | TOO_LARGE;
constexpr char CONT_AB = TOO_LONG | OVERLONG_2 | TWO_CONTS | SURROGATE | TOO_LARGE;
alignas(16) constexpr char FIRST_HIGH[16] = {
    TOO_LONG,  TOO_LONG,  TOO_LONG,  TOO_LONG,  TOO_LONG, TOO_LONG,  TOO_LONG, TOO_LONG,
    TWO_CONTS, TWO_CONTS, TWO_CONTS, TWO_CONTS, LEAD_C,   TOO_SHORT, LEAD_E,   LEAD_F};
alignas(16) constexpr char FIRST_LOW[16] = {LOW_0, LOW_1, CARRY, CARRY, LOW_4, LARGE, LARGE, LARGE,
                                            LARGE, LARGE, LARGE, LARGE, LARGE, LOW_D, LARGE, LARGE};
alignas(16) constexpr char SECOND_HIGH[16] = {
    TOO_SHORT, TOO_SHORT, TOO_SHORT, TOO_SHORT, TOO_SHORT, TOO_SHORT, TOO_SHORT, TOO_SHORT,
    CONT_8,    CONT_9,    CONT_AB,   CONT_AB,   TOO_SHORT, TOO_SHORT, TOO_SHORT, TOO_SHORT};
// The largest byte that ends no sequence too early in each of the last three places of a block.
constexpr char WHOLE_AT_END[3] = {static_cast<char>(0xEF), static_cast<char>(0xDF),
                                  static_cast<char>(0xBF)};

__attribute__((target("avx2"))) inline __m256i table32(const char (&table)[16]) {
  return _mm256_broadcastsi128_si256(_mm_load_si128(reinterpret_cast<const __m128i*>(table)));
}

__attribute__((target("avx2"))) inline __m256i lookup16(__m256i table, __m256i halves) {
  return _mm256_shuffle_epi8(table, halves);
}

// The bytes of `input` moved on by `n`, the last `n` of `before` coming in first.
template <int n>
__attribute__((target("avx2"))) inline __m256i before(__m256i input, __m256i previous) {
  return _mm256_alignr_epi8(input, _mm256_permute2x128_si256(previous, input, 0x21), 16 - n);
}

__attribute__((target("avx2"))) size_t utf8StretchAvx2(const char* bytes, size_t size) {
  const __m256i firstHigh = table32(FIRST_HIGH);
  const __m256i firstLow = table32(FIRST_LOW);
  const __m256i secondHigh = table32(SECOND_HIGH);
  const __m256i lowHalf = _mm256_set1_epi8(0x0F);
  const __m256i userLead = _mm256_set1_epi8(static_cast<char>(0xEE));
  const __m256i wholeAtEnd = _mm256_setr_epi8(
      -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
      -1, -1, -1, -1, -1, -1, WHOLE_AT_END[0], WHOLE_AT_END[1], WHOLE_AT_END[2]);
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

// The same, 64 bytes at a time.
__attribute__((target("avx512f,avx512bw"))) inline __m512i table64(const char (&table)[16]) {
  return _mm512_broadcast_i32x4(_mm_load_si128(reinterpret_cast<const __m128i*>(table)));
}

template <int n>
__attribute__((target("avx512f,avx512bw"))) inline __m512i before(__m512i input, __m512i previous) {
  // The last 16 bytes of `previous`, then the first 48 of `input`.
  __m512i shifted = _mm512_alignr_epi32(input, previous, 12);
  return _mm512_alignr_epi8(input, shifted, 16 - n);
}

__attribute__((target("avx512f,avx512bw"))) size_t utf8StretchAvx512(const char* bytes,
                                                                     size_t size) {
  const __m512i firstHigh = table64(FIRST_HIGH);
  const __m512i firstLow = table64(FIRST_LOW);
  const __m512i secondHigh = table64(SECOND_HIGH);
  const __m512i lowHalf = _mm512_set1_epi8(0x0F);
  const __m512i userLead = _mm512_set1_epi8(static_cast<char>(0xEE));
  const __m512i wholeAtEnd = _mm512_mask_set1_epi8(
      _mm512_mask_set1_epi8(
          _mm512_mask_set1_epi8(_mm512_set1_epi8(-1), uint64_t(1) << 61, WHOLE_AT_END[0]),
          uint64_t(1) << 62, WHOLE_AT_END[1]),
      uint64_t(1) << 63, WHOLE_AT_END[2]);
  __m512i previous = _mm512_setzero_si512();
  bool previousCut = false;  // the block before ends within a sequence
  size_t at = 0;
  for (; at + 64 <= size; at += 64) {
    __m512i input = _mm512_loadu_si512(bytes + at);
    if (_mm512_movepi8_mask(input) == 0) {
      if (previousCut) break;
      previous = input;
      continue;
    }
    if (_mm512_cmpeq_epi8_mask(input, userLead) != 0) break;
    __m512i previous1 = before<1>(input, previous);
    __m512i classes = _mm512_ternarylogic_epi32(
        _mm512_shuffle_epi8(firstHigh, _mm512_and_si512(_mm512_srli_epi16(previous1, 4), lowHalf)),
        _mm512_shuffle_epi8(firstLow, _mm512_and_si512(previous1, lowHalf)),
        _mm512_shuffle_epi8(secondHigh, _mm512_and_si512(_mm512_srli_epi16(input, 4), lowHalf)),
        0x80);
    __m512i third = _mm512_subs_epu8(before<2>(input, previous), _mm512_set1_epi8(0xE0 - 0x80));
    __m512i fourth = _mm512_subs_epu8(before<3>(input, previous), _mm512_set1_epi8(0xF0 - 0x80));
    __m512i mustContinue =
        _mm512_and_si512(_mm512_or_si512(third, fourth), _mm512_set1_epi8(static_cast<char>(0x80)));
    __m512i errors = _mm512_xor_si512(mustContinue, classes);
    if (_mm512_test_epi8_mask(errors, errors) != 0) break;
    previous = input;
    __m512i cut = _mm512_subs_epu8(input, wholeAtEnd);
    previousCut = _mm512_test_epi8_mask(cut, cut) != 0;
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

#if defined(TAVU_WIDE_FORMS)
// The converters' blocks with AVX-512, a run of up to CHUNK blocks at a time. The blocks of a run
// follow one another 64 bytes apart, and the last block of the run ends before a character that
// its end cuts. First each block of the run is told apart with masks, the table places of its
// characters are packed one after another, and the entries there read one by one (a gather reads
// them slower on some processors). Then each block is put together: the entries go back into the
// places of the characters' bytes, and the bytes of the forms are packed one after another into
// the output. The entries of a whole run are read in one loop once every block of the run is told
// apart, which keeps the reads ahead of their use (read block by block, right after the stores of
// the block's places, they took a third to a half longer on the 50 MB thread).
//
// A character of CP932 takes two bytes at most, so a block of UTF-8 is put together in its own
// bytes, its characters' codes in the places of their first two bytes, a sequence that the block
// before led ending in it. Packing and unpacking a block's bytes cost the most here, so each is
// done on the 64 bytes at once: three packings and one unpacking a block (the same work in two
// halves of lanes of 16 bits took a fifth longer in a run on the 50 MB thread, half as long again
// on text in the cache). A UTF-8 form takes up to three bytes for a CP932 pair, so a block of
// CP932 is put together in two halves of lanes of 16 bits, a pair's form in the lanes of its two
// bytes.
#define TAVU_CONVERTING_TARGET "avx512f,avx512bw,avx512vbmi2,bmi,bmi2,popcnt"

constexpr size_t CHUNK = 16;
constexpr uint64_t FIRST_BYTES = 0x5555555555555555;  // of the 32 lanes of 16 bits

// A block as the first pass leaves it for the second: where its characters start (the lead bytes,
// the bytes on their own) and the bytes it takes.
struct BlockPlan {
  uint64_t leads;
  uint64_t singles;
  size_t taken;
};

// The block of a run that holds the character at `index` among the run's characters, of which
// block k's start at firsts[k].
inline size_t blockHolding(const size_t* firsts, size_t index) {
  size_t k = 0;
  while (firsts[k + 1] <= index) ++k;
  return k;
}

// The bytes at `bytes`, 32 of them, one to a lane of 16 bits.
__attribute__((target(TAVU_CONVERTING_TARGET))) inline __m512i shortLanes(const char* bytes) {
  return _mm512_cvtepu8_epi16(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes)));
}

// Packs the bytes of `lanes` that `kept` marks to `out`, and returns their number. The 64 bytes
// from `out` are written.
__attribute__((target(TAVU_CONVERTING_TARGET))) inline size_t packing(__m512i lanes, uint64_t kept,
                                                                      char* out) {
  _mm512_storeu_si512(out, _mm512_maskz_compress_epi8(kept, lanes));
  return static_cast<size_t>(_mm_popcnt_u64(kept));
}

// A block of UTF-8 as the first pass leaves it for the second: the bytes of its three-byte
// sequences by their place in them (a sequence that the block before led may end in it), the
// ASCII bytes, and the bytes it takes.
struct Utf8Plan {
  uint64_t leads;
  uint64_t seconds;
  uint64_t thirds;
  uint64_t singles;
  size_t taken;
};

// The block of 64 bytes at `bytes` when its bytes above 0x7F are all the bytes of three-byte
// UTF-8 sequences; false for another block. `before` holds the lead bytes of the block before
// (0 for none), whose sequences that start at its last two bytes end in this block.
__attribute__((target(TAVU_CONVERTING_TARGET))) inline bool utf8Plan(const char* bytes,
                                                                     uint64_t before,
                                                                     Utf8Plan& plan) {
  __m512i block = _mm512_loadu_si512(bytes);
  uint64_t high = _mm512_movepi8_mask(block);
  uint64_t leads =
      _mm512_cmpeq_epi8_mask(_mm512_and_si512(block, _mm512_set1_epi8(static_cast<char>(0xF0))),
                             _mm512_set1_epi8(static_cast<char>(0xE0)));
  uint64_t continuations =
      _mm512_cmpeq_epi8_mask(_mm512_and_si512(block, _mm512_set1_epi8(static_cast<char>(0xC0))),
                             _mm512_set1_epi8(static_cast<char>(0x80)));
  plan.leads = leads;
  plan.seconds = leads << 1 | before >> 63;
  plan.thirds = leads << 2 | before >> 62;
  plan.singles = ~high;
  plan.taken = 64;
  uint64_t following = plan.seconds | plan.thirds;
  return high == (leads | following) && continuations == following;
}

__attribute__((target(TAVU_CONVERTING_TARGET))) size_t utf8ToCp932BlocksAvx512(
    const char* in, size_t size, char* out, size_t& made, const uint16_t* codes) {
  constexpr size_t MOST = CHUNK * 22;  // characters a run's blocks start, at most
  const char* p = in;
  const char* end = in + size;
  char* o = out;
  Utf8Plan plans[CHUNK];
  // The lead bytes of a run's sequences packed one after another, and their other two bytes
  // likewise, each pair then one lane of 16 bits (64 bytes are stored at once); then the
  // characters, then their codes (32 lanes at once).
  alignas(64) uint8_t firstBytes[MOST + 64];
  alignas(64) uint8_t otherBytes[2 * MOST + 64];
  alignas(64) uint16_t characters[MOST + 32];
  alignas(64) uint16_t found[MOST + 32];
  size_t firsts[CHUNK + 1] = {};  // where each block's characters start among them
  bool stopped = false;
  while (!stopped) {
    size_t planned = 0;
    size_t count = 0;
    size_t others = 0;
    // The blocks follow one another 64 bytes apart, the bytes of a sequence that a block's end
    // cuts packed with the next block's, so that where a block starts does not wait on the one
    // before.
    uint64_t before = 0;
    for (const char* at = p; planned < CHUNK && end - at >= 64; at += 64, ++planned) {
      Utf8Plan& plan = plans[planned];
      if (!utf8Plan(at, before, plan)) {
        stopped = true;
        break;
      }
      before = plan.leads;
      __m512i block = _mm512_loadu_si512(at);
      uint64_t following = plan.seconds | plan.thirds;
      _mm512_storeu_si512(firstBytes + count, _mm512_maskz_compress_epi8(plan.leads, block));
      _mm512_storeu_si512(otherBytes + others, _mm512_maskz_compress_epi8(following, block));
      count += static_cast<size_t>(_mm_popcnt_u64(plan.leads));
      others += static_cast<size_t>(_mm_popcnt_u64(following));
      firsts[planned + 1] = count;
    }
    // The characters the run holds whole: a sequence that the last block's end cuts is left
    // for the next run.
    count = others / 2;
    // The characters, 32 at a time; one written in more bytes than it needs (below U+0800) is
    // given a surrogate's place, which holds no code.
    for (size_t i = 0; i < count; i += 32) {
      // The pairs past the last that the run holds whole are not read: not all of them were
      // stored.
      __mmask32 whole = count - i >= 32 ? ~__mmask32(0) : (__mmask32(1) << (count - i)) - 1;
      __m512i pairs = _mm512_maskz_loadu_epi16(whole, otherBytes + 2 * i);
      __m512i character = _mm512_ternarylogic_epi32(
          _mm512_slli_epi16(_mm512_and_si512(shortLanes(reinterpret_cast<char*>(firstBytes + i)),
                                             _mm512_set1_epi16(0x0F)),
                            12),
          _mm512_slli_epi16(_mm512_and_si512(pairs, _mm512_set1_epi16(0x3F)), 6),
          _mm512_and_si512(_mm512_srli_epi16(pairs, 8), _mm512_set1_epi16(0x3F)), 0xFE);
      character = _mm512_mask_mov_epi16(
          character, _mm512_cmplt_epu16_mask(character, _mm512_set1_epi16(0x800)),
          _mm512_set1_epi16(static_cast<short>(0xD800)));
      _mm512_store_si512(characters + i, character);
    }
    // The codes of the whole run, looked up in one loop, once the characters are stored; then
    // those that are 0 are looked for 32 at a time, the lanes past the last holding a code.
    for (size_t i = 0; i < count; ++i) found[i] = codes[characters[i]];
    _mm512_storeu_si512(found + count, _mm512_set1_epi16(-1));
    bool none = false;
    for (size_t i = 0; i < count; i += 32) {
      none |= _mm512_cmpeq_epi16_mask(_mm512_load_si512(found + i), _mm512_setzero_si512()) != 0;
    }
    if (none) {
      // The run ends before the first block with a character that has no code.
      size_t missing = 0;
      while (found[missing] != 0) ++missing;
      planned = blockHolding(firsts, missing);
      stopped = true;
    }
    if (planned < CHUNK) stopped = true;
    // The last block ends before a sequence it cuts, which the next run starts with.
    if (planned > 0 && plans[planned - 1].leads >> 62 != 0) {
      Utf8Plan& last = plans[planned - 1];
      last.taken = last.leads >> 62 & 1 ? 62 : 63;
      last.leads &= ~(uint64_t(3) << 62);
      last.seconds &= ~(uint64_t(1) << 63);
    }
    // Each block put together: the bytes of the codes, one after another, go into the places of
    // the characters' first and second bytes, and the bytes of the block are packed to the output
    // without the third bytes and the second byte of a code of one byte.
    const char* next = reinterpret_cast<const char*>(found);
    for (size_t k = 0; k < planned; ++k) {
      const Utf8Plan& plan = plans[k];
      __m512i block = _mm512_loadu_si512(p);
      if (plan.singles == ~uint64_t(0)) {
        // ASCII throughout.
        _mm512_storeu_si512(o, block);
        o += plan.taken;
        p += plan.taken;
        continue;
      }
      uint64_t filled = plan.leads | plan.seconds;
      __m512i bytes = _mm512_mask_expand_epi8(block, filled, _mm512_loadu_si512(next));
      next += _mm_popcnt_u64(filled);
      uint64_t kept =
          plan.singles | plan.leads | _mm512_mask_test_epi8_mask(plan.seconds, bytes, bytes);
      _mm512_storeu_si512(o, _mm512_maskz_compress_epi8(kept, bytes));
      o += _mm_popcnt_u64(kept);
      p += plan.taken;
    }
  }
  made = static_cast<size_t>(o - out);
  return static_cast<size_t>(p - in);
}

// The block of 64 bytes at `bytes` when its bytes above 0x7F are all those of double-byte CP932
// codes; false for another block. With `carried` (1), its first byte is the second of a pair that
// the block before started at its last byte; a pair that starts at the block's last byte is among
// its leads, its second byte being the next block's first.
__attribute__((target(TAVU_CONVERTING_TARGET))) inline bool cp932Plan(const char* bytes,
                                                                      uint64_t carried,
                                                                      BlockPlan& plan) {
  constexpr uint64_t EVEN = 0x5555555555555555;
  constexpr uint64_t ODD = ~EVEN;
  __m512i block = _mm512_loadu_si512(bytes);
  uint64_t high = _mm512_movepi8_mask(block);
  uint64_t leadBytes =
      (_mm512_cmple_epu8_mask(_mm512_sub_epi8(block, _mm512_set1_epi8(static_cast<char>(0x81))),
                              _mm512_set1_epi8(0x9F - 0x81)) |
       _mm512_cmple_epu8_mask(_mm512_sub_epi8(block, _mm512_set1_epi8(static_cast<char>(0xE0))),
                              _mm512_set1_epi8(0xFC - 0xE0))) &
      ~carried;
  // A character starts after the carried byte, and so does every run of lead bytes (the byte
  // before it is a character of one byte or the second byte of a pair): in a run, the pairs
  // start at every other byte from its first. Adding a run's first bit to the run clears it.
  uint64_t runStarts = leadBytes & ~(leadBytes << 1);
  uint64_t evenRuns = leadBytes & ~(leadBytes + (runStarts & EVEN));
  plan.leads = (evenRuns & EVEN) | (leadBytes & ~evenRuns & ODD);
  plan.singles = ~(plan.leads | plan.leads << 1 | carried);
  plan.taken = 64;
  // A byte above 0x7F on its own (half-width katakana, a byte CP932 does not use) is left out.
  return (plan.singles & high) == 0;
}

__attribute__((target(TAVU_CONVERTING_TARGET))) size_t cp932ToUtf8BlocksAvx512(
    const char* in, size_t size, char* out, size_t& made, const uint32_t* pairs) {
  const char* p = in;
  const char* end = in + size;
  char* o = out;
  BlockPlan plans[CHUNK];
  // The table places of a run's pairs, then their entries; 32 or 16 lanes are stored at once.
  alignas(64) uint16_t places[CHUNK * 32 + 32] = {};
  alignas(64) uint32_t entries[CHUNK * 32 + 16] = {};
  size_t firsts[CHUNK + 1] = {};  // where each block's pairs start among them
  bool stopped = false;
  while (!stopped) {
    size_t planned = 0;
    size_t count = 0;
    // The blocks follow one another 64 bytes apart, a pair cut by a block's end carried over to
    // the next, so that where a block starts does not wait on the one before. The reads of a
    // half's second bytes reach one byte past the block.
    uint64_t carried = 0;
    for (const char* at = p; planned < CHUNK && end - at >= 65; at += 64, ++planned) {
      BlockPlan& plan = plans[planned];
      if (!cp932Plan(at, carried, plan)) {
        stopped = true;
        break;
      }
      carried = plan.leads >> 63;
      for (size_t half = 0; half < 2; ++half) {
        const char* bytes = at + 32 * half;
        __mmask32 pairLanes = static_cast<__mmask32>(plan.leads >> (32 * half));
        __m512i place = _mm512_or_si512(
            _mm512_slli_epi16(_mm512_and_si512(shortLanes(bytes), _mm512_set1_epi16(0x7F)), 8),
            shortLanes(bytes + 1));
        _mm512_storeu_si512(places + count, _mm512_maskz_compress_epi16(pairLanes, place));
        count += static_cast<size_t>(_mm_popcnt_u32(pairLanes));
      }
      firsts[planned + 1] = count;
    }
    // The entries of the whole run, looked up in one loop, once the places are stored; then
    // those that the blocks do not take (no character, or a form of one byte, which no pair in
    // CP932's tables has) are looked for 16 at a time, the lanes past the last holding a size
    // of 2.
    for (size_t i = 0; i < count; ++i) entries[i] = pairs[places[i]];
    _mm512_storeu_si512(entries + count, _mm512_set1_epi32(2 << 24));
    bool none = false;
    for (size_t i = 0; i < count; i += 16) {
      __m512i sizes = _mm512_srli_epi32(_mm512_load_si512(entries + i), 24);
      none |= _mm512_cmpgt_epu32_mask(_mm512_sub_epi32(sizes, _mm512_set1_epi32(2)),
                                      _mm512_set1_epi32(1)) != 0;
    }
    if (none) {
      // The run ends before the first block with a pair that holds no character.
      size_t missing = 0;
      while ((entries[missing] >> 24) - 2 <= 1) ++missing;
      planned = blockHolding(firsts, missing);
      stopped = true;
    }
    if (planned < CHUNK) stopped = true;
    // The last block ends before a pair it cuts, which the next run starts with.
    if (planned > 0 && plans[planned - 1].leads >> 63 != 0) {
      plans[planned - 1].leads &= ~(uint64_t(1) << 63);
      plans[planned - 1].taken = 63;
    }
    // Each half of a block in lanes of 16 bits: a pair's entry goes into the lanes of its two
    // bytes, the first two bytes of its form into the first lane, the third and its size into
    // the second (the next half's first lane, for a pair cut by the half's end); an ASCII byte
    // stays in its lane.
    const char* next = reinterpret_cast<const char*>(entries);
    uint64_t cut = 0;  // the second byte of a pair is the half's first
    for (size_t k = 0; k < planned; ++k) {
      const BlockPlan& plan = plans[k];
      if ((plan.leads | cut) == 0) {
        _mm512_storeu_si512(o, _mm512_loadu_si512(p));
        o += plan.taken;
        p += plan.taken;
        continue;
      }
      for (size_t half = 0; half < 2; ++half) {
        __mmask32 pairLanes = static_cast<__mmask32>(plan.leads >> (32 * half));
        __mmask32 secondLanes = pairLanes << 1 | static_cast<__mmask32>(cut);
        cut = pairLanes >> 31;
        __mmask32 singleLanes = static_cast<__mmask32>(plan.singles >> (32 * half));
        __mmask32 filled = pairLanes | secondLanes;
        __m512i lanes =
            _mm512_mask_expand_epi16(shortLanes(p + 32 * half), filled, _mm512_loadu_si512(next));
        next += 2 * _mm_popcnt_u32(filled);
        // A form's first two bytes are kept, its third when its size is 3.
        __mmask32 three =
            _mm512_mask_cmpge_epu16_mask(secondLanes, lanes, _mm512_set1_epi16(0x300));
        o += packing(lanes,
                     _pdep_u64(pairLanes | singleLanes | three, FIRST_BYTES) |
                         _pdep_u64(pairLanes, FIRST_BYTES << 1),
                     o);
      }
      p += plan.taken;
    }
  }
  made = static_cast<size_t>(o - out);
  return static_cast<size_t>(p - in);
}
#endif

}  // namespace

Forms chosenForms = {"portable", markBlocksNarrow, nullptr, utf8StretchNarrow,
                     nullptr,    nullptr,          nullptr};

std::vector<Forms> formsHere() {
  std::vector<Forms> forms = {
      {"portable", markBlocksNarrow, nullptr, utf8StretchNarrow, nullptr, nullptr, nullptr}};
#if defined(TAVU_WIDE_FORMS)
  __builtin_cpu_init();
  if (__builtin_cpu_supports("avx2")) {
    forms.push_back(
        {"avx2", markBlocksAvx2, nullptr, utf8StretchAvx2, needleStartsAvx2, nullptr, nullptr});
    if (__builtin_cpu_supports("avx512bw")) {
      bool bmi2 = __builtin_cpu_supports("bmi2");
      bool counts = bmi2 && __builtin_cpu_supports("avx512vbmi");
      bool converts =
          bmi2 && __builtin_cpu_supports("avx512vbmi2") && __builtin_cpu_supports("popcnt");
      forms.push_back({"avx512", markBlocksAvx512, counts ? pairSlotsAvx512 : nullptr,
                       utf8StretchAvx512, needleStartsAvx512,
                       converts ? utf8ToCp932BlocksAvx512 : nullptr,
                       converts ? cp932ToUtf8BlocksAvx512 : nullptr});
    }
  }
#endif
  return forms;
}

}  // namespace bytescan
